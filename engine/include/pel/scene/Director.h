// The director runs one scene at a time and drives a frame (mainLoop):
//   input already dispatched by the host -> finished HTTP transfers' callbacks
//   -> unless paused, the scheduler: per-frame updates, then timers, then
//   actions -> scene change if one is pending -> draw (scene, then
//   notification node; without a renderer the notification node still gets
//   its pass) -> autorelease pool drained.
// Once end() was called, a frame only tears the scenes down (and calls the
// end callback) and drains the pool.
// The clock is the caller's: a host calls mainLoop(dt) from its frame loop;
// tests call it with exactly 1/60 s, so nothing waits on real time.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Frame.h"

namespace pel {

class ActionManager;
class Image;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// The drawing surface as the director sees it: its frame size in pixels and
// the renderer that draws into it (none in plain logic tests).
class View {
public:
    virtual ~View() = default;
    virtual Size getFrameSize() const = 0;
    virtual Renderer* getRenderer() = 0;
    // Shows the finished frame (window) or keeps it for capture (headless).
    virtual void present() {}
    // Re-creates renderer state after the surface was lost.
    virtual void reloadRendererState() {}
    // Keeps the frame about to be drawn and gives it to `fn` once read back,
    // over the frames that follow (a view whose frame is costly to read at
    // once); false when the view does not, and the frame is read at once.
    virtual bool readFrameLater(std::function<void(Image*)> /*fn*/) { return false; }
    // Work the view does before a frame's first draw (reading back a kept
    // frame bit by bit, while no drawing of the new frame waits to be done).
    virtual void beforeFrame() {}
};

class Director {
public:
    static Director* getInstance();
    // Tears the director down to a blank state (tests between cases).
    static void reset();

    void setOpenGLView(View* view);  // not owned
    View* getOpenGLView() const { return view_; }

    // Window size in points == frame size in pixels.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }

    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // Kept and read back (the scroll view's release speed); hosts pace their
    // frames at kFramesPerSecond whatever it says.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Accepted and read back, nothing more: no statistics are ever drawn, and
    // the 2D renderer has no depth buffer to test.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    void runWithScene(Scene* scene);
    // The change happens at the end of the frame. While a transition is on
    // stage nothing can reach its leaving scene (it is stopped, see
    // Transition.h), so a change asked for then comes from the incoming scene
    // or from outside any scene (an HTTP answer, a Java callback): it waits
    // and runs once the transition has ended. Of several changes asked for
    // before one runs, the last wins; the scenes of the others are cleaned up
    // without ever being entered.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool isSendCleanupToScene() const { return sendCleanup_; }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the game: the running scene exits and the host's loop stops.
    void end();
    bool hasEnded() const { return ended_; }
    void setEndHandler(std::function<void()> fn) { onEnd_ = std::move(fn); }

    // Drawn after the scene every frame (house ads keep their banner with it).
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notification_.get(); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touches_.get(); }

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Draws the current scene into the view's renderer (also used for
    // captures outside the loop).
    void drawScene();
    // Runs `fn` once with the next frame's pixels (null without a renderer,
    // or when the renderer can not read them back): right after the frame is
    // drawn and before it is shown, or, on a view that reads frames back over
    // several frames (View::readFrameLater), once it has read that frame. The
    // picture is fn's to use up (Image::takePixels). A later call replaces an
    // earlier one that has not reached its frame yet.
    void readNextFrame(std::function<void(Image*)> fn) { frameReader_ = std::move(fn); }
    // Runs `fn` once, on the game thread, after the next whole frame has been
    // drawn and shown: at the start of the frame after it, before that
    // frame's HTTP answers and timers (asked before the first frame: at the
    // start of the second). What a launch can leave until its first frame is
    // on the screen. Never run when the director ends first.
    void afterNextFrame(std::function<void()> fn);
    unsigned long getTotalFrames() const { return frames_; }
    double getTotalTime() const { return time_; }

    // Re-created drawing surface: reload textures and renderer state.
    void reloadGraphics();

    // Called by transitions when they finish.
    void setNextSceneFromTransition(Scene* scene);

private:
    Director();
    ~Director();
    void setNextScene();
    void runAfterFrame();
    void purge();
    // Cleans up a scene change that will never run.
    void discard(Scene* scene);

    View* view_ = nullptr;
    float contentScale_ = 1;
    double interval_ = 1.0 / kFramesPerSecond;
    bool displayStats_ = false;
    bool depthTest_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool sendCleanup_ = false;
    unsigned long frames_ = 0;
    double time_ = 0;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Scene> held_;  // asked for while a transition runs
    RefPtr<Node> notification_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::function<void()> onEnd_;
    std::function<void(Image*)> frameReader_;
    // afterNextFrame's callbacks, each with the frame count when it was asked.
    std::vector<std::pair<unsigned long, std::function<void()>>> afterFrame_;
};

}  // namespace pel
