#include "Host.h"

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/Image.h"
#include "pel/platform/Application.h"
#include "pel/platform/Backends.h"
#include "pel/sdl/SdlMixerLibrary.h"
#include "pel/sdl/SdlRenderer.h"
#include "pel/sdl/SdlViews.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/scene/Transition.h"
#include "pel/services/FileUtils.h"
#include "pel/services/MessageBox.h"

namespace pel::host {

namespace {

Host* g_current = nullptr;

// A window smaller than the frame: the game draws into a frame-sized target
// texture, which is scaled into the window when the frame is presented. The
// target keeps the last frame, so it can be read back at any time.
class ScaledWindowView : public View {
public:
    static std::unique_ptr<ScaledWindowView> create(const SdlWindowView::Options& windowOptions, Size frame) {
        std::unique_ptr<ScaledWindowView> v(new ScaledWindowView());
        v->frame_ = frame;
        v->window_ = SdlWindowView::create(windowOptions);
        if (!v->window_ || !v->makeTarget()) return nullptr;
        return v;
    }
    ~ScaledWindowView() override {
        if (target_) SDL_DestroyTexture(target_);
    }
    Size getFrameSize() const override { return frame_; }
    Renderer* getRenderer() override { return target_ ? window_->getRenderer() : nullptr; }
    void present() override {
        SDL_Renderer* r = sdl();
        if (!r || !target_) return;
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, target_, nullptr, nullptr);
        SDL_RenderPresent(r);
        SDL_SetRenderTarget(r, target_);
    }
    void reloadRendererState() override {
        // The window's renderer is re-made; the target died with the old one.
        target_ = nullptr;
        window_->reloadRendererState();
        makeTarget();
    }
    SDL_Window* window() const { return window_->window(); }
    // The last frame as the target holds it (no conversion, rows top down).
    bool copyFrame(FramePixels& out) {
        SDL_Renderer* r = sdl();
        if (!r || !target_) return false;
        out.width = int(frame_.width);
        out.height = int(frame_.height);
        out.argb.resize(size_t(out.width) * size_t(out.height) * 4);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), out.width * 4) != 0) {
            log("host: cannot read the frame: %s", SDL_GetError());
            return false;
        }
        return true;
    }

private:
    ScaledWindowView() = default;
    SDL_Renderer* sdl() const {
        auto* r = static_cast<SdlRenderer*>(window_->getRenderer());
        return r ? r->sdlRenderer() : nullptr;
    }
    bool makeTarget() {
        SDL_Renderer* r = sdl();
        if (!r) return false;
        target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(frame_.width),
                                    int(frame_.height));
        if (!target_ || SDL_SetRenderTarget(r, target_) != 0) {
            log("host: cannot draw into a %gx%g target: %s", double(frame_.width), double(frame_.height),
                SDL_GetError());
            if (target_) SDL_DestroyTexture(target_);
            target_ = nullptr;
            return false;
        }
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        return true;
    }
    Size frame_;
    std::unique_ptr<SdlWindowView> window_;
    SDL_Texture* target_ = nullptr;
};

SDL_Window* windowOf(View* v) {
    if (auto* w = dynamic_cast<SdlWindowView*>(v)) return w->window();
    if (auto* s = dynamic_cast<ScaledWindowView*>(v)) return s->window();
    return nullptr;
}

void setDriver(const char* name, const char* value) {
    const char* now = std::getenv(name);
    // Leave another headless driver the caller chose ("dummy") alone.
    if (now && (std::strcmp(now, "dummy") == 0 || std::strcmp(now, value) == 0)) return;
    setenv(name, value, 1);
}

// Makes `dir` (and its parents) when missing; "" when it then is a folder
// this process can write into, else why not.
std::string usableFolder(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return "it is not a folder";
    if (!FileUtils::getInstance()->createDirectory(dir)) return std::string("it cannot be made: ") + std::strerror(errno);
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::string("it cannot be written: ") + std::strerror(errno);
    return "";
}

std::string shotPath(const std::string& dir, long frame) {
    char name[40];
    std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
    return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
}

}  // namespace

