#include "pel/media/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace pel {

namespace {

AudioEngine* g_instance = nullptr;
// Ids stay unique across end()/getInstance() rounds.
unsigned int g_lastEffectId = 0;
bool g_loggedNoDevice = false;

int toMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_instance) g_instance = new AudioEngine();
    return g_instance;
}

void AudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (music_) Mix_FreeMusic(music_);
    for (auto& kv : chunks_) Mix_FreeChunk(kv.second);
    chunks_.clear();
    if (device_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioEngine::open() {
    if (triedOpen_) return device_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!g_loggedNoDevice) log("audio: no audio device (%s); sounds are silent", SDL_GetError());
        g_loggedNoDevice = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!g_loggedNoDevice) log("audio: can not open the audio device (%s); sounds are silent", Mix_GetError());
        g_loggedNoDevice = true;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = true;
    Mix_AllocateChannels(32);
    Mix_Volume(-1, toMix(effectsVolume_));
    Mix_VolumeMusic(toMix(musicVolume_));
    return true;
}

bool AudioEngine::hasDevice() { return open(); }

// ---- music ----------------------------------------------------------------

bool AudioEngine::loadMusic(const std::string& full) {
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) {
        log("audio: can not load music %s: %s", full.c_str(), Mix_GetError());
        return false;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    musicFullPath_ = full;
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!open()) return;
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty() || full == musicFullPath_) return;
    if (!loadMusic(full)) return;
    musicStarted_ = false;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty()) return;  // logged; the current music goes on
    if (open()) {
        if (full != musicFullPath_ || !music_) {
            if (!loadMusic(full)) return;
        }
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("audio: can not play music %s: %s", full.c_str(), Mix_GetError());
        Mix_VolumeMusic(toMix(musicVolume_));
    }
    musicFullPath_ = full;
    musicPath_ = path;
    musicLoop_ = loop;
    musicStarted_ = true;
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (device_) Mix_HaltMusic();
    musicStarted_ = false;
    musicPaused_ = false;
    musicPath_.clear();
    if (releaseData) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFullPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (device_) Mix_PauseMusic();
    if (musicStarted_) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (device_) Mix_ResumeMusic();
    musicPaused_ = false;
}

void AudioEngine::rewindBackgroundMusic() {
    if (device_ && music_) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    if (!musicStarted_ || musicPaused_) return false;
    if (device_) return Mix_PlayingMusic() != 0;
    return true;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) Mix_VolumeMusic(toMix(musicVolume_));
}

// ---- effects --------------------------------------------------------------

Mix_Chunk* AudioEngine::chunkFor(const std::string& full) {
    auto it = chunks_.find(full);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        log("audio: can not load effect %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[full] = c;
    return c;
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty() || !open()) return;
    chunkFor(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    auto it = chunks_.find(full);
    if (it == chunks_.end()) return;
    for (auto e = effects_.begin(); e != effects_.end();) {
        if (e->second.fullPath == full) {
            if (e->second.channel >= 0 && channelOwner_[e->second.channel] == e->first) Mix_HaltChannel(e->second.channel);
            e = effects_.erase(e);
        } else {
            ++e;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty()) return 0;  // logged
    refresh();
    int channel = -1;
    if (open()) {
        Mix_Chunk* chunk = chunkFor(full);
        if (!chunk) return 0;
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel busy: make room and try once more.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
            Mix_Volume(-1, toMix(effectsVolume_));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            log("audio: can not play %s: %s", full.c_str(), Mix_GetError());
            return ++g_lastEffectId;  // an id the game may stop; nothing plays
        }
        Mix_Volume(channel, toMix(effectsVolume_));
    }
    unsigned int id = ++g_lastEffectId;
    if (channel >= 0) {
        channelOwner_[channel] = id;
        effects_[id] = Effect{path, full, channel, loop, false};
    } else if (loop) {
        // No device: a looping effect is remembered until stopped; a one-shot
        // one counts as ended at once.
        effects_[id] = Effect{path, full, -1, loop, false};
    }
    return id;
}

void AudioEngine::refresh() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        const Effect& e = it->second;
        bool alive = e.channel < 0 ||
                     (device_ && channelOwner_[e.channel] == it->first && Mix_Playing(e.channel) != 0);
        it = alive ? std::next(it) : effects_.erase(it);
    }
}

void AudioEngine::stopEffect(unsigned int id) {
    if (id == 0) return;
    refresh();
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    effects_.erase(it);
}

void AudioEngine::setPaused(Effect& e, bool paused) {
    if (e.channel >= 0) {
        if (paused) Mix_Pause(e.channel);
        else Mix_Resume(e.channel);
    }
    e.paused = paused;
}

void AudioEngine::pauseEffect(unsigned int id) {
    refresh();
    auto it = effects_.find(id);
    if (it != effects_.end()) setPaused(it->second, true);
}

void AudioEngine::resumeEffect(unsigned int id) {
    refresh();
    auto it = effects_.find(id);
    if (it != effects_.end()) setPaused(it->second, false);
}

void AudioEngine::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
    effects_.clear();
}

// One refresh, then a plain walk: the per-effect calls refresh (and may
// erase) as they go, which must not happen under this loop.
void AudioEngine::pauseAllEffects() {
    refresh();
    for (auto& kv : effects_) setPaused(kv.second, true);
}

void AudioEngine::resumeAllEffects() {
    refresh();
    for (auto& kv : effects_) setPaused(kv.second, false);
}

bool AudioEngine::isEffectPlaying(unsigned int id) {
    refresh();
    return effects_.count(id) != 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) Mix_Volume(-1, toMix(effectsVolume_));
}

AudioEngine::DebugState AudioEngine::debugState() {
    refresh();
    DebugState s;
    s.device = device_;
    s.musicPath = musicPath_;
    s.musicLoop = musicLoop_;
    s.musicPaused = musicPaused_;
    s.musicPlaying = isBackgroundMusicPlaying();
    s.musicVolume = musicVolume_;
    s.effectsVolume = effectsVolume_;
    s.cachedEffects = chunks_.size();
    s.lastEffectId = g_lastEffectId;
    for (auto& kv : effects_) {
        const Effect& e = kv.second;
        bool audible = e.channel >= 0 ? Mix_Volume(e.channel, -1) > 0 : effectsVolume_ > 0;
        s.effects.push_back(EffectInfo{kv.first, e.path, e.loop, e.paused, audible, e.channel});
    }
    return s;
}

}  // namespace pel
