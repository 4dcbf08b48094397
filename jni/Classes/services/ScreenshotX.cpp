#include "ScreenshotX.h"

#include "BridgesJNI.h"

void ScreenshotX::saveScreenshotToGallery(const char* name, int /*width*/, int /*height*/) { saveScreenshotToGalleryJNI(name); }
