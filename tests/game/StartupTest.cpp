#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ScenePictures.h"
#include "UnreadableFile.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/services/NotificationCenter.h"
#include "pel/scene/Sprite.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/Texture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

using gametest::GameTest;

// Counts "event_come_to_foreground" posts.
class ForegroundWatcher : public pel::Ref {
public:
    int seen = 0;
    void onForeground(pel::Ref*) { ++seen; }
};

class StartupTest : public GameTest {
protected:
    void launch(pel::Size frame) {
        view_ = std::make_unique<pel::testkit::NullView>(frame);
        pel::setSharedView(view_.get());
        pel::Director::getInstance()->setOpenGLView(nullptr);
        AppDelegate::rendererInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
        h().step();
    }
    void TearDown() override {
        AppDelegate::resetForTesting();
        pel::setSharedView(nullptr);
        GameTest::TearDown();
    }
    std::unique_ptr<pel::testkit::NullView> view_;
};

TEST_F(StartupTest, ContentScaleFollowsTheFrameHeight) {
    struct Case { pel::Size frame; float factor; };
    const Case cases[] = {{{768, 1024}, 1.0f}, {{720, 1280}, 0.8f}, {{1536, 2048}, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        AppDelegate::resetForTesting();
        pel::Director::reset();
        gametest::startRun(data_.path());
        launch(c.frame);
        pel::Director* d = pel::Director::getInstance();
        EXPECT_FLOAT_EQ(d->getContentScaleFactor(), c.factor);
        EXPECT_EQ(d->getWinSize(), c.frame);
        EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
        // The 1024-pixel background fills the screen height.
        auto* layer = dynamic_cast<MainMenuScene*>(d->getRunningScene()->getChildren()[0].get());
        ASSERT_NE(layer, nullptr);
        EXPECT_NEAR(layer->backgroundSize.height, c.frame.height, 0.01);
    }
}

// The ad networks start in the frame after the first: the first frame waits
// for none of them.
TEST_F(StartupTest, StartsOnTheMainMenuWithTheMarkersAndTheAdPlacements) {
    launch({768, 1024});
    EXPECT_NE(dynamic_cast<MainMenuScene*>(h().scene()->getChildren()[0].get()), nullptr);
    pel::Settings* s = pel::Settings::getInstance();
    EXPECT_FALSE(s->getBoolForKey("isNewUser", true));
    EXPECT_TRUE(s->getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(s->getIntegerForKey("GameSessionCount", -1), 0);
    EXPECT_TRUE(gm()->isAfterFirstSession);  // the main menu checked again
    EXPECT_FALSE(pel::logcapture::contains("Method: Init"));
    h().step();
    for (const char* placement : {"game_start", "game_end"})
        for (const char* net : {"AdMob", "Chartboost", "RevMob"})
            EXPECT_TRUE(pel::logcapture::contains(std::string("Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: ") +
                                                  net + " | Placement: " + placement))
                << net << " " << placement;
}

// The launch has the menu's folder decoded ahead on the cache's worker while
// it starts its services: the menu draws its pictures from that folder, and
// the two it shows only with a dress in progress are left decoded there.
TEST_F(StartupTest, TheMenusPicturesAreDecodedAheadFromTheLaunchsStart) {
    launch({768, 1024});
    std::vector<std::string> drawn;
    std::function<void(pel::Node*)> walk = [&](pel::Node* n) {
        if (auto* sprite = dynamic_cast<pel::Sprite*>(n); sprite && sprite->getTexture())
            drawn.push_back(sprite->getTexture()->getPath());
        for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(h().scene());
    size_t fromImages = 0;
    for (const std::string& path : drawn) {
        if (path.find("/Images/") == std::string::npos) continue;
        ++fromImages;
        EXPECT_NE(path.find(std::string("/") + ScenePictures::kMenuFolder + "/"), std::string::npos) << path;
    }
    EXPECT_GE(fromImages, 8u);
    // Without a dress in progress, the continue button and its badge stay
    // decoded, untaken (nothing else preloads before kPreloadDelay).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pel::TextureCache::getInstance()->preloadedCount() < 2 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(pel::TextureCache::getInstance()->preloadedCount(), 2u);
}

TEST_F(StartupTest, ASecondSurfaceOnlyRestoresGraphics) {
    launch({768, 1024});
    h().step();  // what the launch leaves until its first frame is shown
    pel::Scene* running = h().scene();
    pel::Application* app = pel::Application::getInstance();
    ForegroundWatcher watcher;
    pel::NotificationCenter::getInstance()->addObserver(&watcher, callfuncO_selector(ForegroundWatcher::onForeground),
                                                        "event_come_to_foreground", nullptr);
    pel::logcapture::clear();
    AppDelegate::rendererInit(768, 1024);
    h().step();
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(h().scene(), running);
    EXPECT_EQ(pel::Application::getInstance(), app);
    EXPECT_FALSE(pel::logcapture::contains("Method: Init"));
    pel::NotificationCenter::getInstance()->removeAllObservers(&watcher);
}

TEST_F(StartupTest, BackgroundPausesMusicAndDirectorAndForegroundResumesThem) {
    launch({768, 1024});
    pel::Application* app = pel::Application::getInstance();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(pel::Director::getInstance()->isPaused());
    EXPECT_TRUE(pel::AudioEngine::getInstance()->debugState().musicPaused);
    app->applicationWillEnterForeground();
    EXPECT_FALSE(pel::Director::getInstance()->isPaused());
    EXPECT_FALSE(pel::AudioEngine::getInstance()->debugState().musicPaused);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(StartupTest, ARunOnASettingsFileItCannotReadLeavesItByteForByte) {
    // As root the store is read as another user, who may enter only this folder.
    testsupport::TempDir data(testsupport::TempDir::kOpenToEveryUser);
    const std::string path = data.path() + pel::Settings::kFileName;
    {
        pel::Settings old(path);
        old.setBoolForKey("isNewUser", false);
        old.setBoolForKey("isAfterFirstSession", true);
        old.setIntegerForKey("GameSessionCount", 7);
        old.setBoolForKey("isSoundOff", true);
        ASSERT_TRUE(old.flush());
    }
    const std::string before = fileText(path);
    {
        testsupport::UnreadableFile unreadable(path);
        gametest::startRun(data.path());
        pel::Settings::getInstance();  // the store reads its file now
        // The game reads its assets, which that user may not reach; as root
        // again, the store still leaves alone the file it could not read.
        unreadable.end();
        launch({768, 1024});
        for (int i = 0; i < 30; ++i) h().step();
        pel::Application* app = pel::Application::getInstance();
        app->applicationDidEnterBackground();  // flushes the settings
        app->applicationWillEnterForeground();
        pel::Settings::getInstance()->flush();
        EXPECT_TRUE(pel::logcapture::contains("Permission denied"));
        EXPECT_EQ(pel::logcapture::count("changes are kept in memory only"), 1u);
        // The run goes on from defaults in memory.
        EXPECT_TRUE(pel::Settings::getInstance()->getBoolForKey("isAfterFirstSession", false));
        AppDelegate::resetForTesting();
        pel::Settings::resetForPath(data.path());
    }
    EXPECT_EQ(fileText(path), before);
    EXPECT_FALSE(std::ifstream(path + ".corrupt").good());
    EXPECT_EQ(pel::Settings(path).getIntegerForKey("GameSessionCount", 0), 7);
}

TEST_F(StartupTest, TheStoreIsOnDiskWhenTheAppGoesAwayOrTheDirectorEnds) {
    struct Case { const char* what; void (*leave)(); };
    const Case cases[] = {
        {"background", [] { pel::Application::getInstance()->applicationDidEnterBackground(); }},
        {"director end", [] {
             pel::Director::getInstance()->end();
             pel::Director::getInstance()->mainLoop(pel::testkit::kFrame);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppDelegate::resetForTesting();
        pel::Director::reset();
        testsupport::TempDir dir;
        gametest::startRun(dir.path());
        launch({768, 1024});
        pel::Settings::getInstance()->setIntegerForKey("unflushed", 7);
        EXPECT_EQ(pel::Settings(dir / pel::Settings::kFileName).getIntegerForKey("unflushed", -1), -1);
        c.leave();
        EXPECT_EQ(pel::Settings(dir / pel::Settings::kFileName).getIntegerForKey("unflushed", -1), 7);
    }
}

}  // namespace
