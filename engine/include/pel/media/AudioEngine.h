// The audio engine: one background music track and any number of effects,
// played by the platform's AudioMixer (owned by the engine, closed by end()).
//
// Paths are sound names: relative to the asset root (no resource directory),
// or absolute. The device opens on first use; on the desktop, with
// SDL_AUDIODRIVER=dummy it opens on machines without sound. When it cannot open, that is logged once
// and every call still behaves the same towards the game (ids are handed out,
// state is recorded) without making sound.
//
// Effects: playEffect() returns an id > 0, unique for the whole process and
// never reused. stopEffect() of id 0, of an unknown id or of an effect that
// has ended does nothing (in particular it never stops a later effect that
// took over the same mixer channel). A missing or unreadable file is logged,
// plays nothing and returns 0 (without a device only a missing file can be
// told apart). Without a device a looping effect counts as playing until it
// is stopped and a one-shot effect as ended at once. Volumes are 0..1; the effects volume applies
// to playing effects and to effects started later, so an effect started
// while it is 0 is inaudible.
//
// A mixer whose library loads on a side thread (AudioMixer::readiness())
// opens no device from the game's calls: until the frame after that load
// they behave as in the no-device mode, recorded (the music asked for, its
// loop, volume, pause or stop; the effects volume), and openWhenLoaded(), at
// a frame's start, opens the device and starts the music asked for last.
// Effects asked for meanwhile get an id and are dropped (they count as ended,
// looping ones too).
//
// Tests cannot hear: debugState() reports what is playing.
//
// Game-thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pel/media/AudioMixer.h"

namespace pel {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops everything, frees every sound and closes the device.
    static void end();
    // For a process about to exit: stops everything and frees every sound as
    // end() does, but leaves the device to close with the process. Closing it
    // waits for the device's thread to play out its buffers (two or three,
    // some 60 ms) for sound nobody will hear. The device stays taken until
    // the process ends.
    static void endAtExit();
    // The director calls it at every frame's start: opens the device of a
    // mixer that has loaded aside (see above) and catches up with what the
    // game asked for meanwhile. Does nothing once the device was tried.
    static void openWhenLoaded();

    // The format the device opens in (before the first sound or music;
    // logged and ignored afterwards). Sounds in this format load without
    // conversion.
    void setDeviceFormat(const AudioMixer::Format& format);

    // Music.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Music started and neither paused nor stopped (nor ended, for one-shot).
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Effects.
    unsigned int playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned int id);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // True when a real (or dummy) device is open; false in the no-op mode
    // and while the mixer loads aside.
    bool hasDevice();

    struct EffectInfo {
        unsigned int id;
        std::string path;  // as given to playEffect
        bool loop;
        bool paused;
        bool audible;  // the effect's channel volume is above 0
        int channel;   // mixer channel; -1 without a device
    };
    struct DebugState {
        bool device = false;
        std::string musicPath;  // the last music started ("" after a stop)
        bool musicLoop = false;
        bool musicPlaying = false;
        bool musicPaused = false;
        float musicVolume = 1;
        float effectsVolume = 1;
        std::vector<EffectInfo> effects;  // playing (or paused) effects, by id
        size_t cachedEffects = 0;
        unsigned int lastEffectId = 0;
        // How often each path was started, ended effects included: a short
        // one-shot effect may be over before anyone looks at `effects`.
        std::map<std::string, unsigned> effectStarts;
    };
    DebugState debugState();

private:
    AudioEngine();
    ~AudioEngine();
    bool open();
    // The device to play on now: false without one, and while the mixer's
    // library loads aside (the game's calls are then only recorded).
    bool ready();
    // After a late open: plays the music recorded meanwhile.
    void catchUp();
    // Replaces the loaded music with this file's; false (logged, the old
    // music kept) when it does not load.
    bool loadMusic(const std::string& full);
    AudioMixer::Sound* chunkFor(const std::string& path);
    void refresh();  // forgets effects that have ended

    struct Effect {
        std::string path;
        std::string fullPath;
        int channel;  // -1 in the no-op mode
        bool loop;
        bool paused;
    };
    void setPaused(Effect& e, bool paused);

    // Declared first: the mixer outlives every sound loaded through it.
    std::unique_ptr<AudioMixer> mixer_;
    bool triedOpen_ = false;
    bool device_ = false;
    AudioMixer::Format format_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<unsigned int, Effect> effects_;
    std::map<std::string, unsigned> effectStarts_;  // for debugState()
    std::map<int, unsigned int> channelOwner_;  // channel -> id of the effect started on it last
    std::map<std::string, std::unique_ptr<AudioMixer::Sound>> chunks_;  // by full path

    std::unique_ptr<AudioMixer::Music> music_;
    std::string musicPath_;
    std::string musicFullPath_;
    bool musicLoop_ = false;
    bool musicStarted_ = false;  // no-op mode: the recorded state
    bool musicPaused_ = false;
};

}  // namespace pel
