#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace pel::host {

namespace {

bool parseCount(const std::string& text, long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSide(const std::string& text, int& out) {
    long v = 0;
    if (!parseCount(text, v) || v < kMinFrameSide || v > kMaxFrameSide) return false;
    out = int(v);
    return true;
}

// Flags of the desktop Java side (org.pelmora.engine.PelConfig and the ad
// simulation); each takes a value, in either form, and the host only lets
// them by. PelConfig.VALUE_FLAGS lists these and the host's value flags alike.
const char* const kJavaSideFlags[] = {"--ad-fill", "--ad-delay-ms", "--ad-placement", "--gallery",
                                      "--opener",  "--store-url",   "--library"};

bool isJavaSideFlag(const std::string& flag) {
    for (const char* f : kJavaSideFlags)
        if (flag == f) return true;
    return false;
}

}  // namespace

bool parseFrameSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    static const char* const kValueFlags[] = {"--frame", "--frames", "--shots", "--script",
                                              "--record", "--data-dir", "--config-server",
                                              "--layout-report"};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool hasValue = false;
        size_t eq = flag.find('=');
        if (flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasValue = true;
        }
        bool wantsValue = isJavaSideFlag(flag);
        for (const char* f : kValueFlags) wantsValue = wantsValue || flag == f;
        if (wantsValue && !hasValue) {
            if (i + 1 >= args.size()) {
                r.errors.push_back(flag + " needs a value");
                continue;
            }
            value = args[++i];
        }

        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--no-java") {
            o.noJava = true;
        } else if (flag == "--house-banner") {
            o.houseBanner = true;
        } else if (flag == "--house-interstitial") {
            o.houseInterstitial = true;
        } else if (flag == "--unpaced") {
            o.unpaced = true;
        } else if (flag == "--autoplay") {
            // The round count is optional: "--autoplay", "--autoplay 3", "--autoplay=3".
            long n = 1;
            if (!hasValue && i + 1 < args.size() && parseCount(args[i + 1], n)) {
                value = args[++i];
                hasValue = true;
            }
            if (hasValue && (!parseCount(value, n) || n < 1 || n > 1000))
                r.errors.push_back("--autoplay wants a round count from 1 to 1000, not \"" + value + "\"");
            else
                o.autoplayRounds = int(n);
        } else if (flag == "--frame") {
            if (parseFrameSize(value, o.frameWidth, o.frameHeight))
                o.frameGiven = true;
            else
                r.errors.push_back("--frame wants WIDTHxHEIGHT, each side from " + std::to_string(kMinFrameSide) +
                                   " to " + std::to_string(kMaxFrameSide) + ", not \"" + value + "\"");
        } else if (flag == "--frames") {
            long n = 0;
            if (parseCount(value, n)) o.frames = n;
            else r.errors.push_back("--frames wants a count from 0, not \"" + value + "\"");
        } else if (flag == "--shots") {
            o.shotsDir = value;
        } else if (flag == "--layout-report") {
            o.layoutReport = value;
        } else if (flag == "--script") {
            o.scriptFile = value;
        } else if (flag == "--record") {
            o.recordFile = value;
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--config-server") {
            if (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0) {
                while (value.size() > 8 && value.back() == '/') value.pop_back();
                o.configServer = value;
            } else {
                r.errors.push_back("--config-server wants an http:// or https:// address, not \"" + value + "\"");
            }
        } else if (isJavaSideFlag(flag)) {
            // read by the Java side
        } else if (flag.rfind("-", 0) == 0) {
            r.errors.push_back("unknown option \"" + args[i] + "\"");
        } else {
            r.errors.push_back("unexpected argument \"" + args[i] + "\"");
        }
    }
    return r;
}

std::string usageLine() { return "Usage: pelmora [options]   (pelmora --help lists them)"; }

const char* helpText() {
    return R"(Usage: pelmora [options]

Starts Pelmora on the desktop: the Java side loads the game library as the
Android app does, then the host opens the window and runs 60 frames a second.
The mouse is the finger (left button); Esc or Backspace is the back key, F1
the menu key; minimising or leaving the window pauses the game. Message boxes
pop up as real dialogs only in a window without --script or --frames (they
wait for a click); otherwise they are only logged.

Options:
  --frame WxH        frame size in pixels (default 768x1024, or the size a
                     --script was recorded at; sides 64 to 4096); a window
                     larger than the screen is shrunk, the game still sees WxH
  --headless         no window: draw into an offscreen surface, no sound
                     device (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy)
  --frames N         stop after N frames (headless default: 600)
  --shots DIR        write DIR/frame-NNNNNN.png at every scene change and at
                     the last frame (NNNNNN = frame number, from 1)
  --layout-report FILE
                     at every screenshot of --shots and --autoplay, write
                     one JSON line to FILE: {"frame": N, "scene": "...",
                     "size": [W, H], "targets": [{"name": "...", "rect":
                     [x, y, w, h]}], "labels": [{"text": "...", "rect": [...]}]}
                     (every visible touch target by its role or picture,
                     every visible text; frame pixels from the top-left)
  --script FILE      play recorded input (format below)
  --record FILE      write the session's input as such a script
  --data-dir DIR     the game's writable folder (settings, caches, analytics,
                     and photos in DIR/photos unless --gallery=DIR)
  --config-server URL
                     ask the configuration server at URL (dev mode), e.g. the
                     development server tools/config-server at
                     http://127.0.0.1:8765
  --unpaced          run frames back to back instead of 60 per second
  --autoplay [N]     a program plays N rounds (default 1) from the main menu
                     to the end scene and replay, one screenshot per step
                     into --shots DIR (else autoplay/ in the data folder);
                     exits 0 after the last round, 3 naming the step it was
                     stuck at, 4 when the session ended first (--frames)
  --no-java          run the plain native host, without a Java VM
  --house-banner     show the house banner ad once the first scene runs
  --house-interstitial
                     show the house interstitial once the first scene runs
  --help             this text

Java-side options (read by the desktop Java classes, passed through):
  --ad-fill LIST     e.g. admob:fail,chartboost:ready (default: all ready);
                     off: the simulated networks load and show nothing
  --ad-delay-ms N    answer delay of the simulated ad networks (default 500)
  --gallery DIR      the photos' folder alone
  --ad-placement TAG --opener none --store-url URL
  --library PATH     the libpelmora.so to load

Every value may also follow its option after '=' ("--data-dir=DIR").

Input scripts: one event per line, "FRAME EVENT [X Y]"; the event is
delivered just before frame FRAME (counted from 1) is run. X and Y are frame
pixels from the top-left corner (as in a screenshot). Events:
  down X Y | move X Y | up X Y    the finger (one touch, id 0)
  back | menu                     the back and menu keys
  background | foreground         the app leaves / comes back
  quit                            ends the game
Empty lines and lines starting with '#' are skipped, except a first line
"# pelmora input script, frame WxH" (what --record writes), which gives the
frame the script is played at when --frame is not given. A line that cannot
be read, or whose point lies more than a frame's width or height outside the
frame, is logged and skipped. A script that cannot be read is refused.
Example:
  120 down 384 500
  121 move 390 505
  125 up 390 505
  300 back
)";
}

}  // namespace pel::host
