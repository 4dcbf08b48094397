// The audio engine on SDL's dummy audio driver (set by the test runner), and
// without any device. Nothing can be heard here, so the engine's own record
// of what plays is checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "SdlBackends.h"
#include "ServicesTestSupport.h"
#include "pel/base/Log.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/AudioMixer.h"
#include "pel/platform/Backends.h"
#include "pel/sdl/SdlMixerLibrary.h"
#include "pel/services/FileUtils.h"

using pel::AudioEngine;
using svctest::TempDir;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        pel::FileUtils::getInstance()->setAssetRoot(root.path());
        pel::FileUtils::getInstance()->setResourceDirectory("Images");
        svctest::makeDirs(root / "Sounds/voices");
        svctest::writeSilentWav(root / "Sounds/click.wav", 20);
        svctest::writeSilentWav(root / "Sounds/Spray.wav", 500);
        svctest::writeSilentWav(root / "Sounds/background_loop.wav", 500);
        svctest::writeSilentWav(root / "Sounds/voices/title.wav", 200);
        svctest::writeFile(root / "Sounds/broken.wav", "RIFF not really");
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        AudioEngine::end();
        pel::backends::reset();
        pel::FileUtils::destroyInstance();
    }
    const AudioEngine::EffectInfo* info(unsigned id) {
        state = audio->debugState();
        for (auto& e : state.effects)
            if (e.id == id) return &e;
        return nullptr;
    }
    // Waits for a one-shot effect to end by itself. The bound is only there
    // so that a sound that never ends fails the test instead of hanging it.
    bool waitEnded(unsigned id) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (audio->isEffectPlaying(id) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !audio->isEffectPlaying(id);
    }
    // Starts a one-shot as long as the one-shot `shot` started earlier and
    // waits for it to end: by then the mixer has played past the end of
    // `shot` too, unless `shot` is held, however fast the machine runs.
    void playPastTheEndOf(unsigned shot) {
        const unsigned witness = audio->playEffect(info(shot)->path);
        ASSERT_NE(witness, 0u);
        ASSERT_TRUE(waitEnded(witness));
    }

    TempDir root;
    AudioEngine* audio = nullptr;
    AudioEngine::DebugState state;
};

TEST_F(AudioEngineTest, DummyDriverOpensADevice) { EXPECT_TRUE(audio->hasDevice()); }

TEST_F(AudioEngineTest, EffectIdsAreNonZeroUniqueAndNeverReused) {
    std::set<unsigned> ids;
    unsigned last = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            unsigned id = audio->playEffect("Sounds/click.wav");
            EXPECT_GT(id, last);
            EXPECT_TRUE(ids.insert(id).second);
            last = id;
        }
        audio->stopAllEffects();
        AudioEngine::end();  // a new engine keeps counting
        audio = AudioEngine::getInstance();
    }
}

TEST_F(AudioEngineTest, LoopingEffectIsRecordedUntilStopped) {
    unsigned id = audio->playEffect("Sounds/Spray.wav", true);
    ASSERT_NE(id, 0u);
    const AudioEngine::EffectInfo* e = info(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->path, "Sounds/Spray.wav");
    EXPECT_TRUE(e->loop);
    EXPECT_TRUE(e->audible);
    EXPECT_GE(e->channel, 0);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_EQ(info(id), nullptr);
    audio->stopEffect(id);  // twice is harmless
}

TEST_F(AudioEngineTest, StoppingZeroUnknownOrEndedIdsStopsNothingElse) {
    // Half a second, so that it still plays when its channel is read even on
    // a loaded machine (the 20 ms click could end first).
    unsigned shot = audio->playEffect("Sounds/Spray.wav");
    ASSERT_NE(shot, 0u);
    const AudioEngine::EffectInfo* playing = info(shot);
    ASSERT_NE(playing, nullptr);
    int shotChannel = playing->channel;
    ASSERT_TRUE(waitEnded(shot));
    EXPECT_EQ(audio->debugState().effectStarts["Sounds/Spray.wav"], 1u);  // ended, still counted
    // The next effect takes the channel the ended one used.
    unsigned loop = audio->playEffect("Sounds/Spray.wav", true);
    ASSERT_NE(info(loop), nullptr);
    EXPECT_EQ(info(loop)->channel, shotChannel);

    for (unsigned stale : {0u, shot, loop + 1000}) {
        SCOPED_TRACE(stale);
        audio->stopEffect(stale);
        audio->pauseEffect(stale);
        EXPECT_TRUE(audio->isEffectPlaying(loop));
        EXPECT_FALSE(info(loop)->paused);
    }
}