Host::Host() = default;

Host::~Host() { shutdown(); }

Host* Host::current() { return g_current; }

bool Host::setup(const Options& options, Hooks hooks) {
    opts_ = options;
    hooks_ = std::move(hooks);
    // The folders the session writes into are checked before anything runs:
    // a session that could keep nothing is refused, not played.
    if (!checkFolders()) return false;
    if (!opts_.configServer.empty()) {
        if (hooks_.useConfigServer) hooks_.useConfigServer(opts_.configServer);
        else log("host: this build has no configuration-server client");
    }
    // The script first: it may give the frame size.
    std::string scriptText;
    if (!readScript(scriptText)) return false;
    // The first scene's pictures decode while SDL starts, the view opens and
    // the game launches (which asks for them again): on the Java launch the
    // menu's background had not finished decoding when the menu took it.
    if (hooks_.decodeFirstScene) hooks_.decodeFirstScene(Size(float(opts_.frameWidth), float(opts_.frameHeight)));
    g_current = this;
    if (!startPlatform() || !openView()) return false;
    if (!opts_.dataDir.empty()) FileUtils::getInstance()->setWritablePath(opts_.dataDir);
    if (!opts_.scriptFile.empty())
        script_ = ScriptPlayer(parseScript(scriptText, opts_.scriptFile, opts_.frameWidth, opts_.frameHeight));
    openRecordings();
    if (opts_.autoplayRounds > 0) {
        if (hooks_.autoplay) driver_ = hooks_.autoplay(opts_);
        if (!driver_) log("host: --autoplay is not part of this build");
    }
    nextFrameAt_ = 0;
    // PEL_FRAME_PHASES=1 logs the longest frames at the end; a number of
    // milliseconds above 1 also logs each frame longer than that as it ends.
    const char* phases = std::getenv("PEL_FRAME_PHASES");
    frame_phases::setEnabled(phases && *phases && std::strcmp(phases, "0") != 0);
    longFrameLogMs_ = phases ? std::atof(phases) : 0;
    return true;
}

bool Host::checkFolders() const {
    for (const auto& [flag, dir] : {std::pair<const char*, const std::string&>{"--data-dir", opts_.dataDir},
                                    std::pair<const char*, const std::string&>{"--shots", opts_.shotsDir}}) {
        if (dir.empty()) continue;
        const std::string why = usableFolder(dir);
        if (!why.empty()) {
            log("host: %s %s is not a usable folder: %s", flag, dir.c_str(), why.c_str());
            return false;
        }
    }
    return true;
}

bool Host::readScript(std::string& scriptText) {
    if (opts_.scriptFile.empty()) return true;
    std::string error;
    if (!readScriptFile(opts_.scriptFile, scriptText, error)) {
        log("host: %s", error.c_str());
        return false;
    }
    int w = 0, h = 0;
    if (scriptFrameSize(scriptText, w, h) && (w != opts_.frameWidth || h != opts_.frameHeight)) {
        if (opts_.frameGiven) {
            log("host: the script was recorded at %dx%d; playing it at %dx%d as --frame says", w, h,
                opts_.frameWidth, opts_.frameHeight);
        } else {
            log("host: playing the script at %dx%d, the frame it was recorded at", w, h);
            opts_.frameWidth = w;
            opts_.frameHeight = h;
        }
    }
    return true;
}

