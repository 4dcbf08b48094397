// Store rating prompt on the Java side. It takes the user out of the app, so
// only the link-out gate calls it (after a grown-up's right answer).
#pragma once

class RateX {
    friend class LinkOut;
    friend struct BridgeProbe;  // the bridge tests' way in
    static void rateApp(const char* text);
    static void autoRateApp(const char* text);
};
