// The audio device opens in the format the game asks for (its sounds' own,
// so they load without resampling); a request after the device opened, or
// one no device has, keeps the format and says so.
#include <gtest/gtest.h>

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

// Opens and loads anything; remembers the formats it was opened in.
class RecordingMixer : public svctest::StubMixer {
public:
    explicit RecordingMixer(std::vector<Format>* opened) : opened_(opened) {}
    OpenResult open(const Format& format, std::string&) override {
        opened_->push_back(format);
        return OpenResult::Opened;
    }

private:
    std::vector<Format>* opened_;
};

class AudioFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        pel::AudioEngine::end();
        pel::Backends b;
        b.audio = [this] { return std::make_unique<RecordingMixer>(&opened_); };
        pel::backends::install(b);
        pel::FileUtils::getInstance()->setAssetRoot(root.path());
        svctest::makeDirs(root / "Sounds");
        svctest::writeSilentWav(root / "Sounds/click.wav", 20);
    }
    void TearDown() override {
        pel::AudioEngine::end();
        pel::FileUtils::destroyInstance();
        pel::backends::reset();
    }
    std::vector<pel::AudioMixer::Format> opened_;
    svctest::TempDir root;
};

TEST_F(AudioFormatTest, TheDeviceOpensInTheAskedFormatOnlyBeforeItOpens) {
    pel::AudioEngine* audio = pel::AudioEngine::getInstance();
    audio->setDeviceFormat({22050, 1});
    audio->playEffect("Sounds/click.wav");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].rate, 22050);
    EXPECT_EQ(opened_[0].channels, 1);
    audio->setDeviceFormat({48000, 2});
    EXPECT_TRUE(pel::logcapture::contains("audio: the device is open already; its format stays"));
    audio->playEffect("Sounds/click.wav");
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(AudioFormatTest, FormatsNoDeviceHasAreRefused) {
    struct Case {
        int rate, channels;
    } bad[] = {{0, 1}, {22050, 0}, {22050, 6}, {1000000, 2}};
    pel::AudioEngine* audio = pel::AudioEngine::getInstance();
    for (const Case& c : bad) {
        pel::logcapture::clear();
        audio->setDeviceFormat({c.rate, c.channels});
        EXPECT_TRUE(pel::logcapture::contains("audio: no device format of")) << c.rate << " " << c.channels;
    }
    audio->playEffect("Sounds/click.wav");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].rate, 44100);  // the default stays
    EXPECT_EQ(opened_[0].channels, 2);
}

}  // namespace
