#include "StartAppX.h"

#include "BridgesJNI.h"

void StartAppX::SA_initInterstial() { SA_initInterstialJNI(); }

void StartAppX::SA_presentInterstial() { SA_presentInterstialJNI(); }
