// Shared helpers of the services tests: per-test temporary directories and
// small file helpers.
#pragma once

#include <string>

#include "TempDir.h"

namespace svctest {

using testsupport::TempDir;

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);  // "" when missing
bool exists(const std::string& path);
void makeDirs(const std::string& path);

// A PCM WAV file of `ms` milliseconds of silence (mono, 16 bit, 22050 Hz).
void writeSilentWav(const std::string& path, int ms);

}  // namespace svctest
