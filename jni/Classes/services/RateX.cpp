#include "RateX.h"

#include "BridgesJNI.h"

void RateX::rateApp(const char* text) { rateAppJNI(text); }

void RateX::autoRateApp(const char* text) { autoRateAppJNI(text); }
