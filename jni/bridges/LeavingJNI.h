// The bridge calls that take the user out of the app: a web or store
// address, the store's rating page, a share, the newsletter sign-up, a
// Facebook post. In the game only the link-out gate (LinkOut) reaches them,
// after a grown-up's right answer, through the bridge classes RateX, ViralX
// and FacebookX and its own address opener; nothing else includes this file.
// The calls behave as those of BridgesJNI.h.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// --- com/rezarider/AdNetworks/AdsHandler
void rateAppJNI(const char* text);
void autoRateAppJNI(const char* text);
void viralShareJNI(const char* title, const char* message, const char* pictureName);
void viralNewsletterJNI(void);
void FB_postStoryjni(const char* text);

// --- org/pelmora/engine/PelActivity
// Opens a web or store address: static "openURL" (Ljava/lang/String;)V.
void openURLJNI(const char* url);

#ifdef __cplusplus
}
#endif
