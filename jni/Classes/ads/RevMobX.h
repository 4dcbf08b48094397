// RevMob through the Java ad handler.
#pragma once

class RevMobX {
public:
    static void RM_initInterstial();
    static void RM_presentInterstial();
    static void RM_appOfTheDay();
};
