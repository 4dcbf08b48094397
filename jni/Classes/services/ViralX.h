// Sharing through the Java side. It takes the user out of the app, so only
// the link-out gate calls it (after a grown-up's right answer).
#pragma once

class ViralX {
    friend class LinkOut;
    friend struct BridgeProbe;  // the bridge tests' way in
    static void viralShare(const char* title, const char* message, const char* pictureName);
    static void viralNewsletter();
};
