// Keeps the configuration server's last answer in "ads.data" in the writable
// directory; before any answer exists the bundled "SampleJson.txt" stands in.
#pragma once

#include <string>

class FileOperation {
public:
    // Replaces "ads.data" atomically: a crash mid-write leaves the old file.
    static void saveToFile(const std::string& text);
    static std::string readFile();
    static std::string cachePath();
};
