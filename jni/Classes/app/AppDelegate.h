// The application object: one for the life of the process, made by the first
// call of the renderer-initialisation entry. Its launch handler starts the
// game on the main menu; the other two handle the app leaving and coming
// back to the foreground.
#pragma once

#include "pel/platform/Application.h"

class AppDelegate : public pel::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The renderer-initialisation entry: the first call launches the game on
    // the platform's shared view; later calls (surface re-created) only
    // restore the graphics state.
    static void rendererInit(int width, int height);
    // Forgets the application object (tests start several runs in one process).
    static void resetForTesting();

private:
    static AppDelegate* s_app;
};
