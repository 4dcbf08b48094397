// StartApp through the Java ad handler.
#pragma once

class StartAppX {
public:
    static void SA_initInterstial();
    static void SA_presentInterstial();
};
