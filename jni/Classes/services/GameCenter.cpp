#include "GameCenter.h"

#include "BridgesJNI.h"
#include "GameManager.h"

void GameCenter::login() { loginJni(); }

void GameCenter::signIn() { signInJni(); }

void GameCenter::signOut() { signOutJni(); }

bool GameCenter::isSignedIn() {
    if (GameManager::sharedGameManager()->gameServicesDisabled) return false;
    return isSignedInJni();
}

const char* GameCenter::getUserEmailAddress() { return getUserEmailAddressJni(); }

const char* GameCenter::getUserGPAuthToken() { return getUserGPTokenJni(); }

bool GameCenter::showAchievements() { return showAchievementsJni(); }

bool GameCenter::showScores() { return showScoresJni(); }

void GameCenter::postAchievement(const char* achievementId, int value) { postAchievementJni(achievementId, value); }

void GameCenter::postScore(const char* leaderboardId, int score) { postScoreJni(leaderboardId, score); }

void GameCenter::clearAllAchievements() { clearAllAchievementsJni(); }

void GameCenter::clearAllScores() { clearAllScoresJni(); }

bool GameCenter::isGameInstalled(const char* packageName) { return isGameApplicationInstalledJNI(packageName); }
