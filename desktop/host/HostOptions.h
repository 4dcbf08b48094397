// The desktop host's command line.
//
// Values may follow their flag as the next argument ("--frame 768x1024") or
// after '=' ("--frame=768x1024"). The Java side reads the same command line:
// its flags (kJavaSideFlags) are known here and left to it. Anything else -
// an unknown or misspelt flag, a stray word, a bad or missing value - is
// reported in `errors`, and the host refuses to start with the usage line.
#pragma once

#include <string>
#include <vector>

#include "pel/scene/Frame.h"

namespace pel::host {

struct Options {
    int frameWidth = static_cast<int>(kDefaultFrameSize.width);  // the frame in pixels
    int frameHeight = static_cast<int>(kDefaultFrameSize.height);
    bool frameGiven = false;                   // --frame was on the command line
    bool headless = false;
    long frames = -1;         // stop after this many frames; -1: no limit (headless: 600)
    std::string shotsDir;     // PNG at every scene change and at the last frame
    std::string layoutReport; // a JSON line per screenshot: the frame's touch targets and texts
    std::string scriptFile;   // input script to play
    std::string recordFile;   // input script to write (windowed sessions)
    std::string dataDir;      // writable path
    std::string configServer; // development configuration server (http/https, no trailing '/')
    bool noJava = false;      // the launcher starts the plain native host
    bool houseBanner = false, houseInterstitial = false;
    bool unpaced = false;     // run frames back to back instead of 60 per second
    int autoplayRounds = 0;   // --autoplay [ROUNDS]: a program plays this many rounds
    bool help = false;

    // The frame limit in effect: `frames`, else 600 in headless runs that no
    // program plays, else none (-1).
    long frameLimit() const { return frames >= 0 ? frames : (headless && autoplayRounds == 0 ? 600 : -1); }
};

struct ParseResult {
    Options options;
    std::vector<std::string> errors;  // one line per bad value or missing value
};

ParseResult parseOptions(const std::vector<std::string>& args);

// Frame sides the host accepts, in pixels.
constexpr int kMinFrameSide = 64, kMaxFrameSide = 4096;

// "768x1024" -> 768, 1024; false for anything else (sides kMinFrameSide to
// kMaxFrameSide).
bool parseFrameSize(const std::string& text, int& width, int& height);

// The text --help prints; its first line is the usage line.
const char* helpText();
// The line printed with the errors of a refused command line.
std::string usageLine();

}  // namespace pel::host
