// Saves the current frame into the device's gallery.
#pragma once

class ScreenshotX {
public:
    // Only the name reaches Java; width and height are the caller's and unused.
    static void saveScreenshotToGallery(const char* name, int width, int height);
};
