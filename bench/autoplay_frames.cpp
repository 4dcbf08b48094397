// One round of the game played by the autoplay player at 768x1024, on the
// deterministic harness with the null renderer: per scene, the CPU time of a
// frame's update and draw submission (rasterisation excluded), median and
// 99th percentile; and the peak resident memory of the whole round.
//
// Each run is a fresh child process that launches the game the way the
// renderer entry does and plays one round; the parent reads its frame times
// from a pipe and its peak RSS from wait4(). The frame figures are the
// medians over the runs; the peak RSS is the smallest of the runs' peaks
// (where it falls depends on how the worker that decodes pictures ahead
// keeps pace with the game, so the least of several fresh processes is
// taken, as for every maximum). min / median / max
// go to stderr, with a baseline measured between the rounds (alternated with
// them): frames of an empty scene through the same director and null
// renderer, the floor of what a frame costs here, and that process's peak
// RSS, the floor of what the process holds before any scene; and the scenes
// of the round in which the peak grew, with what it had reached there.
//
// The aim of 40 MiB for the peak: the empty scene's process peaks at about
// 4 MiB; the round adds the pictures of two scenes while one fades into the
// other (up to some 15 MiB decoded), the next step's pictures decoded ahead,
// a picture being decoded, the sounds and the fonts.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AutoplayHarness.h"
#include "GameManager.h"
#include "pel/base/Log.h"
#include "pel/scene/Scene.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"

#include "BenchStats.h"

namespace {

using bench::percentile;
using bench::sceneOf;

constexpr int kRuns = 5;


double threadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}


// In the child: plays one round, writes "scene ms" lines to `out`.
int playOneRound(FILE* out) {
    char dir[] = "/tmp/pel-bench-autoplay-XXXXXX";
    if (!mkdtemp(dir)) return 2;
    pel::logcapture::setEcho(false);
    pel::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    pel::Settings::resetForPath(std::string(dir) + "/");
    int status = 0;
    {
        pel::testkit::Harness h(pel::Size(768, 1024));
        testsupport::LaunchedGame game(pel::Size(768, 1024));
        autoplay::Autoplay player(1, testsupport::harnessIo(h));
        long peakKiB = 0;
        for (long frame = 0; frame < 400L * 60; ++frame) {
            player.beforeFrame();
            const double t0 = threadCpuMs();
            h.step();
            const double ms = threadCpuMs() - t0;
            const bool more = player.afterFrame();
            if (const char* scene = sceneOf(player.step())) {
                std::fprintf(out, "%s %.6f\n", scene, ms);
                // Where the process's peak grew: a "rise-<scene> MiB" line each time.
                rusage ru{};
                getrusage(RUSAGE_SELF, &ru);
                if (ru.ru_maxrss > peakKiB) {
                    peakKiB = ru.ru_maxrss;
                    std::fprintf(out, "rise-%s %.3f\n", scene, static_cast<double>(peakKiB) / 1024.0);
                }
            }
            if (!more) break;
        }
        if (!player.finished()) {
            std::fprintf(stderr, "autoplay bench: %s\n", player.failure().c_str());
            status = 1;
        }
    }
    std::string cmd = std::string("rm -rf ") + dir;
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "autoplay bench: could not remove %s\n", dir);
    return status;
}

// In the child: frames of an empty scene, written as "baseline ms" lines.
int playBaseline(FILE* out) {
    pel::logcapture::setEcho(false);
    pel::testkit::Harness h(pel::Size(768, 1024));
    testsupport::NullRendererView view(pel::Size(768, 1024));
    h.director()->setOpenGLView(&view);
    h.director()->runWithScene(pel::Scene::create());
    for (int frame = 0; frame < 3000; ++frame) {
        const double t0 = threadCpuMs();
        h.step();
        std::fprintf(out, "baseline %.6f\n", threadCpuMs() - t0);
    }
    return 0;
}

