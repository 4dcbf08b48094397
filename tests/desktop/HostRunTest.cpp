// The host end to end, in this process: a small application of its own (the
// host works with any pel::Application), headless and in a window of SDL's
// offscreen video driver, fed by scripts and by SDL events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Host.h"
#include "InputScript.h"
#include "pel/base/Log.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/media/Image.h"
#include "pel/platform/Application.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/sdl/SdlViews.h"
#include "pel/services/FileUtils.h"
#include "pel/ui/Label.h"

using namespace pel;
using namespace pel::host;

namespace {

struct Seen {
    std::vector<std::pair<char, Vec2>> touches;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    int back = 0, menu = 0, background = 0, foreground = 0;
};
Seen g_seen;

const Color4B kFirst(200, 40, 40, 255), kSecond(40, 40, 200, 255);

Scene* colourScene(const Color4B& colour, bool replaceOnTap);

// Full-frame colour that records what reaches it; a lifted finger moves on
// to the second scene.
class TapLayer : public LayerColor {
public:
    static TapLayer* create(const Color4B& c, bool replaceOnTap) {
        auto* l = new TapLayer();
        l->initWithColor(c);
        l->replaceOnTap_ = replaceOnTap;
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch* t) override {
        g_seen.touches.push_back({'b', t->getLocation()});
        return true;
    }
    void onTouchMoved(Touch* t) override { g_seen.touches.push_back({'m', t->getLocation()}); }
    void onTouchEnded(Touch* t) override {
        g_seen.touches.push_back({'e', t->getLocation()});
        if (replaceOnTap_) Director::getInstance()->replaceScene(colourScene(kSecond, false));
    }
    void onTouchCancelled(Touch* t) override { g_seen.touches.push_back({'c', t->getLocation()}); }
    void keyBackClicked() override { ++g_seen.back; }
    void keyMenuClicked() override { ++g_seen.menu; }

private:
    bool replaceOnTap_ = false;
};

Scene* colourScene(const Color4B& colour, bool replaceOnTap) {
    Scene* s = Scene::create();
    s->addChild(TapLayer::create(colour, replaceOnTap));
    return s;
}

class SampleApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setOpenGLView(getSharedView());
        d->runWithScene(colourScene(kFirst, true));
        return true;
    }
    void applicationDidEnterBackground() override {
        ++g_seen.background;
        Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        ++g_seen.foreground;
        Director::getInstance()->resume();
    }
};

class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Director::reset();
        FileUtils::destroyInstance();
        g_seen = Seen();
        char tmpl[] = "/tmp/pelhost-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        opts_.headless = true;
        opts_.unpaced = true;
        opts_.shotsDir = dir_ + "/shots";
        opts_.dataDir = dir_ + "/data";
    }
    void TearDown() override {
        host_.shutdown();
        Director::reset();
        FileUtils::destroyInstance();
        AutoreleasePool::current().drain();
        std::string cmd = "rm -rf '" + dir_ + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir_.c_str());
    }
    void writeScript(const std::string& text) {
        opts_.scriptFile = dir_ + "/input.txt";
        std::ofstream(opts_.scriptFile) << text;
    }
    void start() {
        ASSERT_TRUE(host_.setup(opts_));
        ASSERT_TRUE(app_.run());
    }
    static bool isFile(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    }
    static Color4B pixelOf(const std::string& png, int x, int y) {
        Image* img = Image::createWithFile(png);
        return img ? img->getPixel(x, y) : Color4B(1, 2, 3, 4);
    }
    std::string shot(long frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06ld.png", frame);
        return opts_.shotsDir + name;
    }

    std::string dir_;
    Options opts_;
    Host host_;
    SampleApp app_;
};

void expectColour(const Color4B& got, const Color4B& want, const std::string& what) {
    EXPECT_EQ(int(got.r), int(want.r)) << what;
    EXPECT_EQ(int(got.g), int(want.g)) << what;
    EXPECT_EQ(int(got.b), int(want.b)) << what;
}