TEST_F(AudioEngineTest, PausingAndResumingOneOrAllEffects) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all effects" : "one effect at a time");
        const unsigned a = audio->playEffect("Sounds/Spray.wav", true);
        const unsigned b = audio->playEffect("Sounds/Spray.wav", true);
        // Half a second long, so that it is sure to be paused before it ends.
        const unsigned shot = audio->playEffect("Sounds/Spray.wav");
        ASSERT_NE(info(shot), nullptr);
        if (all) {
            audio->pauseAllEffects();
        } else {
            audio->pauseEffect(a);
            audio->pauseEffect(shot);
        }
        EXPECT_TRUE(info(a)->paused);
        EXPECT_EQ(info(b)->paused, all);
        // A paused one-shot outlives its length: it waits to be resumed.
        playPastTheEndOf(shot);
        ASSERT_NE(info(shot), nullptr);
        EXPECT_TRUE(info(shot)->paused);
        EXPECT_TRUE(audio->isEffectPlaying(shot));
        // What starts afterwards plays.
        const unsigned later = audio->playEffect("Sounds/Spray.wav", true);
        ASSERT_NE(info(later), nullptr);
        EXPECT_FALSE(info(later)->paused);

        if (all) {
            audio->resumeAllEffects();
        } else {
            audio->resumeEffect(a);
            audio->resumeEffect(shot);
        }
        for (unsigned id : {a, b, later}) {
            ASSERT_NE(info(id), nullptr) << id;
            EXPECT_FALSE(info(id)->paused) << id;
        }
        EXPECT_TRUE(waitEnded(shot));  // the resumed one-shot plays out
        audio->stopAllEffects();
    }
}

// The mixer's clock starts when the device opens; a pause in its first
// millisecond holds like any other. The check runs in a fresh process, where
// the device opens for the first time.
TEST_F(AudioEngineTest, AnEffectPausedAsTheDeviceOpensStaysPaused) {
    auto check = [&] {
        const unsigned shot = audio->playEffect("Sounds/Spray.wav");
        audio->pauseEffect(shot);
        if (!info(shot)) std::_Exit(2);
        playPastTheEndOf(shot);
        const int result = HasFatalFailure() ? 3 : audio->isEffectPlaying(shot) && info(shot)->paused ? 0 : 1;
        AudioEngine::end();
        std::filesystem::remove_all(root.path());  // the child's own files; it exits without cleaning up
        std::_Exit(result);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioEngineTest, EffectsStartedAtVolumeZeroAreInaudible) {
    audio->setEffectsVolume(0);
    unsigned muted = audio->playEffect("Sounds/Spray.wav", true);
    ASSERT_NE(info(muted), nullptr);
    EXPECT_FALSE(info(muted)->audible);
    EXPECT_EQ(audio->getEffectsVolume(), 0);

    audio->setEffectsVolume(1);
    unsigned loud = audio->playEffect("Sounds/Spray.wav", true);
    EXPECT_TRUE(info(loud)->audible);
    EXPECT_TRUE(info(muted)->audible);  // the volume applies to playing effects too

    audio->setEffectsVolume(0);
    EXPECT_FALSE(info(loud)->audible);
    audio->setEffectsVolume(7);
    EXPECT_EQ(audio->getEffectsVolume(), 1);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->getEffectsVolume(), 0);
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesLogAndPlayNothing) {
    for (const char* f : {"Sounds/none.wav", "Sounds/broken.wav", ""}) {
        SCOPED_TRACE(f);
        pel::logcapture::clear();
        EXPECT_EQ(audio->playEffect(f), 0u);
        EXPECT_FALSE(pel::logcapture::lines().empty());
    }
    EXPECT_TRUE(audio->debugState().effects.empty());
    EXPECT_TRUE(audio->debugState().effectStarts.empty());
    audio->stopEffect(0);

    audio->playBackgroundMusic("Sounds/background_loop.wav", true);
    audio->playBackgroundMusic("Sounds/none.wav", true);
    state = audio->debugState();
    EXPECT_EQ(state.musicPath, "Sounds/background_loop.wav");  // the current music goes on
    EXPECT_TRUE(state.musicPlaying);
}

