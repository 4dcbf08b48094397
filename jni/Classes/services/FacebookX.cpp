#include "FacebookX.h"

#include "LeavingJNI.h"

void FacebookX::FB_postWithLatestImage(const char* text) { FB_postStoryjni(text); }