TEST_F(HostRun, ScriptedTapReachesTheSceneAndShotsFollowTheScenes) {
    opts_.frames = 20;
    writeScript(
        "# tap at 100,200 from the top-left\n"
        "5 down 100 200\n"
        "6 move 110 210\n"
        "not a line\n"
        "8 up 120 220\n"
        "12 back\n"
        "12 menu\n");
    start();
    host_.run();

    EXPECT_EQ(host_.framesRun(), 20);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    ASSERT_EQ(g_seen.touches.size(), 3u);
    const char phases[] = {'b', 'm', 'e'};
    const Vec2 points[] = {{100, 824}, {110, 814}, {120, 804}};  // y up from the bottom
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_seen.touches[i].first, phases[i]);
        EXPECT_FLOAT_EQ(g_seen.touches[i].second.x, points[i].x);
        EXPECT_FLOAT_EQ(g_seen.touches[i].second.y, points[i].y);
    }
    EXPECT_EQ(g_seen.back, 1);  // delivered to the second scene's layer
    EXPECT_EQ(g_seen.menu, 1);

    // The first scene at frame 1, the second in the frame the lift (delivered
    // before frame 8) replaced it, and the last frame.
    std::vector<std::string> want = {shot(1), shot(8), shot(20)};
    EXPECT_EQ(host_.shotsWritten(), want);
    for (const std::string& p : want) EXPECT_TRUE(isFile(p)) << p;
    expectColour(pixelOf(shot(1), 384, 512), kFirst, "first scene");
    expectColour(pixelOf(shot(8), 10, 10), kSecond, "second scene");
    expectColour(pixelOf(shot(20), 767, 1023), kSecond, "last frame");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir_ + "/data/");
}

// --layout-report: the game's line for each shot's frame, one a line, in
// the order the shots were taken (the same three frames as the shots).
TEST_F(HostRun, TheLayoutReportHasTheGamesLineForEveryShot) {
    opts_.frames = 20;
    opts_.layoutReport = dir_ + "/layout.jsonl";
    writeScript("5 down 100 200\n8 up 120 220\n");
    Host::Hooks hooks;
    hooks.layoutLine = [](const Host::LayoutMoment& m) {
        return "{\"frame\": " + std::to_string(m.frame) + ", \"w\": " + std::to_string(int(m.size.width)) + "}";
    };
    ASSERT_TRUE(host_.setup(opts_, hooks));
    ASSERT_TRUE(app_.run());
    host_.run();
    host_.shutdown();
    std::ifstream in(opts_.layoutReport);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::vector<std::string> want = {"{\"frame\": 1, \"w\": 768}", "{\"frame\": 8, \"w\": 768}",
                                           "{\"frame\": 20, \"w\": 768}"};
    EXPECT_EQ(lines, want);
}

TEST_F(HostRun, LifecycleEventsReachTheApplicationOnceAndQuitStops) {
    opts_.frames = 100;
    writeScript(
        "2 down 10 10\n"
        "3 background\n"
        "3 background\n"
        "4 foreground\n"
        "4 foreground\n"
        "6 quit\n");
    start();
    host_.run();
    EXPECT_EQ(g_seen.background, 1);
    EXPECT_EQ(g_seen.foreground, 1);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // The finger that was down when the app left was cancelled, not lifted.
    ASSERT_EQ(g_seen.touches.size(), 2u);
    EXPECT_EQ(g_seen.touches[1].first, 'c');
    EXPECT_EQ(host_.framesRun(), 5);  // quit before frame 6 ran
    EXPECT_EQ(host_.shotsWritten().back(), shot(5));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);  // purged on the way out
}

TEST_F(HostRun, AScriptPlaysAtTheFrameItWasRecordedAtUnlessFrameIsGiven) {
    opts_.frames = 5;
    writeScript(scriptHeader(720, 1280) + "\n3 down 700 1270\n4 up 700 1270\n");
    start();
    EXPECT_EQ(host_.frameSize(), Size(720, 1280));
    host_.run();
    ASSERT_EQ(g_seen.touches.size(), 2u);
    EXPECT_FLOAT_EQ(g_seen.touches[0].second.y, 10);  // the point is in the 720x1280 frame
    host_.shutdown();
    Director::reset();

    logcapture::clear();
    opts_.frameWidth = 768;
    opts_.frameHeight = 1024;
    opts_.frameGiven = true;
    start();
    EXPECT_EQ(host_.frameSize(), Size(768, 1024));
    EXPECT_TRUE(logcapture::contains("recorded at 720x1280; playing it at 768x1024"));
}

// The first scene's pictures start decoding before SDL starts and the view
// opens, for the frame the session plays at (here a script's).
TEST_F(HostRun, TheFirstScenesPicturesStartDecodingBeforeSdlStarts) {
    opts_.frames = 1;
    writeScript(scriptHeader(720, 1280) + "\n");
    std::vector<Size> asked;
    bool sdlStarted = true, viewOpen = true;
    Host::Hooks hooks;
    hooks.decodeFirstScene = [&](Size frame) {
        asked.push_back(frame);
        sdlStarted = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        viewOpen = getSharedView() != nullptr;
    };
    ASSERT_TRUE(host_.setup(opts_, hooks));
    EXPECT_EQ(asked, std::vector<Size>{Size(720, 1280)});
    EXPECT_FALSE(sdlStarted);
    EXPECT_FALSE(viewOpen);
}

