// What AudioEngine needs from the platform: an output device with one music
// stream and numbered channels that play loaded sounds. Backends implement it
// (engine/src/backends/); AudioEngine owns the one made for it by
// pel/platform/Backends.h. Volumes are 0..1. Game thread only.
#pragma once

#include <memory>
#include <string>

namespace pel {

class AudioMixer {
public:
    enum class OpenResult {
        Opened,
        NoDevice,       // the platform has no audio output
        DeviceFailed,   // there is one, but it does not open
    };
    // A loaded effect or music track; destroy every one before the mixer.
    class Sound {
    public:
        virtual ~Sound() = default;
    };
    class Music {
    public:
        virtual ~Music() = default;
    };

    // The device's sample rate and channels. Sounds in another format are
    // converted when they load, on the game thread: a device opened in the
    // sounds' own format loads them as they are.
    struct Format {
        int rate = 44100;
        int channels = 2;
    };

    // Closes the device if open() opened it (unless leaveOpenAtExit() was
    // called).
    virtual ~AudioMixer() = default;

    // The process is about to exit: every channel and the music stop now,
    // and the destructor leaves the device open for the process's end to
    // close. Sounds and music are still destroyed before the mixer.
    virtual void leaveOpenAtExit() {}

    // Whether the device may open now without holding up the game thread.
    enum class Readiness {
        Now,      // open() when the device is first needed (it loads what it lacks then)
        Loading,  // what open() needs still loads on a side thread: it would wait for it
        Loaded,   // that load is over: AudioEngine opens the device at a frame's start
    };
    // Any thread.
    virtual Readiness readiness() { return Readiness::Now; }

    // Called once, before anything else; on failure `error` says why and
    // only the destructor is called afterwards.
    virtual OpenResult open(const Format& format, std::string& error) = 0;

    // Null with the reason when the file does not load.
    virtual std::unique_ptr<Sound> loadSound(const std::string& fullPath, std::string& error) = 0;
    virtual std::unique_ptr<Music> loadMusic(const std::string& fullPath, std::string& error) = 0;

    virtual bool playMusic(Music& music, bool loop, std::string& error) = 0;
    virtual void haltMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual int channelCount() = 0;
    virtual void setChannelCount(int count) = 0;
    // The channel the sound started on, or -1 (with the reason) when every
    // channel is busy or it cannot play.
    virtual int play(Sound& sound, bool loop, std::string& error) = 0;
    // `channel` -1: every channel.
    virtual void halt(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual bool isPlaying(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // The channel's volume is above 0.
    virtual bool isAudible(int channel) = 0;
};

}  // namespace pel
