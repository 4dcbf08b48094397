// The simulated ad networks' full-window ad: it covers the window, the game
// is in the background under it and gets none of the input, and it closes by
// itself in a session nobody watches, or by its close button (or the back
// key) once that has shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AdScreen.h"
#include "Host.h"
#include "LayoutRules.h"
#include "TempDir.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/media/Image.h"
#include "pel/platform/Application.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/services/FileUtils.h"
#include "pel/platform/Backends.h"
#include "pel/ui/FontRasterizer.h"
#include "pel/ui/Label.h"

using namespace pel;
using namespace pel::host;

namespace {

int g_touches = 0, g_background = 0, g_foreground = 0;

class CountingLayer : public LayerColor {
public:
    static CountingLayer* create() {
        auto* l = new CountingLayer();
        l->initWithColor(Color4B(10, 200, 10, 255));
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*) override {
        ++g_touches;
        return true;
    }
};

class GreenApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setOpenGLView(getSharedView());
        Scene* s = Scene::create();
        s->addChild(CountingLayer::create());
        d->runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++g_background;
        Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        ++g_foreground;
        Director::getInstance()->resume();
    }
};

class SimulatedAd : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Director::reset();
        FileUtils::destroyInstance();
        g_touches = g_background = g_foreground = 0;
    }
    void TearDown() override {
        host_.shutdown();
        Director::reset();
        AutoreleasePool::current().drain();
    }
    testsupport::TempDir dir_;
    Host host_;
    GreenApp app_;
};

// A scripted headless run, as the launcher's: taps while the ad is up stay
// with the ad; it closes by itself and the game carries on.
TEST_F(SimulatedAd, ScriptedRunClosesItByItselfAndTheGameResumesUnderIt) {
    Options o;
    o.headless = true;
    o.unpaced = true;
    o.frames = 400;
    o.scriptFile = dir_ / "input.txt";
    const long opened = 10, tapWhileOpen = 20, tapAfter = opened + AdScreen::kAutoCloseFrames + 5;
    std::ofstream(o.scriptFile) << tapWhileOpen << " down 700 40\n" << tapWhileOpen + 1 << " up 700 40\n"
                                << tapAfter << " down 384 512\n" << tapAfter + 1 << " up 384 512\n";
    ASSERT_TRUE(host_.setup(o));
    ASSERT_TRUE(app_.run());
    while (host_.framesRun() < opened) ASSERT_TRUE(host_.step());

    ASSERT_TRUE(host_.showSimulatedAd("AdMob", "Interstitial"));
    EXPECT_FALSE(host_.showSimulatedAd("RevMob", "Interstitial")) << "one ad at a time";
    EXPECT_EQ(g_background, 1);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    ASSERT_TRUE(host_.step());
    // The whole window is the ad's: no pixel of the green game shows.
    Image* frame = host_.captureFrame();
    ASSERT_NE(frame, nullptr);
    for (Vec2 p : {Vec2(0, 0), Vec2(767, 0), Vec2(384, 512), Vec2(0, 1023), Vec2(767, 1023)}) {
        const Color4B c = frame->getPixel(int(p.x), int(p.y));
        EXPECT_FALSE(c.r == 10 && c.g == 200 && c.b == 10) << "game visible at " << p.x << "," << p.y;
    }

    while (host_.adScreen().isOpen() && host_.framesRun() < 400) ASSERT_TRUE(host_.step());
    EXPECT_EQ(host_.framesRun(), opened + AdScreen::kAutoCloseFrames);
    EXPECT_EQ(g_touches, 0) << "the tap while the ad was up reached the game";
    EXPECT_EQ(g_foreground, 1);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_EQ(Director::getInstance()->getNotificationNode(), nullptr);

    while (host_.framesRun() < tapAfter + 2) ASSERT_TRUE(host_.step());
    EXPECT_EQ(g_touches, 1) << "the game gets its touches again";
}

