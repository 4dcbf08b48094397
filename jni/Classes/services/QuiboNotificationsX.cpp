#include "QuiboNotificationsX.h"

#include "BridgesJNI.h"

void QuiboNotificationsX::QN_setupLocalNotifications(const char* title, const char* message, int value) { QN_setupLocalNotificationsJNI(title, message, value); }
