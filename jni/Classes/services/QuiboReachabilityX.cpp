#include "QuiboReachabilityX.h"

#include "BridgesJNI.h"

int QuiboReachabilityX::ReturnNetworkStatus() { return NetworkIsPresentJNI(); }