struct Run {
    bool ok = false;
    std::map<std::string, std::vector<double>> frames;  // scene -> frame times, ms
    double peakRssMiB = 0;
};

Run runOnce(int (*body)(FILE*)) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        close(fds[0]);
        FILE* out = fdopen(fds[1], "w");
        int status = out ? body(out) : 2;
        if (out) std::fclose(out);
        _exit(status);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char scene[64];
    double ms = 0;
    while (in && std::fscanf(in, "%63s %lf", scene, &ms) == 2) r.frames[scene].push_back(ms);
    if (in) std::fclose(in);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return r;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakRssMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;  // KiB on Linux
    return r;
}

}  // namespace

int main() {
    std::vector<Run> runs;
    std::vector<double> baseline, baselineRss;
    for (int i = 0; i < kRuns; ++i) {
        Run r = runOnce(playOneRound);
        if (!r.ok) {
            std::fprintf(stderr, "autoplay bench: run %d did not finish its round\n", i + 1);
            return 1;
        }
        runs.push_back(std::move(r));
        Run b = runOnce(playBaseline);
        if (b.ok) {
            baseline.push_back(percentile(b.frames["baseline"], 0.99));
            baselineRss.push_back(b.peakRssMiB);
        }
    }
    if (!baseline.empty()) {
        const Spread s = spread(baseline);
        std::fprintf(stderr, "baseline (an empty scene) frame p99: %.4f/%.4f/%.4f ms (min/median/max)\n", s.min,
                     s.median, s.max);
        const Spread r = spread(baselineRss);
        std::fprintf(stderr, "baseline (an empty scene) peak RSS: %.1f/%.1f/%.1f MiB (min/median/max)\n", r.min,
                     r.median, r.max);
    }
    const char* order[] = {"mainmenu", "princess", "cloth", "chalk", "sewing", "decoration", "tryroom", "end"};
    for (const char* scene : order) {
        std::vector<double> p50, p99;
        size_t frames = 0;
        for (const Run& r : runs) {
            auto it = r.frames.find(scene);
            if (it == r.frames.end()) continue;
            p50.push_back(percentile(it->second, 0.5));
            p99.push_back(percentile(it->second, 0.99));
            frames = it->second.size();
        }
        if (p99.empty()) continue;
        const Spread a = spread(p50), b = spread(p99);
        std::fprintf(stderr, "frame-ms-%s over %d runs of %zu frames: median %.3f/%.3f/%.3f, p99 %.3f/%.3f/%.3f (min/median/max)\n",
                     scene, kRuns, frames, a.min, a.median, a.max, b.min, b.median, b.max);
        std::printf("frame-p99-ms-%s: %.3f ms (aim: 2)\n", scene, b.median);
    }
    std::vector<double> rss;
    for (const Run& r : runs) rss.push_back(r.peakRssMiB);
    const Spread m = spread(rss);
    std::fprintf(stderr, "autoplay peak RSS over %d runs: %.1f/%.1f/%.1f MiB (min/median/max)\n", kRuns, m.min, m.median,
                 m.max);
    // The scenes in which the peak grew, with the peak reached there (the
    // least over the runs where it grew there): the last is where it falls.
    std::string rises;
    for (const char* scene : order) {
        std::vector<double> reached;
        for (const Run& r : runs) {
            auto it = r.frames.find(std::string("rise-") + scene);
            if (it != r.frames.end()) reached.push_back(*std::max_element(it->second.begin(), it->second.end()));
        }
        if (reached.empty()) continue;
        char item[96];
        std::snprintf(item, sizeof item, " %s %.1f (%zu of %zu runs)", scene, spread(reached).min, reached.size(),
                      runs.size());
        rises += item;
    }
    std::fprintf(stderr, "autoplay peak RSS grew in (scene, MiB reached there):%s\n", rises.c_str());
    std::printf("autoplay-peak-rss-mib: %.1f MiB (aim: 40)\n", m.min);
    return 0;
}
