#include "ViralX.h"

#include "LeavingJNI.h"

void ViralX::viralShare(const char* title, const char* message, const char* pictureName) { viralShareJNI(title, message, pictureName); }

void ViralX::viralNewsletter() { viralNewsletterJNI(); }
