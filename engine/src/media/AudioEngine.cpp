#include "pel/media/AudioEngine.h"

#include <algorithm>

#include "pel/base/Log.h"
#include "pel/platform/Backends.h"
#include "pel/services/FileUtils.h"

namespace pel {

namespace {

AudioEngine* g_instance = nullptr;
// Ids stay unique across end()/getInstance() rounds.
unsigned int g_lastEffectId = 0;
bool g_loggedNoDevice = false;

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_instance) g_instance = new AudioEngine();
    return g_instance;
}

void AudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

void AudioEngine::endAtExit() {
    if (g_instance && g_instance->mixer_) g_instance->mixer_->leaveOpenAtExit();
    end();
}

void AudioEngine::openWhenLoaded() {
    AudioEngine* a = g_instance;
    if (!a || a->triedOpen_ || !a->mixer_ || a->mixer_->readiness() != AudioMixer::Readiness::Loaded) return;
    if (a->open()) a->catchUp();
}

AudioEngine::AudioEngine() : mixer_(backends::makeAudio()) {}

// The sounds go before the mixer (declared first, destroyed last), which
// closes the device.
AudioEngine::~AudioEngine() {
    if (device_) {
        mixer_->halt(-1);
        mixer_->haltMusic();
    }
    music_.reset();
    chunks_.clear();
}

void AudioEngine::setDeviceFormat(const AudioMixer::Format& format) {
    if (triedOpen_) {
        log("audio: the device is open already; its format stays");
        return;
    }
    if (format.rate < 8000 || format.rate > 192000 || format.channels < 1 || format.channels > 2) {
        log("audio: no device format of %d Hz, %d channels; keeping %d Hz, %d channels", format.rate,
            format.channels, format_.rate, format_.channels);
        return;
    }
    format_ = format;
}

bool AudioEngine::open() {
    if (triedOpen_) return device_;
    triedOpen_ = true;
    std::string error = "no audio output on this platform";
    AudioMixer::OpenResult result = mixer_ ? mixer_->open(format_, error) : AudioMixer::OpenResult::NoDevice;
    if (result != AudioMixer::OpenResult::Opened) {
        if (!g_loggedNoDevice) {
            if (result == AudioMixer::OpenResult::NoDevice)
                log("audio: no audio device (%s); sounds are silent", error.c_str());
            else
                log("audio: can not open the audio device (%s); sounds are silent", error.c_str());
        }
        g_loggedNoDevice = true;
        return false;
    }
    device_ = true;
    mixer_->setVolume(-1, effectsVolume_);
    mixer_->setMusicVolume(musicVolume_);
    return true;
}

bool AudioEngine::ready() {
    if (!triedOpen_ && mixer_ && mixer_->readiness() != AudioMixer::Readiness::Now) return false;
    return open();
}

void AudioEngine::catchUp() {
    if (!musicStarted_ || musicFullPath_.empty()) return;
    std::string error;
    if (!loadMusic(musicFullPath_)) {
        musicStarted_ = musicPaused_ = false;
        musicPath_.clear();
        return;
    }
    if (!mixer_->playMusic(*music_, musicLoop_, error)) {
        log("audio: can not play music %s: %s", musicFullPath_.c_str(), error.c_str());
        return;
    }
    mixer_->setMusicVolume(musicVolume_);
    if (musicPaused_) mixer_->pauseMusic();
}

bool AudioEngine::hasDevice() { return ready(); }

// ---- music ----------------------------------------------------------------

