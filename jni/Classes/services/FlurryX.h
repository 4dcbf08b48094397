// Flurry analytics and ads through the Java ad handler.
#pragma once

class FlurryX {
public:
    static void startSession(const char* apiKey);
    static void logEvent(const char* eventName);
    static void initializeAds();
    static void fetchAdsForSpace(const char* space);
    static void displayAdsForSpace(const char* space);
    static void removeAdsForSapce(const char* space);
};
