#include "SoundManager.h"

#include <string>

#include "pel/base/Containers.h"
#include "pel/media/AudioEngine.h"

SoundManager* SoundManager::m_mySingleton = nullptr;

namespace {
pel::AudioEngine* audio() { return pel::AudioEngine::getInstance(); }
}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    if (!m_mySingleton) {
        m_mySingleton = new SoundManager();  // lives for the whole process
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void SoundManager::playBackgroundMusic(const char* path) {
    audio()->pauseBackgroundMusic();
    audio()->playBackgroundMusic(path ? path : "", true);
    audio()->resumeBackgroundMusic();
}

void SoundManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }
void SoundManager::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }

void SoundManager::soundsOff() {
    audio()->setBackgroundMusicVolume(0);
    audio()->setEffectsVolume(0);
}

void SoundManager::soundsOn() {
    audio()->setBackgroundMusicVolume(1.0f);
    audio()->setEffectsVolume(1.0f);
}

void SoundManager::playButtonClick() { audio()->playEffect("Sounds/click.wav"); }
void SoundManager::playCameraShutterSound() { audio()->playEffect("Sounds/camera_shutter.wav"); }
void SoundManager::play_celebration() { audio()->playEffect("Sounds/celebration.wav"); }
void SoundManager::playSparkleSound() { audio()->playEffect("Sounds/sparkle_short.wav"); }
void SoundManager::playSewingMachine_Effect() { audio()->playEffect("Sounds/sewing_machine.wav"); }
void SoundManager::playWrongAnswer() { audio()->playEffect("Sounds/gate_wrong.wav"); }

void SoundManager::playWaterSprayEffect() { sprayEffectId = audio()->playEffect("Sounds/Spray.wav", true); }
void SoundManager::playIronSteam_Effect() { ironSteamEffectId = audio()->playEffect("Sounds/iron_steam.wav", true); }
void SoundManager::playSissorEffect() { scissorEffectId = audio()->playEffect("Sounds/Sissor.wav", true); }

void SoundManager::stopWaterSprayEffect() { audio()->stopEffect(sprayEffectId); }
void SoundManager::stopIronSteam_Effect() { audio()->stopEffect(ironSteamEffectId); }
void SoundManager::stopSissorEffect() { audio()->stopEffect(scissorEffectId); }
void SoundManager::stopAllSoundsEffects() { audio()->stopAllEffects(); }

void SoundManager::playVoice(const char* path) {
    audio()->stopAllEffects();
    audio()->playEffect(path);
}

void SoundManager::playVoiceTitle() { playVoice("Sounds/voices/title.wav"); }
void SoundManager::playVoiceCharacter() { playVoice("Sounds/voices/which_character.wav"); }
void SoundManager::playVoiceChooseColor() { playVoice("Sounds/voices/choose_color.wav"); }
void SoundManager::playVoiceMarkOutline() { playVoice("Sounds/voices/mark_outline.wav"); }
void SoundManager::playVoiceStartCuttin() { playVoice("Sounds/voices/start_cutting.wav"); }
void SoundManager::playVoiceChooseThread() { playVoice("Sounds/voices/choose_thread.wav"); }
void SoundManager::playVoiceLetsDecorate() { playVoice("Sounds/voices/lets_decorate.wav"); }
void SoundManager::playVoiceJewellery() { playVoice("Sounds/voices/where_jewellery.wav"); }