TEST_F(HostRun, AScriptThatCannotBeReadIsRefused) {
    for (const std::string& script : {dir_, dir_ + "/missing.txt"}) {
        SCOPED_TRACE(script);
        opts_.scriptFile = script;
        logcapture::clear();
        EXPECT_FALSE(host_.setup(opts_));
        EXPECT_TRUE(logcapture::contains("host: ")) << "the reason is logged";
        host_.shutdown();
    }
}

TEST_F(HostRun, CaptureWritesTheLastDrawnFrame) {
    opts_.frames = 3;
    opts_.shotsDir.clear();
    start();
    host_.run();
    EXPECT_TRUE(host_.shotsWritten().empty());
    std::string png = dir_ + "/capture.png";
    // The purged director still leaves the last frame in the surface.
    ASSERT_TRUE(host_.captureFrameTo(png));
    expectColour(pixelOf(png, 0, 0), kFirst, "capture");
    EXPECT_FALSE(host_.captureFrameTo(dir_ + "/no/such/dir/x.png"));
}

// A window of the offscreen video driver: its screen is smaller than the
// frame, so the window is shrunk and mouse pixels are scaled back to frame
// points.
TEST_F(HostRun, WindowMouseBecomesTouchesAndKeysBecomeBackAndMenu) {
    opts_.headless = false;
    opts_.frames = 30;
    // The software renderer straight into the window's own framebuffer: GL
    // drivers loaded and unloaded by SDL leave allocations LeakSanitizer
    // cannot place, and the mapping does not depend on them.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    start();
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    const WindowFit& fit = host_.windowFit();
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    if (!fit.shrunk()) GTEST_SKIP() << "the offscreen screen (" << usable.w << "x" << usable.h << ") fits the frame";
    EXPECT_LE(fit.height, usable.h);
    EXPECT_EQ(host_.frameSize(), Size(768, 1024));
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(768, 1024));

    auto push = [](Uint32 type, int x, int y, Uint32 state = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = state;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    ASSERT_TRUE(host_.step());
    push(SDL_MOUSEMOTION, 5, 5, 0);  // hovering is no touch
    push(SDL_MOUSEBUTTONDOWN, 0, 0);
    push(SDL_MOUSEMOTION, fit.width / 2, fit.height / 2, SDL_BUTTON_LMASK);
    push(SDL_MOUSEBUTTONUP, fit.width / 2, fit.height / 2);
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_F1);
    key(SDLK_a);
    ASSERT_TRUE(host_.step());
    ASSERT_EQ(g_seen.touches.size(), 3u);
    EXPECT_EQ(g_seen.touches[0].first, 'b');
    EXPECT_NEAR(g_seen.touches[0].second.x, 0, 1e-3);
    EXPECT_NEAR(g_seen.touches[0].second.y, 1024, 1e-3);
    EXPECT_NEAR(g_seen.touches[2].second.x, 384, 768.0 / fit.width);
    EXPECT_NEAR(g_seen.touches[2].second.y, 512, 1024.0 / fit.height);
    EXPECT_EQ(g_seen.back, 2);
    EXPECT_EQ(g_seen.menu, 1);

    // The shrunk window still captures whole frames.
    host_.step();
    Image* frame = host_.captureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 768);
    EXPECT_EQ(frame->getHeight(), 1024);
    expectColour(frame->getPixel(700, 1000), kSecond, "window frame after the tap");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host_.step());
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

}  // namespace

// The host shuts the font library down with SDL; fonts opened before must not
// be used by the next host of the same process.
TEST_F(HostRun, LabelsRenderAgainAfterTheHostRestarts) {
    start();
    Size before = Label::create("Play", "Arial", 24)->getContentSize();
    ASSERT_GT(before.width, 0);
    host_.shutdown();
    ASSERT_TRUE(host_.setup(opts_));
    Label* after = Label::create("Play", "Arial", 24);
    ASSERT_NE(after->getTexture(), nullptr);
    EXPECT_EQ(after->getContentSize(), before);
}

