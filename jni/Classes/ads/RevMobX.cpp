#include "RevMobX.h"

#include "BridgesJNI.h"

void RevMobX::RM_initInterstial() { RM_initInterstialJNI(); }

void RevMobX::RM_presentInterstial() { RM_presentInterstialJNI(); }

void RevMobX::RM_appOfTheDay() { RM_appOfTheDayJNI(); }
