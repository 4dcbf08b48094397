// Shared helpers of the services tests: per-test temporary directories,
// small file helpers and a stand-in audio mixer.
#pragma once

#include <memory>
#include <string>

#include "TempDir.h"
#include "pel/media/AudioMixer.h"

namespace svctest {

using testsupport::TempDir;

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);  // "" when missing
bool exists(const std::string& path);
void makeDirs(const std::string& path);

// A PCM WAV file of `ms` milliseconds of silence (mono, 16 bit, 22050 Hz).
void writeSilentWav(const std::string& path, int ms);

// A mixer whose device always opens, which loads anything and starts it on
// channel 0, where it ends at once; tests override what they watch.
class StubMixer : public pel::AudioMixer {
public:
    OpenResult open(const Format&, std::string&) override { return OpenResult::Opened; }
    std::unique_ptr<Sound> loadSound(const std::string&, std::string&) override { return std::make_unique<Sound>(); }
    std::unique_ptr<Music> loadMusic(const std::string&, std::string&) override { return std::make_unique<Music>(); }
    bool playMusic(Music&, bool, std::string&) override { return true; }
    void haltMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void rewindMusic() override {}
    bool isMusicPlaying() override { return false; }
    void setMusicVolume(float) override {}
    int channelCount() override { return 8; }
    void setChannelCount(int) override {}
    int play(Sound&, bool, std::string&) override { return 0; }
    void halt(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    bool isPlaying(int) override { return false; }
    void setVolume(int, float) override {}
    bool isAudible(int) override { return true; }
};

}  // namespace svctest
