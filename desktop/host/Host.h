// The desktop host: opens the window (or the headless offscreen surface),
// turns SDL's events into touches, keys and app lifecycle calls, and runs the
// director at 60 frames per second. The same object serves the Java launch
// (PelRenderer's natives) and the plain native executable.
//
// Frames are numbered from 1. Before frame N runs, the host delivers the
// window's events and the script's events of frame N; after it, the frame
// hook (Java's queued callbacks) runs, then shots are taken.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdScreen.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "PhotoWriter.h"
#include "WindowMapping.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Scene.h"

union SDL_Event;

namespace pel {
class View;
class OffscreenView;
class SdlWindowView;
class Image;
struct FramePixels;
}  // namespace pel

namespace pel::host {

class Host {
public:
    // A program that plays instead of a person (--autoplay): it gives each
    // frame's input before the frame runs and looks at the result after it.
    class Driver {
    public:
        virtual ~Driver() = default;
        virtual void beforeFrame(Host& host) = 0;
        virtual bool afterFrame(Host& host) = 0;  // false ends the loop
        virtual int exitStatus() const = 0;       // once the loop has ended
        // Where the play is, for the log ("" when it cannot say).
        virtual std::string where() const { return ""; }
    };

    // A screenshot's moment, for the layout report: what the game is asked
    // to describe. The ad screen, while open, covers the game.
    struct LayoutMoment {
        long frame = 0;
        Size size;                 // the frame, in pixels
        Node* adScreen = nullptr;  // the open ad screen's root, or null
        bool adCloseShown = false;
        Rect adCloseArea;          // world rectangle of its close button
    };

    struct Hooks {
        std::function<void()> onFrame;                                    // after each frame
        std::function<void(bool banner, bool interstitial)> showHouseAds;  // once the first scene runs
        std::function<std::unique_ptr<Driver>(const Options&)> autoplay;  // for --autoplay
        std::function<void(const std::string& url)> useConfigServer;      // at setup, before the game starts
        // At setup, before SDL starts and the view opens: starts decoding the
        // first scene's pictures for a frame of that size on a worker.
        std::function<void(Size frame)> decodeFirstScene;
        std::function<std::string(const LayoutMoment&)> layoutLine;      // --layout-report: one JSON line
    };

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host set up last (null before and after).
    static Host* current();

    // Starts SDL, opens the view, sets the writable path and loads the
    // script. The view becomes the shared view (pel/platform/SharedView.h),
    // which the game hands to the director at launch; if it has not done so
    // by the first frame, the host does. False (logged) when no view opens.
    bool setup(const Options& options, Hooks hooks = {});
    Size frameSize() const;
    const Options& options() const { return opts_; }
    const WindowFit& windowFit() const { return fit_; }

    // The frame loop; returns when the director has ended (window closed, the
    // game quit, a script's "quit") or the frame limit is reached. The
    // director is ended and its scene purged on the way out.
    void run();
    // Runs one frame (events, director, hook, shots). False once the loop
    // would stop.
    bool step();
    // Closes the view, the sound device and SDL (also done by the destructor).
    void shutdown();
    // The same when the process exits right after: the sound device is left
    // for the process's end to close, which spares waiting for it to drain.
    void shutdownAtExit();

    // The last drawn frame (autoreleased), or null.
    Image* captureFrame();
    // Writes the last drawn frame as a PNG before it returns (shots).
    bool captureFrameTo(const std::string& pngPath);
    // Writes the layout report's line for the frame just drawn (with
    // --layout-report; the shots do it for themselves).
    void reportLayout();
    // A photo: the last drawn frame is captured and written as a PNG by the
    // photo writer, off this thread; the pixels are copied as the view holds
    // them, and a frame a window kept (expectPhoto) is read back at the
    // start of the next frame. False (logged) when there is no frame. Once the file is on disk the log says "saved photo <path>", or
    // "photo not saved: cannot write <path>: <why>", on this thread, at the
    // start of a later frame or in flushPhotos().
    bool savePhoto(const std::string& pngPath);
    // Says, during a frame's update, that a photo of this frame follows: a
    // window then draws the frame into a texture it keeps and shows it from
    // there, so that the photo need not draw the scene again nor wait for
    // the frame's pixels as it is presented.
    void expectPhoto();
    // Waits until every photo taken so far is written, and logs them.
    // Shutdown does this too.
    void flushPhotos();

