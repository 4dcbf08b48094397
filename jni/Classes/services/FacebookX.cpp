#include "FacebookX.h"

#include "BridgesJNI.h"

void FacebookX::FB_postWithLatestImage(const char* text) { FB_postStoryjni(text); }