bool AudioEngine::loadMusic(const std::string& full) {
    std::string error;
    std::unique_ptr<AudioMixer::Music> m = mixer_->loadMusic(full, error);
    if (!m) {
        log("audio: can not load music %s: %s", full.c_str(), error.c_str());
        return false;
    }
    mixer_->haltMusic();
    music_ = std::move(m);
    musicFullPath_ = full;
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!ready()) return;
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty() || full == musicFullPath_) return;
    if (!loadMusic(full)) return;
    musicStarted_ = false;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty()) return;  // logged; the current music goes on
    if (ready()) {
        if (full != musicFullPath_ || !music_) {
            if (!loadMusic(full)) return;
        }
        std::string error;
        if (!mixer_->playMusic(*music_, loop, error))
            log("audio: can not play music %s: %s", full.c_str(), error.c_str());
        mixer_->setMusicVolume(musicVolume_);
    }
    musicFullPath_ = full;
    musicPath_ = path;
    musicLoop_ = loop;
    musicStarted_ = true;
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (device_) mixer_->haltMusic();
    musicStarted_ = false;
    musicPaused_ = false;
    musicPath_.clear();
    if (releaseData) {
        music_.reset();
        musicFullPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (device_) mixer_->pauseMusic();
    if (musicStarted_) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (device_) mixer_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::rewindBackgroundMusic() {
    if (device_ && music_) mixer_->rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    if (!musicStarted_ || musicPaused_) return false;
    if (device_) return mixer_->isMusicPlaying();
    return true;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) mixer_->setMusicVolume(musicVolume_);
}

// ---- effects --------------------------------------------------------------

AudioMixer::Sound* AudioEngine::chunkFor(const std::string& full) {
    auto it = chunks_.find(full);
    if (it != chunks_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<AudioMixer::Sound> c = mixer_->loadSound(full, error);
    if (!c) {
        log("audio: can not load effect %s: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    return (chunks_[full] = std::move(c)).get();
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty() || !ready()) return;
    chunkFor(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    auto it = chunks_.find(full);
    if (it == chunks_.end()) return;
    for (auto e = effects_.begin(); e != effects_.end();) {
        if (e->second.fullPath == full) {
            if (e->second.channel >= 0 && channelOwner_[e->second.channel] == e->first) mixer_->halt(e->second.channel);
            e = effects_.erase(e);
        } else {
            ++e;
        }
    }
    chunks_.erase(it);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
    std::string full = FileUtils::getInstance()->fullPathForSound(path);
    if (full.empty()) return 0;  // logged
    refresh();
    // Asked for before a device that opens later: dropped.
    if (!triedOpen_ && mixer_ && mixer_->readiness() != AudioMixer::Readiness::Now) return ++g_lastEffectId;
    int channel = -1;
    if (open()) {
        AudioMixer::Sound* chunk = chunkFor(full);
        if (!chunk) return 0;
        std::string error;
        channel = mixer_->play(*chunk, loop, error);
        if (channel < 0) {
            // Every channel busy: make room and try once more.
            mixer_->setChannelCount(mixer_->channelCount() * 2);
            mixer_->setVolume(-1, effectsVolume_);
            channel = mixer_->play(*chunk, loop, error);
        }
        if (channel < 0) {
            log("audio: can not play %s: %s", full.c_str(), error.c_str());
            return ++g_lastEffectId;  // an id the game may stop; nothing plays
        }
        mixer_->setVolume(channel, effectsVolume_);
    }
    unsigned int id = ++g_lastEffectId;
    ++effectStarts_[path];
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
                     (device_ && channelOwner_[e.channel] == it->first && mixer_->isPlaying(e.channel));
        it = alive ? std::next(it) : effects_.erase(it);
    }
}

void AudioEngine::stopEffect(unsigned int id) {
    if (id == 0) return;
    refresh();
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    if (it->second.channel >= 0) mixer_->halt(it->second.channel);
    effects_.erase(it);
}

void AudioEngine::setPaused(Effect& e, bool paused) {
    if (e.channel >= 0) {
        if (paused) mixer_->pause(e.channel);
        else mixer_->resume(e.channel);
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
    if (device_) mixer_->halt(-1);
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
    if (device_) mixer_->setVolume(-1, effectsVolume_);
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
    s.effectStarts = effectStarts_;
    for (auto& kv : effects_) {
        const Effect& e = kv.second;
        bool audible = e.channel >= 0 ? mixer_->isAudible(e.channel) : effectsVolume_ > 0;
        s.effects.push_back(EffectInfo{kv.first, e.path, e.loop, e.paused, audible, e.channel});
    }
    return s;
}

}  // namespace pel