TEST_F(AudioEngineTest, BackgroundMusicPauseResumeStopAndVolume) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("Sounds/background_loop.wav", true);
    state = audio->debugState();
    EXPECT_EQ(state.musicPath, "Sounds/background_loop.wav");
    EXPECT_TRUE(state.musicLoop);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->debugState().musicPaused);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->setBackgroundMusicVolume(0);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    audio->playBackgroundMusic("Sounds/voices/title.wav", true);  // volume stays as it was
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_EQ(audio->debugState().musicPath, "Sounds/voices/title.wav");
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->debugState().musicPath, "");
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ChunksAreCachedByPathAndUnloadStopsTheirEffects) {
    audio->preloadEffect("Sounds/Spray.wav");
    EXPECT_EQ(audio->debugState().cachedEffects, 1u);
    unsigned a = audio->playEffect("Sounds/Spray.wav", true);
    unsigned b = audio->playEffect("Sounds/Spray.wav", true);
    unsigned c = audio->playEffect("Sounds/click.wav");
    EXPECT_EQ(audio->debugState().cachedEffects, 2u);
    audio->unloadEffect("Sounds/Spray.wav");
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPlaying(b));
    EXPECT_EQ(audio->debugState().cachedEffects, 1u);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(c));
    EXPECT_TRUE(audio->debugState().effects.empty());
}

TEST_F(AudioEngineTest, WithoutADeviceTheGameSeesTheSameBehaviour) {
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "pel-no-such-driver", 1);
    audio = AudioEngine::getInstance();
    pel::logcapture::clear();
    unsigned loop = audio->playEffect("Sounds/Spray.wav", true);
    unsigned shot = audio->playEffect("Sounds/click.wav");
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(pel::logcapture::count("sounds are silent"), 1u);  // logged once
    EXPECT_NE(loop, 0u);
    EXPECT_GT(shot, loop);
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_FALSE(audio->isEffectPlaying(shot));  // a one-shot counts as ended
    EXPECT_EQ(audio->playEffect("Sounds/none.wav"), 0u);
    audio->stopEffect(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));

    audio->playBackgroundMusic("Sounds/background_loop.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// SDL_mixer is opened with the device: a machine without it plays silent,
// the way one without a device does, and says which library is missing.
TEST_F(AudioEngineTest, WithoutTheMixerLibraryTheGameIsSilentAndTheReasonNamesIt) {
    std::string error;
    auto absent = pel::sdl::makeMixer("libpel-absent-mixer.so.0");
    EXPECT_EQ(absent->open(pel::AudioMixer::Format{}, error), pel::AudioMixer::OpenResult::DeviceFailed);
    EXPECT_NE(error.find("libpel-absent-mixer.so.0 does not load"), std::string::npos) << error;

    AudioEngine::end();
    pel::Backends without;
    without.audio = [] { return pel::sdl::makeMixer("libpel-absent-mixer.so.0"); };
    pel::backends::install(without);
    audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->hasDevice());
    const unsigned loop = audio->playEffect("Sounds/Spray.wav", true);
    EXPECT_NE(loop, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    AudioEngine::end();
    pel::backends::reset();

    // The real library, opened the same way, gives the next engine its device.
    audio = AudioEngine::getInstance();
    EXPECT_TRUE(audio->hasDevice());
    const unsigned shot = audio->playEffect("Sounds/click.wav");
    EXPECT_NE(shot, 0u);
    EXPECT_TRUE(waitEnded(shot));
}

// The desktop host announces SDL_mixer's load at its start and starts it
// with its first frame: the device waits for it meanwhile. A host gone before
// that frame leaves no load to wait for: the next device loads the library
// itself as it opens.
TEST_F(AudioEngineTest, AMixerLoadAnnouncedAsideIsWaitedForUntilTheHostGoes) {
    auto mixer = pel::sdl::makeMixer(pel::sdl::kMixerLibrary);
    ASSERT_EQ(mixer->readiness(), pel::AudioMixer::Readiness::Now) << "no load announced yet in this process";
    pel::sdl::loadMixerAside();
    EXPECT_EQ(mixer->readiness(), pel::AudioMixer::Readiness::Loading);
    pel::sdl::finishLoadingMixer();
    EXPECT_EQ(mixer->readiness(), pel::AudioMixer::Readiness::Now);
}

}  // namespace

namespace {

// Without a sound card libasound writes several lines for every device it
// tries; the engine's own one line says the sounds are silent.
TEST(AudioEngineNoCard, OpeningWithoutASoundCardLeavesNoAlsaLinesOnStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    pel::logcapture::setEcho(false);
    pel::logcapture::clear();
    testing::internal::CaptureStderr();
    const bool opened = AudioEngine::getInstance()->hasDevice();
    const std::string err = testing::internal::GetCapturedStderr();
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

}  // namespace
