// AudioMixer on SDL_mixer: the format AudioEngine asks for, Ogg Vorbis and WAV.
// SDL_mixer is opened, not linked: it and its decoders' libraries (FluidSynth,
// GLib, JACK, FLAC, ...) load on a side thread from startLoadingMixer(), or
// when the device first opens. While that side thread loads, readiness()
// keeps AudioEngine from opening the device (which would wait for it).
#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "../SharedLibrary.h"
#include "SdlBackends.h"
#include "pel/media/AudioMixer.h"
#include "pel/sdl/SdlMixerLibrary.h"

namespace pel::sdl {

namespace {

// SDL_mixer's functions this mixer calls.
struct MixerApi {
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Init) Init;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_RewindMusic) RewindMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
};

struct LoadedMixer {
    explicit LoadedMixer(const std::string& name) : lib(name) {
        lib.bind(api.AllocateChannels, "Mix_AllocateChannels");
        lib.bind(api.CloseAudio, "Mix_CloseAudio");
        lib.bind(api.FreeChunk, "Mix_FreeChunk");
        lib.bind(api.FreeMusic, "Mix_FreeMusic");
        lib.bind(api.HaltChannel, "Mix_HaltChannel");
        lib.bind(api.HaltMusic, "Mix_HaltMusic");
        lib.bind(api.Init, "Mix_Init");
        lib.bind(api.LoadMUS, "Mix_LoadMUS");
        lib.bind(api.LoadWAV, "Mix_LoadWAV");
        lib.bind(api.OpenAudio, "Mix_OpenAudio");
        lib.bind(api.Pause, "Mix_Pause");
        lib.bind(api.PauseMusic, "Mix_PauseMusic");
        lib.bind(api.PlayChannel, "Mix_PlayChannel");
        lib.bind(api.PlayMusic, "Mix_PlayMusic");
        lib.bind(api.Playing, "Mix_Playing");
        lib.bind(api.PlayingMusic, "Mix_PlayingMusic");
        lib.bind(api.Quit, "Mix_Quit");
        lib.bind(api.Resume, "Mix_Resume");
        lib.bind(api.ResumeMusic, "Mix_ResumeMusic");
        lib.bind(api.RewindMusic, "Mix_RewindMusic");
        lib.bind(api.Volume, "Mix_Volume");
        lib.bind(api.VolumeMusic, "Mix_VolumeMusic");
    }
    backends::SharedLibrary lib;
    MixerApi api{};
};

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

// loadMixerAside() or startLoadingMixer() was called, and the side thread
// has loaded the library (or failed to): set once each (the first is cleared
// again when no load ever started), read from the game thread.
std::atomic<bool> g_loadingAside{false};
std::atomic<bool> g_loadedAside{false};

int toMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlSound : public AudioMixer::Sound {
public:
    SdlSound(const MixerApi* mix, Mix_Chunk* chunk) : chunk(chunk), mix_(mix) {}
    ~SdlSound() override { mix_->FreeChunk(chunk); }
    Mix_Chunk* const chunk;

private:
    const MixerApi* const mix_;
};

class SdlMusic : public AudioMixer::Music {
public:
    SdlMusic(const MixerApi* mix, Mix_Music* music) : music(music), mix_(mix) {}
    ~SdlMusic() override { mix_->FreeMusic(music); }
    Mix_Music* const music;

private:
    const MixerApi* const mix_;
};

class SdlMixer : public AudioMixer {
public:
    explicit SdlMixer(std::string library) : library_(std::move(library)) {}
    ~SdlMixer() override {
        if (!open_ || leftOpen_) return;
        mix_->CloseAudio();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // SDL closes a device by stopping its thread, which first sleeps two
    // buffers' time for the device to drain (and the ALSA driver sleeps as
    // long again). With every channel and the music halted the mixer only
    // mixes silence from its own state until the process ends.
    void leaveOpenAtExit() override {
        if (!open_) return;
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        leftOpen_ = true;
    }

    Readiness readiness() override {
        if (library_ != kMixerLibrary || !g_loadingAside.load(std::memory_order_acquire)) return Readiness::Now;
        return g_loadedAside.load(std::memory_order_acquire) ? Readiness::Loaded : Readiness::Loading;
    }

    OpenResult open(const Format& format, std::string& error) override {
        const LoadedMixer& loaded = backends::loadOnce<LoadedMixer>(library_);
        if (!loaded.lib.loaded()) {
            error = loaded.lib.error();
            return OpenResult::DeviceFailed;
        }
        mix_ = &loaded.api;
        HeldStderr held;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            held.release(true);
            return OpenResult::NoDevice;
        }
        mix_->Init(MIX_INIT_OGG);
        // About 23 ms of sound per buffer, whatever the rate.
        int samples = 256;
        while (samples * 45 < format.rate) samples *= 2;
        if (mix_->OpenAudio(format.rate, MIX_DEFAULT_FORMAT, format.channels, samples) != 0) {
            error = Mix_GetError();
            mix_->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            held.release(true);
            return OpenResult::DeviceFailed;
        }
        held.release(false);
        open_ = true;
        mix_->AllocateChannels(32);
        return OpenResult::Opened;
    }

