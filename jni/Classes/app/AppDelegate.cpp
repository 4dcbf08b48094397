#include "AppDelegate.h"

#include "Album.h"
#include "BuildSettings.h"
#include "DressKeeper.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "MainMenuScene.h"
#include "QuiboAdServiceX.h"
#include "ScenePictures.h"
#include "ServerEntry.h"
#include "SoundManager.h"
#include "pel/base/Log.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/Texture.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/services/AtomicFile.h"
#include "pel/services/FileUtils.h"
#include "pel/services/NotificationCenter.h"
#include "pel/services/Settings.h"

using namespace pel;

AppDelegate* AppDelegate::s_app = nullptr;

void AppDelegate::rendererInit(int width, int height) {
    Director* director = Director::getInstance();
    if (director->getOpenGLView()) {
        // The surface was re-created: bring the graphics back, nothing else.
        TextureCache::getInstance()->reloadAllTextures();
        director->reloadGraphics();
        NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        return;
    }
    if (!getSharedView()) {
        log("renderer init: no drawing surface (%dx%d); the game cannot start", width, height);
        return;
    }
    s_app = new AppDelegate();  // lives for the whole process
    s_app->run();
}

void AppDelegate::resetForTesting() {
    delete s_app;
    s_app = nullptr;
}

bool AppDelegate::applicationDidFinishLaunching() {
    FileUtils::getInstance()->setResourceDirectory("Images");
    ScenePictures::preloadMenu(getSharedView() ? getSharedView()->getFrameSize() : Size());
    // Temporaries of writes a kill or a crash stopped (the cache, the icons,
    // the settings) are never read: they only take room.
    for (const std::string& tmp : AtomicFile::removeStaleTemporaries(FileUtils::getInstance()->getWritablePath()))
        log("removed %s, left by a write that did not finish", tmp.c_str());
    Director* director = Director::getInstance();
    director->setOpenGLView(getSharedView());
    const Size frame = director->getOpenGLView()->getFrameSize();
    director->setContentScaleFactor(GameManager::contentScaleFor(frame));
    director->setDisplayStats(false);
    director->setDepthTest(false);
    director->setAnimationInterval(1.0 / kFramesPerSecond);
    // The process may go right after the director ends: keep what the store holds.
    director->setEndHandler([] {
        DressKeeper::getInstance()->keepNow();
        Settings::getInstance()->flush();
        Album::getInstance()->finish();
    });

    AudioEngine::getInstance()->setDeviceFormat({BuildSettings::Game::soundRate(), BuildSettings::Game::soundChannels()});
    GameManager::sharedGameManager();
    DressKeeper::getInstance()->startWatching();
    Album::getInstance()->startDelivering();
    GoogleAnalyticsX::GA_initServices(BuildSettings::Game::analyticsTrackingId());
    director->runWithScene(ServerEntry::firstScene());

    // The ad networks start once the main menu is on the screen: the first
    // frame waits for none of their SDKs. Their first answer comes long after
    // (the networks answer in their own time, and nothing shows an ad before
    // the cloth step).
    director->afterNextFrame([] {
        QuiboAdServiceX* ads = QuiboAdServiceX::sharedQuiboAdServiceX();
        ads->QAS_Initialize();
        ads->QAS_InitBanner();
        ads->QAS_InitInterstitial(QuiboAdServiceX::kGameStart);
        ads->QAS_InitInterstitial(QuiboAdServiceX::kGameEnd);
        ads->QAS_CB_InitMoreApps();
    });
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::getInstance()->pause();
    // The app may be killed in the background: keep what the store holds.
    DressKeeper::getInstance()->keepNow();
    Settings::getInstance()->flush();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->resume();
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