bool Host::startPlatform() {
    if (opts_.headless) {
        setDriver("SDL_VIDEODRIVER", "offscreen");
        setDriver("SDL_AUDIODRIVER", "dummy");
    }
    // The pictures' textures of the software renderer (headless) fault in
    // a huge page at a time.
    useHugePagesForLargeSdlBlocks();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("host: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // The sound device opens in the first frame after SDL_mixer has loaded,
    // which starts loading with the first frame: until then SDL's start
    // opens libraries of its own (its D-Bus connection) and the Java VM binds
    // the natives the game's launch calls (nativeInit, analytics' files), and
    // each would wait for that whole load (it holds the dynamic loader's lock).
    sdl::loadMixerAside();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        log("host: no sound device (%s); the game runs silent", SDL_GetError());
    return true;
}

bool Host::openView() {
    Size frame(float(opts_.frameWidth), float(opts_.frameHeight));
    if (opts_.headless) {
        auto off = OffscreenView::create(opts_.frameWidth, opts_.frameHeight);
        if (!off) return false;
        offscreen_ = off.get();
        view_ = std::move(off);
        fit_ = WindowFit{opts_.frameWidth, opts_.frameHeight, 1};
    } else {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        // Leave room for the title bar and a panel.
        fit_ = fitFrame(frame, Size(float(usable.w) * 0.98f, float(usable.h) * 0.94f));
        SdlWindowView::Options wo;
        wo.title = "Pelmora";
        wo.width = fit_.width;
        wo.height = fit_.height;
        if (fit_.shrunk()) {
            log("host: the %dx%d frame is shown in a %dx%d window", opts_.frameWidth, opts_.frameHeight,
                fit_.width, fit_.height);
            view_ = ScaledWindowView::create(wo, frame);
        } else {
            view_ = SdlWindowView::create(wo);
        }
        if (!view_) return false;
        // A real box waits for a click: only when someone is there to click.
        messagebox::setInteractive(opts_.scriptFile.empty() && opts_.frames < 0 && opts_.autoplayRounds == 0);
    }
    // The game takes the view over from here at launch (director->setOpenGLView).
    setSharedView(view_.get());
    return true;
}

void Host::openRecordings() {
    if (!opts_.recordFile.empty()) {
        if (opts_.headless) {
            log("host: --record writes what the mouse and keys do in a window; nothing to record headless");
        } else if (!(recordFile_ = std::fopen(opts_.recordFile.c_str(), "w"))) {
            log("host: cannot write the script %s", opts_.recordFile.c_str());
        } else {
            std::fprintf(recordFile_, "%s\n", scriptHeader(opts_.frameWidth, opts_.frameHeight).c_str());
            std::fflush(recordFile_);
        }
    }
    if (!opts_.layoutReport.empty()) {
        if (!hooks_.layoutLine)
            log("host: this build cannot describe its layout; no %s", opts_.layoutReport.c_str());
        else if (!(layoutFile_ = std::fopen(opts_.layoutReport.c_str(), "w")))
            log("host: cannot write the layout report %s", opts_.layoutReport.c_str());
    }
}

Size Host::frameSize() const { return view_ ? view_->getFrameSize() : Size(); }

void Host::shutdown() { teardown(false); }

void Host::shutdownAtExit() { teardown(true); }

void Host::teardown(bool processExits) {
    flushPhotos();  // before the image backend goes
    if (recordFile_) {
        std::fclose(recordFile_);
        recordFile_ = nullptr;
    }
    if (layoutFile_) {
        std::fclose(layoutFile_);
        layoutFile_ = nullptr;
    }
    if (view_) {
        Director* d = Director::getInstance();
        if (d->getOpenGLView() == view_.get()) d->setOpenGLView(nullptr);
        if (getSharedView() == view_.get()) setSharedView(nullptr);
        view_.reset();
        offscreen_ = nullptr;
    }
    sdl::finishLoadingMixer();
    if (sdlStarted_) {
        if (processExits) AudioEngine::endAtExit();
        else AudioEngine::end();
        messagebox::setInteractive(false);
        // The backends in use close their fonts, and the font backend its
        // hold on SDL_ttf, now; the next host of this process makes new ones.
        backends::reset();
        // SDL_Quit would close the sound device after all.
        if (processExits) SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO);
        else SDL_Quit();
        sdlStarted_ = false;
    }
    if (g_current == this) g_current = nullptr;
}

// --- the loop ----------------------------------------------------------------