    std::unique_ptr<Sound> loadSound(const std::string& fullPath, std::string& error) override {
        Mix_Chunk* c = mix_->LoadWAV(fullPath.c_str());
        if (!c) {
            error = Mix_GetError();
            return nullptr;
        }
        return std::make_unique<SdlSound>(mix_, c);
    }

    std::unique_ptr<Music> loadMusic(const std::string& fullPath, std::string& error) override {
        Mix_Music* m = mix_->LoadMUS(fullPath.c_str());
        if (!m) {
            error = Mix_GetError();
            return nullptr;
        }
        return std::make_unique<SdlMusic>(mix_, m);
    }

    bool playMusic(Music& music, bool loop, std::string& error) override {
        if (mix_->PlayMusic(static_cast<SdlMusic&>(music).music, loop ? -1 : 1) == 0) return true;
        error = Mix_GetError();
        return false;
    }
    void haltMusic() override { mix_->HaltMusic(); }
    void pauseMusic() override { mix_->PauseMusic(); }
    void resumeMusic() override { mix_->ResumeMusic(); }
    void rewindMusic() override { mix_->RewindMusic(); }
    bool isMusicPlaying() override { return mix_->PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { mix_->VolumeMusic(toMix(volume)); }

    int channelCount() override { return mix_->AllocateChannels(-1); }
    void setChannelCount(int count) override { mix_->AllocateChannels(count); }
    int play(Sound& sound, bool loop, std::string& error) override {
        int channel = mix_->PlayChannel(-1, static_cast<SdlSound&>(sound).chunk, loop ? -1 : 0);
        if (channel < 0) error = Mix_GetError();
        return channel;
    }
    void halt(int channel) override { mix_->HaltChannel(channel); }
    // SDL_mixer marks a paused channel with SDL's clock at the pause, and a
    // mark of 0 reads as "not paused": a pause in the clock's first
    // millisecond (the device just opened, or the 32-bit clock just wrapped)
    // would be lost and the sound would play on. That millisecond is waited
    // out.
    void pause(int channel) override {
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        mix_->Pause(channel);
    }
    void resume(int channel) override { mix_->Resume(channel); }
    bool isPlaying(int channel) override { return mix_->Playing(channel) != 0; }
    void setVolume(int channel, float volume) override { mix_->Volume(channel, toMix(volume)); }
    bool isAudible(int channel) override { return mix_->Volume(channel, -1) > 0; }

private:
    const std::string library_;
    const MixerApi* mix_ = nullptr;  // from open() on
    bool open_ = false;
    bool leftOpen_ = false;
};

}  // namespace

namespace {
// The side thread loading the library (never destroyed: a thread still
// joinable when statics go would end the process).
std::thread* g_loader = nullptr;
}  // namespace

void loadMixerAside() {
    if (!g_loader) g_loadingAside.store(true, std::memory_order_release);
}

void startLoadingMixer() {
    if (g_loader) return;
    g_loadingAside.store(true, std::memory_order_release);
    g_loader = new std::thread([] {
        backends::loadOnce<LoadedMixer>(kMixerLibrary);
        g_loadedAside.store(true, std::memory_order_release);
    });
}

void finishLoadingMixer() {
    if (!g_loader) {
        // Announced, never started: the next device loads it as it opens.
        if (!g_loadedAside.load(std::memory_order_acquire)) g_loadingAside.store(false, std::memory_order_release);
        return;
    }
    g_loader->join();
    delete g_loader;
    g_loader = nullptr;
}

std::unique_ptr<AudioMixer> makeMixer(const std::string& library) { return std::make_unique<SdlMixer>(library); }

}  // namespace pel::sdl
