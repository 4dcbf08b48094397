// The desktop host's command line.
//
// Values may follow their flag as the next argument ("--frame 768x1024") or
// after '=' ("--frame=768x1024"). Flags the host does not know are left to
// the Java side (it reads the same command line) and ignored here; a bad value
// is reported in `errors` and the default is kept.
#pragma once

#include <string>
#include <vector>

namespace pel::host {

struct Options {
    int frameWidth = 768, frameHeight = 1024;  // the frame in pixels
    bool headless = false;
    long frames = -1;         // stop after this many frames; -1: no limit (headless: 600)
    std::string shotsDir;     // PNG at every scene change and at the last frame
    std::string scriptFile;   // input script to play
    std::string recordFile;   // input script to write (windowed sessions)
    std::string dataDir;      // writable path
    bool noJava = false;      // the launcher starts the plain native host
    bool houseBanner = false, houseInterstitial = false;
    bool unpaced = false;     // run frames back to back instead of 60 per second
    bool help = false;

    // The frame limit in effect: `frames`, else 600 in headless runs, else none (-1).
    long frameLimit() const { return frames >= 0 ? frames : (headless ? 600 : -1); }
};

struct ParseResult {
    Options options;
    std::vector<std::string> errors;  // one line per bad value or missing value
};

ParseResult parseOptions(const std::vector<std::string>& args);

// "768x1024" -> 768, 1024; false for anything else (sizes 1..16384).
bool parseFrameSize(const std::string& text, int& width, int& height);

// The text --help prints.
const char* helpText();

}  // namespace pel::host
