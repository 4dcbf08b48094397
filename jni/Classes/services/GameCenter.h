// Game services (sign-in, achievements, scores) on the Java side.
#pragma once

class GameCenter {
public:
    static void login();
    static void signIn();
    static void signOut();
    // False without asking Java while GameManager::gameServicesDisabled is set.
    static bool isSignedIn();
    // Both texts live in process-lifetime buffers, valid until the next call of
    // the same operation; " " when Java answers null or is unreachable.
    static const char* getUserEmailAddress();
    static const char* getUserGPAuthToken();
    static bool showAchievements();
    static bool showScores();
    static void postAchievement(const char* achievementId, int value);
    static void postScore(const char* leaderboardId, int score);
    static void clearAllAchievements();
    static void clearAllScores();
    static bool isGameInstalled(const char* packageName);
};