// A window someone watches: the mouse closes the ad with its close button,
// once that shows, and the game never sees the clicks.
TEST_F(SimulatedAd, InAWindowTheMouseClosesItWithItsButtonOnceItShows) {
    Options o;
    o.headless = false;
    o.unpaced = true;
    // The software renderer, as the host's window test draws.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ASSERT_TRUE(host_.setup(o));
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    ASSERT_TRUE(app_.run());
    ASSERT_TRUE(host_.step());
    ASSERT_FALSE(host_.unattended());
    ASSERT_TRUE(host_.showSimulatedAd("Chartboost", "More apps"));

    const WindowFit& fit = host_.windowFit();
    const Rect area = host_.adScreen().closeButtonArea();
    const float perFramePixel = float(fit.width) / 768.0f;
    const int wx = int(area.getMidX() * perFramePixel), wy = int((1024 - area.getMidY()) * perFramePixel);
    auto click = [&] {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = wx;
            e.button.y = wy;
            SDL_PushEvent(&e);
        }
    };
    click();
    ASSERT_TRUE(host_.step());
    EXPECT_TRUE(host_.adScreen().isOpen()) << "closed before its button showed";
    while (!host_.adScreen().closeButtonShown()) ASSERT_TRUE(host_.step());
    click();
    ASSERT_TRUE(host_.step());
    EXPECT_FALSE(host_.adScreen().isOpen());
    EXPECT_EQ(g_foreground, 1);
    EXPECT_EQ(g_touches, 0) << "a click on the ad reached the game";
}

// Someone at the window: the ad stays until closed; its close button (and
// the back key) work only once the button shows.
TEST(AdScreenAttended, ClosesOnlyByItsButtonOrBackOnceTheButtonShows) {
    struct Case {
        const char* how;
        long afterFrames;
        bool closes;
    };
    const Case cases[] = {
        {"button", AdScreen::kCloseButtonFrames - 1, false},
        {"button", AdScreen::kCloseButtonFrames, true},
        {"back", AdScreen::kCloseButtonFrames - 1, false},
        {"back", AdScreen::kCloseButtonFrames, true},
        {"beside the button", AdScreen::kCloseButtonFrames, false},
        {"nothing", 10 * AdScreen::kAutoCloseFrames, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.afterFrames) + " frames");
        AdScreen ad;
        ASSERT_TRUE(ad.open("Chartboost", "More apps", false, Size(576, 1024)));
        for (long f = 0; f < c.afterFrames; ++f) EXPECT_FALSE(ad.tick());
        const Rect area = ad.closeButtonArea();
        EXPECT_GE(area.size.width, 96.0f);
        EXPECT_LE(area.getMaxX(), 576.0f);
        EXPECT_LE(area.getMaxY(), 1024.0f);
        bool closed = false;
        const std::string how = c.how;
        if (how == "button") closed = ad.touchUp(Vec2(area.getMidX(), area.getMidY()));
        if (how == "back") closed = ad.backKey();
        if (how == "beside the button") closed = ad.touchUp(Vec2(area.getMinX() - 10, area.getMidY()));
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(ad.isOpen(), !c.closes);
        AutoreleasePool::current().drain();
    }
}

// At every frame shape a player's device has, the ad's close button is
// finger-sized at the frame's scale and, like every text the ad shows (the
// longest network name and ad kind too), keeps 2 % of the frame's width
// clear of its sides.
TEST_F(SimulatedAd, ItsCloseButtonAndTextsKeepClearOfTheSidesOfEveryFrame) {
    const Size frames[] = {Size(768, 1024), Size(1200, 1920), Size(720, 1280), Size(1080, 2340), Size(1440, 3200)};
    const char* const shown[][2] = {{"AdMob", "Interstitial"}, {"mobilecore", "Interstitial"},
                                    {"RevMob", "App of the day"}, {"Chartboost", "More apps"}};
    for (const Size frame : frames) {
        for (const auto& ad : shown) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + " " + ad[0]);
            AdScreen screen;
            ASSERT_TRUE(screen.open(ad[0], ad[1], false, frame));
            for (long f = 0; f < AdScreen::kCloseButtonFrames; ++f) screen.tick();
            ASSERT_TRUE(screen.closeButtonShown());
            const float margin = layoutrules::kEdgeShare * frame.width - 0.5f;
            const Rect close = screen.closeButtonArea();
            EXPECT_GE(close.getMinX(), margin);
            EXPECT_LE(close.getMaxX(), frame.width - margin);
            EXPECT_GE(close.getMaxY(), 0.0f);
            EXPECT_LE(close.getMaxY(), frame.height);
            EXPECT_GE(close.size.width, layoutrules::kSmallestTarget * layoutrules::designScale(frame) - 0.5f);
            std::vector<const Node*> todo = {screen.root()};
            int texts = 0;
            while (!todo.empty()) {
                const Node* n = todo.back();
                todo.pop_back();
                for (const auto& c : n->getChildren()) todo.push_back(c.get());
                const auto* label = dynamic_cast<const Label*>(n);
                if (!label || label->getString().empty()) continue;
                ++texts;
                const Size s = label->getContentSize();
                const Rect box = label->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
                EXPECT_GE(box.getMinX(), margin) << label->getString();
                EXPECT_LE(box.getMaxX(), frame.width - margin) << label->getString();
            }
            EXPECT_GE(texts, 4);
            AutoreleasePool::current().drain();
        }
    }
}

