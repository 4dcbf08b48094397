// Hitches of a whole play: the game plays one autoplay round at 768x1024,
// and one at a phone's 1080x2340, in a window (never shrunk: the Xvfb
// screen is larger than the frame) on the OpenGL renderer under Xvfb, unpaced, scene changes, first
// sounds, the simulated ads and the end scene's photo included, and logs its
// longest frame after the first (all the game thread does for a frame, wall
// clock) with the step it fell in. The round runs through the Java launch
// when it is built, as the app runs (the ads and the gallery live on the
// Java side), else through pelmora-host. Three fresh processes run; the
// smallest of their worst frames is the figure, so a hitch the game makes
// shows in every one while a stall of the shared machine does not. Each
// process's worst frame goes to stderr.
//
// Output:
//   frame-max-ms-autoplay: X ms (aim: 8.3)
//   frame-max-ms-autoplay-1080x2340: X ms (aim: 8.3)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The command that starts the game (the Java launch's own flags are ignored
// by pelmora-host).
std::string launch() {
#if defined(PEL_JAVA) && defined(PEL_JAVA_ARGS_FILE)
    return "'" PEL_JAVA "' '@" PEL_JAVA_ARGS_FILE "'";
#else
    return "'" PEL_HOST_EXE "'";
#endif
}

// The host's report line, or "" when the run gave none.
std::string playOnce(const std::string& dir, const std::string& frame, const std::string& screen) {
    std::string cmd = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "' " +
                      launch() + " --autoplay 1 --unpaced --frame=" + frame + " '--data-dir=" + dir + "' '--shots=" + dir +
                      "/shots' '--gallery=" + dir + "/gallery' --opener=none 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string report, stuck;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        if (std::strstr(line, "host: first frame ") && std::strstr(line, "worst frame")) report = line;
        if (std::strstr(line, "autoplay: failed:")) stuck = line;
    }
    pclose(p);
    if (!stuck.empty()) std::fprintf(stderr, "bench autoplay: %s", stuck.c_str());
    return report;
}

}  // namespace

int main() {
#ifndef PEL_HOST_EXE
    std::fprintf(stderr, "bench autoplay: this build has no desktop host\n");
    return 0;
#else
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "bench autoplay: xvfb-run is not installed\n");
        return 1;
    }
    std::fprintf(stderr, "bench autoplay: %s\n", launch().c_str());
    struct Frame {
        const char* size;
        const char* screen;  // the Xvfb screen, roomy enough for a plain window
        const char* figure;
    };
    const Frame frames[] = {
        {"768x1024", "800x1100x24", "frame-max-ms-autoplay"},
        {"1080x2340", "1200x2500x24", "frame-max-ms-autoplay-1080x2340"},
    };
    for (const Frame& f : frames) {
        double best = -1;
        for (int i = 0; i < 3; ++i) {
            char dir[] = "/tmp/pelmora-bench-autoplay-XXXXXX";
            if (!mkdtemp(dir)) return 1;
            std::string report = playOnce(dir, f.size, f.screen);
            std::string rm = std::string("rm -rf '") + dir + "'";
            if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "bench autoplay: could not remove %s\n", dir);
            const char* at = std::strstr(report.c_str(), "worst frame after it ");
            if (!at) {
                std::fprintf(stderr, "bench autoplay: %s run %d gave no frame report\n", f.size, i + 1);
                return 1;
            }
            double ms = std::atof(at + std::strlen("worst frame after it "));
            std::fprintf(stderr, "bench autoplay: %s run %d: %s", f.size, i + 1, report.c_str());
            best = best < 0 ? ms : std::min(best, ms);
        }
        std::printf("%s: %.1f ms (aim: 8.3)\n", f.figure, best);
        std::fflush(stdout);
    }
    return 0;
#endif
}
