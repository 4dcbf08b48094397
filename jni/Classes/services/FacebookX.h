// Facebook story post through the Java side. It takes the user out of the
// app, so only the link-out gate calls it (after a grown-up's right answer).
#pragma once

class FacebookX {
    friend class LinkOut;
    friend struct BridgeProbe;  // the bridge tests' way in
    static void FB_postWithLatestImage(const char* text);
};