// Texts by font file and pixel size, as a label asks the rasterizer for them.
struct RenderedTexts {
    std::map<std::pair<std::string, int>, std::set<char>> glyphs;
    int calls = 0;
};
RenderedTexts g_rendered;

class RecordingFonts : public FontRasterizer {
public:
    Result render(const std::string& fontFile, int pixelSize, const std::string& text, bool, float,
                  TextHAlignment) override {
        ++g_rendered.calls;
        std::set<char>& seen = g_rendered.glyphs[{fontFile, pixelSize}];
        seen.insert(text.begin(), text.end());
        Result r;
        r.image = Image::create(int(text.size()), pixelSize);
        return r;
    }
};

// The ad screen's warm-up, in the frames before the first ad, renders every
// font size the screen draws with every glyph its texts can hold, whatever
// the network and ad kind, at each frame shape, a few new glyphs a step; it
// shows nothing, and does nothing once done or while a screen is open.
TEST(AdScreenWarmUp, RendersEachSizeAndGlyphTheScreenDrawsBeforeItOpens) {
    Backends fake;
    fake.fonts = [] { return std::unique_ptr<FontRasterizer>(new RecordingFonts()); };
    backends::install(fake);
    const Size frames[] = {Size(768, 1024), Size(1080, 2340), Size(1440, 3200)};
    const char* const shown[][2] = {{"AdMob", "Interstitial"}, {"mobilecore", "Interstitial"},
                                    {"RevMob", "App of the day"}, {"Chartboost", "More apps"}};
    for (const Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        g_rendered = RenderedTexts();
        AdScreen screen;
        int steps = 0;
        auto glyphsMade = [] {
            size_t n = 0;
            for (const auto& kv : g_rendered.glyphs) n += kv.second.size();
            return n;
        };
        size_t before = 0;
        while (screen.warmUp(frame)) {
            ++steps;
            // A step's work is bounded: a few new glyphs, one frame's share.
            EXPECT_LE(glyphsMade() - before, 8u) << "step " << steps;
            before = glyphsMade();
            EXPECT_FALSE(screen.isOpen());
            EXPECT_EQ(screen.root(), nullptr);
            ASSERT_LE(steps, AdScreen::warmUpSteps());
        }
        EXPECT_EQ(steps, AdScreen::warmUpSteps());
        const RenderedTexts warmed = g_rendered;
        AutoreleasePool::current().drain();
        for (const auto& ad : shown) {
            for (bool byItself : {true, false}) {
                SCOPED_TRACE(std::string(ad[0]) + (byItself ? " closing by itself" : " closed by its button"));
                g_rendered = RenderedTexts();
                ASSERT_TRUE(screen.open(ad[0], ad[1], byItself, frame));
                EXPECT_FALSE(screen.warmUp(frame)) << "a warm-up step ran while the screen is open";
                while (screen.isOpen() && !screen.closeButtonShown()) screen.tick();
                EXPECT_GE(g_rendered.calls, 4);
                for (const auto& [font, glyphs] : g_rendered.glyphs) {
                    SCOPED_TRACE(font.first + " at " + std::to_string(font.second) + " px");
                    auto w = warmed.glyphs.find(font);
                    ASSERT_NE(w, warmed.glyphs.end()) << "a size the warm-up did not render";
                    for (char c : glyphs) EXPECT_TRUE(w->second.count(c)) << "glyph '" << c << "' not warmed";
                }
                screen.close();
                AutoreleasePool::current().drain();
            }
        }
        EXPECT_FALSE(screen.warmUp(frame)) << "the warm-up runs again once done";
    }
    backends::reset();
}

}  // namespace