    long framesRun() const { return frames_; }
    // 0, or the status the autoplay driver reports.
    int exitStatus() const { return driver_ ? driver_->exitStatus() : 0; }
    const std::vector<std::string>& shotsWritten() const { return shots_; }

    // Delivers one input event as the window would (frame pixels, top-left).
    void deliver(const InputEvent& event);

    // The simulated ad networks' full-window ad (AdScreen.h): the game goes
    // to the background under it and gets no input until it closes. False
    // when one is already open or nothing runs yet.
    bool showSimulatedAd(const std::string& network, const std::string& what);
    const AdScreen& adScreen() const { return ad_; }
    // A session nobody watches: headless, scripted or with a frame limit.
    bool unattended() const;

private:
    // The steps of setup(), in order.
    bool checkFolders() const;                 // --data-dir, --shots: usable, or refused
    bool readScript(std::string& scriptText);  // --script: may set the frame size
    bool startPlatform();                      // SDL and its libraries
    bool openView();                           // the window, or the offscreen frame
    void openRecordings();                     // --record, --layout-report
    // Whether the window kept the frame just presented for a photo.
    bool keepsLastFrame(SdlWindowView* window) const;
    // The last frame's pixels from a view that keeps them (headless, scaled).
    bool copyLastFrame(FramePixels& out);
    // Reads back the kept frame for the photos taken of it, and hands them
    // to the writer.
    void pollEvents();
    void handleEvent(const SDL_Event& e);
    void record(InputEvent::Kind kind, Vec2 framePixels = Vec2());
    void enterBackground();
    void enterForeground();
    void deliverToAd(const InputEvent& event, Vec2 world);
    void closeAd();
    void endGame();
    void askHouseAds();
    void afterFrame();
    void takeShot(const char* why);
    void reportPhotos();
    void pace();

    Options opts_;
    Hooks hooks_;
    std::unique_ptr<Driver> driver_;
    WindowFit fit_;
    std::unique_ptr<View> view_;
    OffscreenView* offscreen_ = nullptr;  // view_ when headless
    void teardown(bool processExits);
    bool sdlStarted_ = false;
    ScriptPlayer script_;
    FILE* recordFile_ = nullptr;
    FILE* layoutFile_ = nullptr;
    long lastLayoutFrame_ = 0;
    long frames_ = 0;
    // The longest frame after the first, reported at the end of an autoplay
    // run with the frame and where the play was; the first frame (uploads of
    // the first scene) beside it. Wall clock of all the game thread does for
    // a frame: the director's update to present, the frame hook (Java's
    // callbacks, a photo's capture among them) and the ad screen; not the
    // host's own shots or the pacing wait.
    double firstFrameMs_ = 0;
    double worstFrameMs_ = 0;
    long worstFrame_ = 0;
    std::string worstWhere_;
    // With PEL_FRAME_PHASES set, the kLongFrames longest frames after the
    // first, longest first, each with where its time went; logged at the end.
    struct LongFrame {
        double ms = 0;
        long frame = 0;
        std::string where;
        std::string phases;
    };
    static constexpr size_t kLongFrames = 5;
    // The ad screen's warm-up runs only in frames that took less than this
    // before it (a scene's first frame does not get it too).
    static constexpr double kAdWarmUpBelowMs = 5.0;
    static constexpr long kAdWarmUpAfterFrames = 60;
    std::vector<LongFrame> longFrames_;
    double longFrameLogMs_ = 0;
    void noteLongFrame(long frame, double ms);
    long lastShotFrame_ = 0;
    bool fingerDown_ = false;
    bool inBackground_ = false;
    bool houseAdsAsked_ = false;
    bool stopRequested_ = false;
    WeakPtr<Scene> lastScene_;
    AdScreen ad_;
    RefPtr<Node> noteUnderAd_;  // the director's notification node while the ad covers it
    bool adSentToBackground_ = false;
    std::vector<std::string> shots_;
    PhotoWriter photos_;
    long photoFrame_ = 0;  // the frame a window keeps for a photo, or 0
    unsigned long long nextFrameAt_ = 0;  // performance counter ticks
};

}  // namespace pel::host
