// The application object: the game derives its AppDelegate from it and
// creates exactly one; the host reaches it through getInstance() to launch
// the game and to report the app going to and coming back from the
// background. Not a Ref: it lives for the whole process (usually a static or
// a long-lived local of the entry point).
#pragma once

namespace pel {

class Application {
public:
    // The one application created so far (the latest if several were made,
    // as in tests); null before any and after it is destroyed.
    static Application* getInstance();

    virtual ~Application();

    // The director and its view exist: build the first scene. Answer false
    // when the game cannot start (the host then quits).
    virtual bool applicationDidFinishLaunching() = 0;
    // The app was minimised or lost focus.
    virtual void applicationDidEnterBackground() = 0;
    // The app is visible and focused again.
    virtual void applicationWillEnterForeground() = 0;

    // Calls the launch handler; answers its result.
    bool run();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

protected:
    Application();
};

}  // namespace pel
