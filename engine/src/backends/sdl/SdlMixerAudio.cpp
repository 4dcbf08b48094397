// AudioMixer on SDL_mixer: the format AudioEngine asks for, Ogg Vorbis and WAV.
#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SdlBackends.h"
#include "pel/media/AudioMixer.h"

namespace pel::sdl {

namespace {

// Without a sound card libasound writes a handful of "ALSA lib ..." lines
// to stderr for every device it tries before SDL gives up, and the engine
// then logs one line of its own. While the device opens, stderr goes to a
// scratch file; afterwards what was held is passed on, without libasound's
// lines when the device did not open.
class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        if (!scratch_) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0 && dup2(fileno(scratch_), STDERR_FILENO) < 0) {
            close(saved_);
            saved_ = -1;
        }
    }
    ~HeldStderr() { release(false); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    void release(bool dropAlsaLines) {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            std::rewind(scratch_);
            char line[1024];
            while (std::fgets(line, sizeof line, scratch_))
                if (!dropAlsaLines || std::strncmp(line, "ALSA lib ", 9) != 0) std::fputs(line, stderr);
            std::fflush(stderr);
        }
        if (scratch_) std::fclose(scratch_);
        scratch_ = nullptr;
    }

private:
    FILE* scratch_ = nullptr;
    int saved_ = -1;
};

int toMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlSound : public AudioMixer::Sound {
public:
    explicit SdlSound(Mix_Chunk* chunk) : chunk(chunk) {}
    ~SdlSound() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* const chunk;
};

class SdlMusic : public AudioMixer::Music {
public:
    explicit SdlMusic(Mix_Music* music) : music(music) {}
    ~SdlMusic() override { Mix_FreeMusic(music); }
    Mix_Music* const music;
};

class SdlMixer : public AudioMixer {
public:
    ~SdlMixer() override {
        if (!open_ || leftOpen_) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // SDL closes a device by stopping its thread, which first sleeps two
    // buffers' time for the device to drain (and the ALSA driver sleeps as
    // long again). With every channel and the music halted the mixer only
    // mixes silence from its own state until the process ends.
    void leaveOpenAtExit() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        leftOpen_ = true;
    }

    OpenResult open(const Format& format, std::string& error) override {
        HeldStderr held;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            held.release(true);
            return OpenResult::NoDevice;
        }
        Mix_Init(MIX_INIT_OGG);
        // About 23 ms of sound per buffer, whatever the rate.
        int samples = 256;
        while (samples * 45 < format.rate) samples *= 2;
        if (Mix_OpenAudio(format.rate, MIX_DEFAULT_FORMAT, format.channels, samples) != 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            held.release(true);
            return OpenResult::DeviceFailed;
        }
        held.release(false);
        open_ = true;
        Mix_AllocateChannels(32);
        return OpenResult::Opened;
    }

    std::unique_ptr<Sound> loadSound(const std::string& fullPath, std::string& error) override {
        Mix_Chunk* c = Mix_LoadWAV(fullPath.c_str());
        if (!c) {
            error = Mix_GetError();
            return nullptr;
        }
        return std::make_unique<SdlSound>(c);
    }

    std::unique_ptr<Music> loadMusic(const std::string& fullPath, std::string& error) override {
        Mix_Music* m = Mix_LoadMUS(fullPath.c_str());
        if (!m) {
            error = Mix_GetError();
            return nullptr;
        }
        return std::make_unique<SdlMusic>(m);
    }

    bool playMusic(Music& music, bool loop, std::string& error) override {
        if (Mix_PlayMusic(static_cast<SdlMusic&>(music).music, loop ? -1 : 1) == 0) return true;
        error = Mix_GetError();
        return false;
    }
    void haltMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void rewindMusic() override { Mix_RewindMusic(); }
    bool isMusicPlaying() override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMix(volume)); }

    int channelCount() override { return Mix_AllocateChannels(-1); }
    void setChannelCount(int count) override { Mix_AllocateChannels(count); }
    int play(Sound& sound, bool loop, std::string& error) override {
        int channel = Mix_PlayChannel(-1, static_cast<SdlSound&>(sound).chunk, loop ? -1 : 0);
        if (channel < 0) error = Mix_GetError();
        return channel;
    }
    void halt(int channel) override { Mix_HaltChannel(channel); }
    // SDL_mixer marks a paused channel with SDL's clock at the pause, and a
    // mark of 0 reads as "not paused": a pause in the clock's first
    // millisecond (the device just opened, or the 32-bit clock just wrapped)
    // would be lost and the sound would play on. That millisecond is waited
    // out.
    void pause(int channel) override {
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(channel);
    }
    void resume(int channel) override { Mix_Resume(channel); }
    bool isPlaying(int channel) override { return Mix_Playing(channel) != 0; }
    void setVolume(int channel, float volume) override { Mix_Volume(channel, toMix(volume)); }
    bool isAudible(int channel) override { return Mix_Volume(channel, -1) > 0; }

private:
    bool open_ = false;
    bool leftOpen_ = false;
};

}  // namespace

std::unique_ptr<AudioMixer> makeMixer() { return std::make_unique<SdlMixer>(); }

}  // namespace pel::sdl
