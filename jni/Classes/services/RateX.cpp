#include "RateX.h"

#include "LeavingJNI.h"

void RateX::rateApp(const char* text) { rateAppJNI(text); }

void RateX::autoRateApp(const char* text) { autoRateAppJNI(text); }
