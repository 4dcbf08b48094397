#include "GoogleAnalyticsX.h"

#include "BridgesJNI.h"

void GoogleAnalyticsX::GA_initServices(const char* trackingId) { GA_initServicesJNI(trackingId); }

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screenName) { GA_sendScreenMeasurementJNI(screenName); }

void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label) { GA_sendEventJNI(category, action, label); }
