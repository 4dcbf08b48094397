// Game services: static methods of the Java game-services class.
#include "BridgesJNI.h"

#include <string>

#include "BridgeCall.h"

namespace {
const char* const kGameCenter = "com/android/googleplayservices/GameCenter";

// One process-lifetime buffer per text operation: " " first, then the Java
// answer when there is one.
const char* fetchText(std::string& buffer, const char* method) {
    buffer = " ";
    if (auto text = bridge::callString(kGameCenter, method, "()Ljava/lang/String;")) buffer = *text;
    return buffer.c_str();
}
}  // namespace

extern "C" {

void loginJni(void) {
    bridge::callVoid(kGameCenter, "login", "()V");
}

void signInJni(void) {
    bridge::callVoid(kGameCenter, "signIn", "()V");
}

void signOutJni(void) {
    bridge::callVoid(kGameCenter, "signOut", "()V");
}

bool isSignedInJni(void) {
    return bridge::callBool(kGameCenter, "isSignedIn", "()Z");
}

bool showAchievementsJni(void) {
    return bridge::callBool(kGameCenter, "showAchievements", "()Z");
}

bool showScoresJni(void) {
    return bridge::callBool(kGameCenter, "showScores", "()Z");
}

void postAchievementJni(const char* achievementId, int value) {
    bridge::callVoid(kGameCenter, "postAchievement", "(Ljava/lang/String;I)V", achievementId, static_cast<jint>(value));
}

void postScoreJni(const char* leaderboardId, int score) {
    bridge::callVoid(kGameCenter, "postScore", "(Ljava/lang/String;I)V", leaderboardId, static_cast<jint>(score));
}

void clearAllAchievementsJni(void) {
    bridge::callVoid(kGameCenter, "clearAllAchievements", "()V");
}

void clearAllScoresJni(void) {
    bridge::callVoid(kGameCenter, "clearAllScores", "()V");
}

bool isGameApplicationInstalledJNI(const char* packageName) {
    return bridge::callBool(kGameCenter, "isApplicationInstalled", "(Ljava/lang/String;)Z", packageName);
}

const char* getUserEmailAddressJni(void) {
    static std::string* buffer = new std::string(" ");
    return fetchText(*buffer, "getUserEmailAddress");
}

const char* getUserGPTokenJni(void) {
    static std::string* buffer = new std::string(" ");
    return fetchText(*buffer, "getUserGPAuthToken");
}

}  // extern "C"