void Host::run() {
    while (step()) pace();
    if (driver_)
        log("host: first frame %.1f ms; worst frame after it %.1f ms at frame %ld, step \"%s\"", firstFrameMs_,
            worstFrameMs_, worstFrame_, worstWhere_.c_str());
    for (const LongFrame& f : longFrames_)
        log("host: long frame %ld: %.1f ms at \"%s\": %s", f.frame, f.ms, f.where.c_str(), f.phases.c_str());
    if (!driver_) takeShot("last frame");
    Director* d = Director::getInstance();
    if (!d->hasEnded()) d->end();
    d->mainLoop(0);  // the ended director purges its scene
}

bool Host::step() {
    Director* d = Director::getInstance();
    long limit = opts_.frameLimit();
    if (!view_ || d->hasEnded() || stopRequested_ || (limit >= 0 && frames_ >= limit)) return false;
    long frame = frames_ + 1;
    if (frame == 1 && !d->getOpenGLView()) d->setOpenGLView(view_.get());  // a game that did not take it
    pollEvents();
    for (const InputEvent& e : script_.eventsUpTo(frame)) deliver(e);
    reportPhotos();
    if (driver_) driver_->beforeFrame(*this);
    if (d->hasEnded()) return false;
    if (frame == 1) {
        // The first frame (whose time is not counted with the others) goes
        // through the kept-frame path once, so that the driver makes what
        // drawing into that texture needs now (a software GL compiles its
        // shaders anew for another target format), not in a photo's frame.
        if (auto* window = dynamic_cast<SdlWindowView*>(view_.get())) window->requestCapture();
    }
    if (frame == 1) sdl::startLoadingMixer();  // the first frame binds no natives and plays no sound
    if (frame_phases::enabled()) frame_phases::take();  // what ran between frames is not this frame's
    const Uint64 before = SDL_GetPerformanceCounter();
    d->mainLoop(kFrameSeconds);
    frames_ = frame;
    if (frames_ == 1) log("host: first frame presented");
    if (hooks_.onFrame) {
        frame_phases::Scope t(frame_phases::Phase::Java);
        hooks_.onFrame();
    }
    if (ad_.tick()) {
        log("host: the %s ad closed by itself after %ld frames", ad_.network().c_str(), AdScreen::kAutoCloseFrames);
        closeAd();
    }
    askHouseAds();
    double ms = double(SDL_GetPerformanceCounter() - before) * 1000.0 / double(SDL_GetPerformanceFrequency());
    // The ad screen readies its texts in quick frames before the first ad,
    // a little a frame, rather than in the frame that opens it (from a
    // second in: the first frames load the sound and the first scene).
    if (frame > kAdWarmUpAfterFrames && ms < kAdWarmUpBelowMs && ad_.warmUp(Director::getInstance()->getWinSize()))
        ms = double(SDL_GetPerformanceCounter() - before) * 1000.0 / double(SDL_GetPerformanceFrequency());
    if (frame == 1) firstFrameMs_ = ms;
    else if (ms > worstFrameMs_) {
        worstFrameMs_ = ms;
        worstFrame_ = frame;
        worstWhere_ = driver_ ? driver_->where() : "";
    }
    if (frame_phases::enabled()) noteLongFrame(frame, ms);
    afterFrame();
    if (driver_ && !driver_->afterFrame(*this)) stopRequested_ = true;
    if (d->hasEnded() || stopRequested_) return false;
    return limit < 0 || frames_ < limit;
}

void Host::noteLongFrame(long frame, double ms) {
    const frame_phases::Table phases = frame_phases::take();
    if (frame == 1) return;
    const bool logNow = longFrameLogMs_ > 1 && ms > longFrameLogMs_;
    if (!logNow && longFrames_.size() >= kLongFrames && ms <= longFrames_.back().ms) return;
    LongFrame f;
    f.ms = ms;
    f.frame = frame;
    f.where = driver_ ? driver_->where() : "";
    double measured = 0;
    for (int i = 0; i < int(frame_phases::Phase::Count); ++i)
        if (frame_phases::Phase(i) != frame_phases::Phase::Upload && frame_phases::Phase(i) != frame_phases::Phase::FileWrite)
            measured += phases.ms[i];
    char rest[48];
    std::snprintf(rest, sizeof rest, ", other %.1f", ms - measured);
    f.phases = frame_phases::describe(phases) + rest;
    if (logNow) log("host: frame %ld: %.1f ms at \"%s\": %s", frame, ms, f.where.c_str(), f.phases.c_str());
    if (longFrames_.size() >= kLongFrames && ms <= longFrames_.back().ms) return;
    auto at = std::find_if(longFrames_.begin(), longFrames_.end(), [ms](const LongFrame& o) { return o.ms < ms; });
    longFrames_.insert(at, std::move(f));
    if (longFrames_.size() > kLongFrames) longFrames_.pop_back();
}

