// Start-up of the desktop game, headless at 768x1024: from the moment the
// process is started to the host's first presented frame (its log line
// "host: first frame presented"), and the peak resident memory of a run that
// stops right after that frame. The first scene is whatever the game starts
// with (the main menu). Measured for the Java launch (the way the game
// starts, as on Android) and for pelmora-host (no VM); the median of several
// runs is reported. The ratios set each first frame against a yardstick run
// in the same rounds, alternated with it: a trivial Java program's whole run
// for the Java launch, a plain SDL2 program that opens a window and presents
// one frame for the native host.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double firstFrameMs = 0;
    double wholeRunMs = 0;
    double peakRssMiB = 0;
};

double nowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// `wantFrame`: the run must log its first frame (the game); otherwise only
// its whole run counts (the yardsticks).
Run runOnce(const std::vector<std::string>& argv, bool wantFrame = true) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    double start = nowMs();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        dup2(fds[1], 2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    const std::string marker = "host: first frame presented";
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        if (r.firstFrameMs == 0) {
            seen.append(buf, size_t(n));
            if (seen.find(marker) != std::string::npos) r.firstFrameMs = nowMs() - start;
            else if (seen.size() > 65536) seen.erase(0, seen.size() - marker.size());
        }
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wholeRunMs = nowMs() - start;
    r.peakRssMiB = usage.ru_maxrss / 1024.0;  // KiB on Linux
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (r.firstFrameMs > 0 || !wantFrame);
    return r;
}

bool measure(const char* what, const std::vector<std::string>& argv, int runs, Run& median) {
    std::vector<double> ms, rss;
    runOnce(argv);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        Run r = runOnce(argv);
        if (!r.ok) {
            std::fprintf(stderr, "bench start: the %s run failed (%s)\n", what, argv[0].c_str());
            return false;
        }
        ms.push_back(r.firstFrameMs);
        rss.push_back(r.peakRssMiB);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(rss.begin(), rss.end());
    median.ok = true;
    median.firstFrameMs = ms[ms.size() / 2];
    median.peakRssMiB = rss[rss.size() / 2];
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game's first frame over the yardstick's whole run, rounds alternated;
// the median ratio, or 0 when a run failed.
double ratioAgainst(const char* what, const std::vector<std::string>& game, const std::vector<std::string>& base,
                    int rounds) {
    runOnce(game);
    runOnce(base, false);
    std::vector<double> ratios, baseMs;
    for (int i = 0; i < rounds; ++i) {
        Run g = runOnce(game), b = runOnce(base, false);
        if (!g.ok || !b.ok || b.wholeRunMs <= 0) {
            std::fprintf(stderr, "bench start: a %s round failed\n", what);
            return 0;
        }
        ratios.push_back(g.firstFrameMs / b.wholeRunMs);
        baseMs.push_back(b.wholeRunMs);
    }
    std::fprintf(stderr, "bench start: %s yardstick %.0f ms (median of %d)\n", what, median(baseMs), rounds);
    return median(ratios);
}

}  // namespace

int main() {
#if !defined(PEL_HOST_EXE) || !defined(PEL_JAVA_ARGS_FILE)
    std::printf("start-first-frame-ms: not measured (this build has no desktop host)\n");
    return 0;
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char dir[] = "/tmp/pelmora-bench-start-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    const std::string data = std::string("--data-dir=") + dir;
    const std::string gallery = std::string("--gallery=") + dir + "/gallery";
    const std::vector<std::string> game = {"--headless", "--frame=768x1024", "--frames=1", data, gallery};
    const int runs = 7;
    int status = 0;

    // The launch's own command line: the argument file ./pelmora uses.
    std::vector<std::string> javaArgs = {PEL_JAVA, "@" PEL_JAVA_ARGS_FILE};
    javaArgs.insert(javaArgs.end(), game.begin(), game.end());
    Run java;
    if (measure("Java launch", javaArgs, runs, java)) {
        std::printf("start-first-frame-ms: %.0f ms (aim: 250)  [Java launch, main menu, median of %d]\n",
                    java.firstFrameMs, runs);
        std::printf("start-peak-rss-mib: %.1f MiB (aim: 80)  [Java launch]\n", java.peakRssMiB);
    } else {
        status = 1;
    }

    std::vector<std::string> nativeArgs = {PEL_HOST_EXE};
    nativeArgs.insert(nativeArgs.end(), game.begin(), game.end());
    Run native;
    if (measure("native host", nativeArgs, runs, native)) {
        std::printf("start-first-frame-ms-native: %.0f ms  [pelmora-host, no VM]\n", native.firstFrameMs);
        std::printf("start-peak-rss-mib-native: %.1f MiB  [pelmora-host, no VM]\n", native.peakRssMiB);
    } else {
        status = 1;
    }
#if defined(PEL_TRIVIAL_JAR) && defined(PEL_PLAIN_WINDOW)
    const std::vector<std::string> trivial = {PEL_JAVA, "-cp", PEL_TRIVIAL_JAR, "Trivial"};
    if (double r = ratioAgainst("Java", javaArgs, trivial, runs)) {
        std::printf("start-java-ratio: %.2f (aim: 1.5)\n", r);
    } else {
        status = 1;
    }
    if (double r = ratioAgainst("native", nativeArgs, {PEL_PLAIN_WINDOW}, runs)) {
        std::printf("start-native-ratio: %.2f (aim: 2.0)\n", r);
    } else {
        status = 1;
    }
#endif
    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "bench start: could not remove %s\n", dir);
    return status;
#endif
}
