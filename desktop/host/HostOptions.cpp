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

}  // namespace pel::host
