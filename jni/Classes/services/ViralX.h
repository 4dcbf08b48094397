// Sharing through the Java side.
#pragma once

class ViralX {
public:
    static void viralShare(const char* title, const char* message, const char* pictureName);
    static void viralNewsletter();
};
