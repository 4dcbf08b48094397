// Store rating prompt on the Java side.
#pragma once

class RateX {
public:
    static void rateApp(const char* text);
    static void autoRateApp(const char* text);
};
