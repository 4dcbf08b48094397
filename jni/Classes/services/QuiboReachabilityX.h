// Network check answered by the Java side.
#pragma once

class QuiboReachabilityX {
public:
    // The Java answer; 2 means connected, 0 when the method cannot be reached.
    static int ReturnNetworkStatus();
};
