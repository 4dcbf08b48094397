// Ending the audio engine: every sound stops before any is freed, every
// sound and the music go before the mixer, and only the end at process exit
// leaves the device open (closing it waits for the device to drain).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "pel/base/Log.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/AudioMixer.h"
#include "pel/platform/Backends.h"
#include "pel/services/FileUtils.h"

namespace {

using Events = std::vector<std::string>;

// Writes what is done to it, and what goes when, into `events`.
class LoggingMixer : public svctest::StubMixer {
public:
    explicit LoggingMixer(Events* events) : events_(events) {}
    ~LoggingMixer() override { events_->push_back(leftOpen_ ? "mixer gone, device left open" : "device closed"); }

    struct LoggedSound : Sound {
        explicit LoggedSound(Events* e) : events(e) {}
        ~LoggedSound() override { events->push_back("sound freed"); }
        Events* events;
    };
    struct LoggedMusic : Music {
        explicit LoggedMusic(Events* e) : events(e) {}
        ~LoggedMusic() override { events->push_back("music freed"); }
        Events* events;
    };

    void leaveOpenAtExit() override {
        events_->push_back("leave open");
        leftOpen_ = true;
    }
    std::unique_ptr<Sound> loadSound(const std::string&, std::string&) override {
        return std::make_unique<LoggedSound>(events_);
    }
    std::unique_ptr<Music> loadMusic(const std::string&, std::string&) override {
        return std::make_unique<LoggedMusic>(events_);
    }
    void haltMusic() override { events_->push_back("halt music"); }
    void halt(int channel) override { events_->push_back("halt " + std::to_string(channel)); }

private:
    Events* events_;
    bool leftOpen_ = false;
};

class AudioEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::AudioEngine::end();
        pel::Backends b;
        b.audio = [this] { return std::make_unique<LoggingMixer>(&events_); };
        pel::backends::install(b);
        pel::FileUtils::getInstance()->setAssetRoot(root.path());
        svctest::makeDirs(root / "Sounds");
        svctest::writeSilentWav(root / "Sounds/click.wav", 20);
        svctest::writeSilentWav(root / "Sounds/spray.wav", 20);
        svctest::writeSilentWav(root / "Sounds/loop.wav", 20);
    }
    void TearDown() override {
        pel::AudioEngine::end();
        pel::FileUtils::destroyInstance();
        pel::backends::reset();
    }
    // Two effects and looping music playing, then the log cleared.
    void playSome() {
        pel::AudioEngine* audio = pel::AudioEngine::getInstance();
        audio->playBackgroundMusic("Sounds/loop.wav");
        audio->playEffect("Sounds/click.wav");
        audio->playEffect("Sounds/spray.wav", true);
        events_.clear();
    }
    size_t first(const std::string& event) const {
        return size_t(std::find(events_.begin(), events_.end(), event) - events_.begin());
    }
    size_t last(const std::string& event) const {
        auto it = std::find(events_.rbegin(), events_.rend(), event);
        return it == events_.rend() ? events_.size() : size_t(events_.rend() - it - 1);
    }

    Events events_;
    svctest::TempDir root;
};

TEST_F(AudioEndTest, SoundsStopThenGoBeforeTheMixerAndOnlyTheExitLeavesTheDeviceOpen) {
    struct Case {
        const char* name;
        void (*end)();
        const char* mixerEnd;
    } cases[] = {
        {"end", &pel::AudioEngine::end, "device closed"},
        {"endAtExit", &pel::AudioEngine::endAtExit, "mixer gone, device left open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playSome();
        c.end();
        const size_t n = events_.size();
        ASSERT_LT(first("halt -1"), n);
        ASSERT_LT(first("halt music"), n);
        ASSERT_EQ(std::count(events_.begin(), events_.end(), "sound freed"), 2);
        ASSERT_EQ(std::count(events_.begin(), events_.end(), "music freed"), 1);
        EXPECT_LT(first("halt -1"), first("sound freed"));
        EXPECT_LT(first("halt music"), first("music freed"));
        EXPECT_LT(last("sound freed"), first(c.mixerEnd));
        EXPECT_LT(last("music freed"), first(c.mixerEnd));
        EXPECT_EQ(events_.back(), c.mixerEnd);
        const bool toldToLeave = first("leave open") < n;
        EXPECT_EQ(toldToLeave, std::string(c.name) == "endAtExit");
        if (toldToLeave) {
            EXPECT_LT(first("leave open"), first("sound freed"));
        }
    }
}

TEST_F(AudioEndTest, EndAtExitWithoutAnEngineMakesNone) {
    pel::AudioEngine::endAtExit();
    EXPECT_TRUE(events_.empty());
    playSome();  // and a later engine still plays
    pel::AudioEngine::endAtExit();
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "sound freed"), 2);
}

}  // namespace