// A photo is captured in the frame it is asked in and written by the photo
// writer: the log names it once the file is on disk, a folder that cannot be
// written loses that photo alone, and shutting down finishes what is pending.
TEST_F(HostRun, PhotosReachTheDiskLoggedInOrderAndShutdownFinishesThem) {
    opts_.frames = 3;
    opts_.shotsDir.clear();
    start();
    host_.run();
    struct Case {
        std::string path;
        bool written;
    };
    const std::vector<Case> cases = {
        {dir_ + "/photo-1.png", true},
        {dir_ + "/no/such/dir/photo.png", false},
        {dir_ + "/photo-2.png", true},
    };
    logcapture::clear();
    for (const Case& c : cases) EXPECT_TRUE(host_.savePhoto(c.path)) << c.path;
    host_.flushPhotos();
    std::vector<std::string> reported;
    for (const std::string& line : logcapture::lines())
        if (line.find("photo") != std::string::npos) reported.push_back(line);
    ASSERT_EQ(reported.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        if (c.written) {
            EXPECT_EQ(reported[i], "saved photo " + c.path);
            ASSERT_TRUE(isFile(c.path));
            Image* img = Image::createWithFile(c.path);
            ASSERT_NE(img, nullptr) << "a complete PNG";
            EXPECT_EQ(img->getWidth(), 768);
            EXPECT_EQ(img->getHeight(), 1024);
            expectColour(img->getPixel(767, 1023), kFirst, "photo");
        } else {
            EXPECT_EQ(reported[i].rfind("photo not saved: cannot write " + c.path + ": ", 0), 0u) << reported[i];
            EXPECT_FALSE(isFile(c.path));
        }
    }

    // Shutdown right after the capture: the file is still written, and said.
    for (bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "shutdownAtExit" : "shutdown");
        if (atExit) start();
        std::string last = dir_ + (atExit ? "/at-exit.png" : "/at-shutdown.png");
        logcapture::clear();
        ASSERT_TRUE(host_.savePhoto(last));
        if (atExit) host_.shutdownAtExit();
        else host_.shutdown();
        EXPECT_TRUE(isFile(last));
        EXPECT_NE(Image::createWithFile(last), nullptr);
        EXPECT_EQ(logcapture::count("saved photo " + last), 1u);
        Director::reset();
    }
    // No frame, no photo.
    logcapture::clear();
    EXPECT_FALSE(host_.savePhoto(dir_ + "/none.png"));
    EXPECT_TRUE(logcapture::contains("host: no frame to capture for " + dir_ + "/none.png"));
}

namespace {

// A full-frame colour that changes every frame and counts its draws.
class FrameColourLayer : public LayerColor {
public:
    static FrameColourLayer* create() {
        auto* l = new FrameColourLayer();
        l->initWithColor(colourOf(0));
        l->scheduleUpdate();
        l->autorelease();
        return l;
    }
    static Color4B colourOf(int n) { return Color4B(uint8_t(20 + 30 * (n % 8)), 90, uint8_t(200 - 20 * (n % 8)), 255); }
    void update(float) override {
        ++updates;
        setColor(Color3B(colourOf(updates).r, colourOf(updates).g, colourOf(updates).b));
    }
    void draw(Renderer& r, const AffineTransform& t) override {
        ++draws;
        LayerColor::draw(r, t);
    }
    int updates = 0, draws = 0;
};

}  // namespace

// In a window the drawn frame is gone once presented: a photo announced in
// its frame is drawn into a kept texture and read back from it (at the next
// frame at the latest), so the scene is not drawn a second time and later
// frames do not show in it; unannounced, or announced in an earlier frame,
// it is drawn again, never taken from a stale frame.
TEST_F(HostRun, AWindowKeepsTheAnnouncedFrameForThePhoto) {
    opts_.headless = false;
    opts_.frameWidth = 240;  // small enough for the offscreen screen: a plain window, not the shrunk one
    opts_.frameHeight = 320;
    opts_.frameGiven = true;
    opts_.shotsDir.clear();
    // The software renderer, as in the window test above: GL drivers leave
    // allocations LeakSanitizer cannot place.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    const bool opened = host_.setup(opts_);
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    ASSERT_TRUE(opened);
    ASSERT_FALSE(host_.windowFit().shrunk());
    Director* d = Director::getInstance();
    d->setOpenGLView(getSharedView());
    Scene* scene = Scene::create();
    FrameColourLayer* layer = FrameColourLayer::create();
    scene->addChild(layer);
    d->runWithScene(scene);
    ASSERT_TRUE(host_.step());

    struct Case {
        const char* what;
        bool announce;
        int framesBetween;  // frames run after the announcing one
        int extraDraws;     // draws the photo itself costs
        int framesAfter;    // frames run after the photo, before its file is awaited
    };
    const Case cases[] = {
        {"announced in its frame", true, 0, 0, 0},
        {"announced in its frame, read back in the next", true, 0, 0, 2},
        {"not announced", false, 0, 1, 0},
        {"announced a frame earlier", true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.announce) host_.expectPhoto();
        ASSERT_TRUE(host_.step());
        for (int i = 0; i < c.framesBetween; ++i) ASSERT_TRUE(host_.step());
        const int drawsBefore = layer->draws;
        const Color4B shown = FrameColourLayer::colourOf(layer->updates);
        std::string png = dir_ + "/" + std::to_string(host_.framesRun()) + ".png";
        ASSERT_TRUE(host_.savePhoto(png));
        EXPECT_EQ(layer->draws - drawsBefore, c.extraDraws);
        for (int i = 0; i < c.framesAfter; ++i) ASSERT_TRUE(host_.step());  // other colours drawn meanwhile
        host_.flushPhotos();
        expectColour(pixelOf(png, 120, 160), shown, "the photo shows the frame last presented");
    }
}

