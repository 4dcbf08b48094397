// The bridge tests' way to the bridge operations that take the user out of
// the app: the game reaches them only through the link-out gate, so the
// classes keep them private and name this probe as their one other friend.
#pragma once

#include "FacebookX.h"
#include "RateX.h"
#include "ViralX.h"

struct BridgeProbe {
    static void rateApp(const char* text) { RateX::rateApp(text); }
    static void autoRateApp(const char* text) { RateX::autoRateApp(text); }
    static void viralShare(const char* title, const char* message, const char* picture) {
        ViralX::viralShare(title, message, picture);
    }
    static void viralNewsletter() { ViralX::viralNewsletter(); }
    static void FB_postWithLatestImage(const char* text) { FacebookX::FB_postWithLatestImage(text); }
};