void Host::askHouseAds() {
    if (houseAdsAsked_ || !Director::getInstance()->getRunningScene()) return;
    if (!opts_.houseBanner && !opts_.houseInterstitial) return;
    houseAdsAsked_ = true;
    if (hooks_.showHouseAds) hooks_.showHouseAds(opts_.houseBanner, opts_.houseInterstitial);
    else log("host: house ads are not part of this build");
}

void Host::afterFrame() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // A shot once a new scene has settled in (transitions are in-between frames).
    // The autoplay driver takes its own, one per step.
    if (!driver_ && scene && scene != lastScene_.get() && !dynamic_cast<TransitionScene*>(scene)) {
        lastScene_ = scene;
        takeShot("scene change");
    }
}

void Host::pace() {
    if (opts_.unpaced) return;
    const unsigned long long freq = SDL_GetPerformanceFrequency();
    const unsigned long long period = freq / kFramesPerSecond;
    unsigned long long now = SDL_GetPerformanceCounter();
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + 5 * period) nextFrameAt_ = now;  // late: do not catch up
    nextFrameAt_ += period;
    if (now < nextFrameAt_) {
        unsigned long long ms = (nextFrameAt_ - now) * 1000 / freq;
        if (ms > 0) SDL_Delay(Uint32(ms));
    }
}

// --- shots and captures ------------------------------------------------------

Image* Host::captureFrame() {
    if (!view_) return nullptr;
    if (offscreen_) return offscreen_->captureFrame();
    if (dynamic_cast<ScaledWindowView*>(view_.get())) {
        Renderer* r = view_->getRenderer();
        return r ? r->readPixels() : nullptr;  // the target still holds the frame
    }
    auto* window = dynamic_cast<SdlWindowView*>(view_.get());
    if (window && keepsLastFrame(window)) {
        if (Image* kept = window->takeCapturedFrame()) return kept;
    }
    return captureScreen();  // a window's buffer is gone after present: draw again
}

bool Host::keepsLastFrame(SdlWindowView* window) const {
    // Kept as the frame was presented: good for the frame it was asked in.
    return photoFrame_ != 0 && photoFrame_ == frames_ && window->holdsCapture();
}

bool Host::copyLastFrame(FramePixels& out) {
    if (offscreen_) return offscreen_->copyFrame(out);
    if (auto* scaled = dynamic_cast<ScaledWindowView*>(view_.get())) return scaled->copyFrame(out);
    return false;
}

void Host::expectPhoto() {
    auto* window = dynamic_cast<SdlWindowView*>(view_.get());
    if (!window) return;  // the headless surface and the scaled target keep the frame anyway
    window->requestCapture();
    photoFrame_ = frames_ + 1;  // the frame now running (frames_ counts the finished ones)
}