// A phone-sized kept frame is read back a few rows a frame while later
// frames are drawn; the game's picture of it and the host's pixels (asked
// for once the read is under way) are both the frame shown, row for row,
// whatever is drawn meanwhile.
TEST_F(HostRun, APhoneSizedKeptFrameIsReadOverTheNextFramesRowForRow) {
    SdlWindowView::Options o;
    o.width = 1080;
    o.height = 2340;
    o.hidden = true;
    o.software = true;  // as above: no GL driver under LeakSanitizer
    // Nor for the window's own pixels: without this the offscreen driver
    // backs them with a GL texture and loads the driver anyway.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::unique_ptr<SdlWindowView> view = SdlWindowView::create(o);
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getFrameSize(), Size(1080, 2340));
    Director* d = Director::getInstance();
    d->setOpenGLView(view.get());
    Scene* scene = Scene::create();
    FrameColourLayer* whole = FrameColourLayer::create();
    scene->addChild(whole);
    // A band over the top 700 rows in colours of its own: a row read into
    // the wrong place, or the frame upside down, shows.
    const int kBandRows = 700;
    LayerColor* band = LayerColor::create(FrameColourLayer::colourOf(3), 1080, kBandRows);
    band->setPosition(Vec2(0, 2340 - kBandRows));
    scene->addChild(band);
    d->runWithScene(scene);
    const float dt = 1.0f / 60;
    d->mainLoop(dt);

    const size_t kBudget = 1080 * 4 * 100;  // 100 rows a frame: 24 frames for the whole
    view->setReadBytesPerFrame(kBudget);
    RefPtr<Image> picture;
    bool pictureGiven = false;
    FramePixels pixels;
    int framesToRead = 0;
    d->readNextFrame([&](Image* img) {
        picture = img;
        pictureGiven = true;
    });
    d->mainLoop(dt);  // the kept frame
    const Color4B shownWhole = FrameColourLayer::colourOf(whole->updates);
    const Color4B shownBand = FrameColourLayer::colourOf(3);
    while (!pictureGiven && framesToRead < 100) {
        band->setColor(Color3B(uint8_t(framesToRead * 7), 200, 10));  // drawn over meanwhile
        d->mainLoop(dt);
        ++framesToRead;
        // The host's reader comes when part of the rows are in: it gets them all.
        if (framesToRead == 3) view->readCaptureLater([&](FramePixels& f) { pixels = std::move(f); });
    }
    EXPECT_FALSE(view->readingCapture());
    EXPECT_GE(framesToRead, 20) << "read over many frames, not at once";
    EXPECT_LE(framesToRead, 25);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 1080);
    ASSERT_EQ(picture->getHeight(), 2340);
    ASSERT_EQ(pixels.width, 1080);
    ASSERT_EQ(pixels.height, 2340);
    ASSERT_EQ(pixels.argb.size(), size_t(1080) * 2340 * 4);
    int wrongRows = 0;
    for (int y = 0; y < 2340; ++y) {
        const Color4B want = y < kBandRows ? shownBand : shownWhole;
        for (int x : {0, 539, 1079}) {
            const Color4B got = picture->getPixel(x, y);
            const uint8_t* argb = pixels.argb.data() + (size_t(y) * 1080 + size_t(x)) * 4;  // B, G, R, A
            const bool ok = got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255 &&
                            argb[2] == want.r && argb[1] == want.g && argb[0] == want.b;
            if (!ok && ++wrongRows <= 3) ADD_FAILURE() << "row " << y << " column " << x;
        }
    }
    EXPECT_EQ(wrongRows, 0);
    d->setOpenGLView(nullptr);
}
