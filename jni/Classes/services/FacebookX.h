// Facebook story post through the Java side.
#pragma once

class FacebookX {
public:
    static void FB_postWithLatestImage(const char* text);
};