bool Host::captureFrameTo(const std::string& path) {
    Image* img = captureFrame();
    if (!img) {
        log("host: no frame to capture for %s", path.c_str());
        return false;
    }
    if (!img->saveToPNG(path)) {
        log("host: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool Host::savePhoto(const std::string& path) {
    auto* window = dynamic_cast<SdlWindowView*>(view_.get());
    if (window && keepsLastFrame(window)) {
        // Read back from the frame the window kept, a few rows at each of
        // the next frames (the drawing long finished), with the game's own
        // read of that frame if it asked for one; the writer's thread
        // converts the pixels.
        window->readCaptureLater([this, path](FramePixels& frame) {
            if (frame.argb.empty()) {
                log("host: no frame to capture for %s", path.c_str());
                return;
            }
            frame_phases::Scope t(frame_phases::Phase::Photo);
            photos_.write(path, frame.width, frame.height, std::move(frame.argb), PhotoWriter::Pixels::FrameArgb);
        });
        return true;
    }
    FramePixels frame;
    if (copyLastFrame(frame)) {
        photos_.write(path, frame.width, frame.height, std::move(frame.argb), PhotoWriter::Pixels::FrameArgb);
        return true;
    }
    Image* img = captureFrame();
    if (!img || img->getWidth() <= 0 || img->getHeight() <= 0) {
        log("host: no frame to capture for %s", path.c_str());
        return false;
    }
    // The writer gets its own copy: the Image stays with this thread.
    const uint8_t* px = img->getData();
    photos_.write(path, img->getWidth(), img->getHeight(), std::vector<uint8_t>(px, px + img->getDataLength()));
    return true;
}

void Host::flushPhotos() {
    if (auto* window = dynamic_cast<SdlWindowView*>(view_.get())) window->finishCaptureRead();
    photos_.flush();
    reportPhotos();
}

void Host::reportPhotos() {
    for (const PhotoWriter::Result& r : photos_.takeFinished()) {
        if (r.written) log("saved photo %s", r.path.c_str());
        else log("photo not saved: cannot write %s: %s", r.path.c_str(), r.error.c_str());
    }
}

void Host::takeShot(const char* why) {
    if (opts_.shotsDir.empty() || frames_ == 0 || lastShotFrame_ == frames_) return;
    lastShotFrame_ = frames_;
    std::string path = shotPath(opts_.shotsDir, frames_);
    if (captureFrameTo(path)) {
        shots_.push_back(path);
        log("host: %s -> %s", why, path.c_str());
        reportLayout();
    }
}

void Host::reportLayout() {
    // One line a frame, however many shots it had.
    if (!layoutFile_ || !hooks_.layoutLine || frames_ == 0 || lastLayoutFrame_ == frames_) return;
    lastLayoutFrame_ = frames_;
    LayoutMoment m;
    m.frame = frames_;
    m.size = frameSize();
    if (ad_.isOpen()) {
        m.adScreen = ad_.root();
        m.adCloseShown = ad_.closeButtonShown();
        m.adCloseArea = ad_.closeButtonArea();
    }
    const std::string line = hooks_.layoutLine(m);
    std::fprintf(layoutFile_, "%s\n", line.c_str());
    std::fflush(layoutFile_);
}

// --- input -------------------------------------------------------------------

void Host::deliver(const InputEvent& e) {
    Director* d = Director::getInstance();
    TouchDispatcher* touches = d->getTouchDispatcher();
    Size frame = frameSize();
    Vec2 world = framePixelsToWorld(Vec2(e.x, e.y), frame);
    if (ad_.isOpen()) {
        deliverToAd(e, world);
        return;
    }
    switch (e.kind) {
    case InputEvent::Kind::Down:
        if (fingerDown_) break;
        fingerDown_ = true;
        touches->touchesBegan({{0, world}});
        break;
    case InputEvent::Kind::Move:
        if (fingerDown_) touches->touchesMoved({{0, world}});
        break;
    case InputEvent::Kind::Up:
        if (!fingerDown_) break;
        fingerDown_ = false;
        touches->touchesEnded({{0, world}});
        break;
    case InputEvent::Kind::Back: touches->dispatchBackKey(); break;
    case InputEvent::Kind::Menu: touches->dispatchMenuKey(); break;
    case InputEvent::Kind::Background: enterBackground(); break;
    case InputEvent::Kind::Foreground: enterForeground(); break;
    case InputEvent::Kind::Quit: endGame(); break;
    }
}

void Host::record(InputEvent::Kind kind, Vec2 p) {
    if (!recordFile_) return;
    InputEvent e;
    e.frame = frames_ + 1;  // delivered before the coming frame
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    std::fprintf(recordFile_, "%s\n", formatScriptLine(e).c_str());
    std::fflush(recordFile_);
}

// --- the simulated ad ---------------------------------------------------------

bool Host::unattended() const {
    return opts_.headless || !opts_.scriptFile.empty() || opts_.frames >= 0 || opts_.autoplayRounds > 0;
}

bool Host::showSimulatedAd(const std::string& network, const std::string& what) {
    Director* d = Director::getInstance();
    if (!view_ || ad_.isOpen()) return false;
    if (!ad_.open(network, what, unattended(), d->getWinSize())) return false;
    log("host: %s ad over the game (%s)", network.c_str(),
        unattended() ? "closes by itself" : "the close button shows after 2 s");
    // The ad is the app's foreground now: the game pauses under it.
    adSentToBackground_ = !inBackground_;
    enterBackground();
    noteUnderAd_ = d->getNotificationNode();
    d->setNotificationNode(ad_.root());
    return true;
}

void Host::closeAd() {
    ad_.close();
    fingerDown_ = false;  // a finger still on the ad never touched the game
    Director* d = Director::getInstance();
    d->setNotificationNode(noteUnderAd_.get());
    noteUnderAd_ = nullptr;
    if (adSentToBackground_) enterForeground();
    adSentToBackground_ = false;
}

void Host::deliverToAd(const InputEvent& e, Vec2 world) {
    switch (e.kind) {
    // The finger is down on the ad: the window then passes its lift on.
    case InputEvent::Kind::Down: fingerDown_ = true; break;
    case InputEvent::Kind::Up:
        fingerDown_ = false;
        if (ad_.touchUp(world)) {
            log("host: the %s ad was closed", ad_.network().c_str());
            closeAd();
        }
        break;
    case InputEvent::Kind::Back:
        if (ad_.backKey()) {
            log("host: the %s ad was closed with the back key", ad_.network().c_str());
            closeAd();
        }
        break;
    case InputEvent::Kind::Quit: endGame(); break;
    // The ad keeps the front while the window comes and goes; touches stay with it.
    default: break;
    }
}

void Host::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (fingerDown_) {  // a finger cannot stay down while the app is away
        fingerDown_ = false;
        Director::getInstance()->getTouchDispatcher()->touchesCancelled({{0, Vec2()}});
    }
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Host::endGame() {
    takeShot("last frame");
    Director::getInstance()->end();
}

void Host::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Host::handleEvent(const SDL_Event& e) {
    Size frame = frameSize();
    auto framePixels = [&](int x, int y) {
        int ww = fit_.width, wh = fit_.height;
        if (SDL_Window* w = windowOf(view_.get())) SDL_GetWindowSize(w, &ww, &wh);
        return windowToFramePixels(Vec2(float(x), float(y)), Size(float(ww), float(wh)), frame);
    };
    auto input = [&](InputEvent::Kind kind, Vec2 p = Vec2()) {
        InputEvent ev;
        ev.kind = kind;
        ev.x = p.x;
        ev.y = p.y;
        record(kind, p);
        deliver(ev);
    };
    switch (e.type) {
    case SDL_QUIT:
        record(InputEvent::Kind::Quit);
        endGame();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_)
            input(InputEvent::Kind::Down, framePixels(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_ && (e.motion.state & SDL_BUTTON_LMASK))
            input(InputEvent::Kind::Move, framePixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && fingerDown_)
            input(InputEvent::Kind::Up, framePixels(e.button.x, e.button.y));
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: input(InputEvent::Kind::Back); break;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION: input(InputEvent::Kind::Menu); break;
        default: break;
        }
        break;
    case SDL_WINDOWEVENT:
        // A new window reports showing and focus changes while it maps: not
        // the player leaving, so nothing counts before the first frame.
        if (frames_ == 0 && e.window.event != SDL_WINDOWEVENT_CLOSE) break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!inBackground_) input(InputEvent::Kind::Background);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (inBackground_) input(InputEvent::Kind::Foreground);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            record(InputEvent::Kind::Quit);
            endGame();
            break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace pel::host
