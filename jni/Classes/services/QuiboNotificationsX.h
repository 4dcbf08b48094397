// Local notifications scheduled by the Java side.
#pragma once

class QuiboNotificationsX {
public:
    static void QN_setupLocalNotifications(const char* title, const char* message, int value);
};
