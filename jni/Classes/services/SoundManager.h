// Every sound of the game by its own operation, so scenes never name files.
// Muting is done by volume (the game manager's isSoundOff holds the state).
#pragma once

#include "pel/base/Ref.h"

class SoundManager : public pel::Ref {
public:
    static SoundManager* sharedSoundManager();
    bool init() { return true; }

    // Music.
    void playBackgroundMusic(const char* path);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void soundsOff();
    void soundsOn();

    // Effects, played once.
    void playButtonClick();
    void playCameraShutterSound();
    void play_celebration();
    void playSparkleSound();
    void playSewingMachine_Effect();
    void playWrongAnswer();  // the parental gate's "that was not right"
    // Looping tool sounds (ids kept for their stop operations).
    void playWaterSprayEffect();
    void playIronSteam_Effect();
    void playSissorEffect();
    void stopWaterSprayEffect();
    void stopIronSteam_Effect();
    void stopSissorEffect();
    void stopAllSoundsEffects();

    // Spoken prompts: each stops every playing effect first.
    void playVoiceTitle();
    void playVoiceCharacter();
    void playVoiceChooseColor();
    void playVoiceMarkOutline();
    void playVoiceStartCuttin();
    void playVoiceChooseThread();
    void playVoiceLetsDecorate();
    void playVoiceJewellery();

    unsigned sprayEffectId = 0;
    unsigned ironSteamEffectId = 0;
    unsigned scissorEffectId = 0;

private:
    SoundManager() = default;
    void playVoice(const char* path);
    static SoundManager* m_mySingleton;
};
