// Vungle through the Java ad handler.
#pragma once

class VungleX {
public:
    static void initialize(const char* appId);
    static void stop();
    static void playVideoAd();
    static void playIncentivizedVungleAd();
};
