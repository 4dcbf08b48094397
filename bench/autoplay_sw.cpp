// A whole round on the software path at a phone's frame: the autoplay player
// plays one round at 1080x2340 on the harness, drawn by the headless
// offscreen view (SDL's software renderer, as headless screenshots, CI and
// autoplay draw), and every frame is timed on the wall clock from the update
// to the end of drawing. Per scene of the round: the 99th percentile of its
// frames, and the texture bytes alive while it ran (its largest).
//
// Output (one line per scene):
//   frame-p99-ms-sw-<scene>-1080x2340: X ms (aim: 8)
//   texture-mib-<scene>: X MiB (aim: 16; album: 8)
// The texture aims: a step's scene holds its own pictures and, while one
// fades into the next, the other's too; 16 MiB hold two 768x1024 backgrounds
// (3 MiB each), a shelf or a wardrobe of 2.5 MiB and both scenes' pieces,
// labels and particles. The album draws one background and thumbnails of
// 150x200 (117 KiB each): 8 MiB.
// The median frame, the frame count and the worst frame of each scene go to
// stderr, with the round's wall time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AutoplayHarness.h"
#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/platform/SharedView.h"
#include "pel/sdl/SdlRenderer.h"
#include "pel/sdl/SdlViews.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"

#include "BenchStats.h"

namespace {

using bench::percentile;
using bench::sceneOf;

using Clock = std::chrono::steady_clock;
constexpr int kW = 1080, kH = 2340;



struct SceneFrames {
    std::vector<double> ms;
    size_t textureBytes = 0;
};

}  // namespace

int main() {
    char dir[] = "/tmp/pelmora-bench-autoplay-sw-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    pel::logcapture::setEcho(false);
    pel::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    pel::Settings::resetForPath(std::string(dir) + "/");
    std::map<std::string, SceneFrames> scenes;
    bool finished = false;
    const auto start = Clock::now();
    {
        auto view = pel::OffscreenView::create(kW, kH);
        if (!view) {
            std::fprintf(stderr, "autoplay-sw bench: no offscreen view\n");
            return 1;
        }
        pel::testkit::Harness h(pel::Size(kW, kH), view.get());
        pel::setSharedView(view.get());
        pel::Director::getInstance()->setOpenGLView(nullptr);
        AppDelegate::rendererInit(kW, kH);
        autoplay::Autoplay player(1, testsupport::harnessIo(h));
        auto* sdl = static_cast<pel::SdlRenderer*>(view->getRenderer());
        // PEL_BENCH_TRACE=1: every frame's time and the copies it made, to stderr.
        const bool trace = std::getenv("PEL_BENCH_TRACE") != nullptr;
        if (trace) pel::frame_phases::setEnabled(true);
        for (long frame = 0; frame < 400L * 60; ++frame) {
            player.beforeFrame();
            const int sized0 = sdl->sizedCopies(), tinted0 = sdl->tintedCopies();
            if (trace) pel::frame_phases::take();
            const auto t0 = Clock::now();
            h.step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            const bool more = player.afterFrame();
            if (trace)
                std::fprintf(stderr, "frame %ld %s %.2f ms sized+%d tinted+%d draws %d: %s\n", frame,
                             sceneOf(player.step()) ? sceneOf(player.step()) : "-", ms, sdl->sizedCopies() - sized0,
                             sdl->tintedCopies() - tinted0, sdl->drawCalls(),
                             pel::frame_phases::describe(pel::frame_phases::take()).c_str());
            if (const char* scene = sceneOf(player.step())) {
                SceneFrames& s = scenes[scene];
                s.ms.push_back(ms);
                s.textureBytes = std::max(s.textureBytes, pel::Texture::liveBytes());
            }
            if (!more) break;
        }
        finished = player.finished();
        std::fprintf(stderr, "autoplay-sw bench: %d sized copies and %d tinted copies made\n", sdl->sizedCopies(),
                     sdl->tintedCopies());
        if (!finished) std::fprintf(stderr, "autoplay-sw bench: %s\n", player.failure().c_str());
        AppDelegate::resetForTesting();
        pel::setSharedView(nullptr);
    }
    const double roundS = std::chrono::duration<double>(Clock::now() - start).count();
    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "autoplay-sw bench: could not remove %s\n", dir);
    if (!finished) return 1;
    std::fprintf(stderr, "autoplay-sw bench: one round at %dx%d in %.1f s\n", kW, kH, roundS);
    const char* order[] = {"mainmenu", "princess", "cloth", "chalk", "sewing", "decoration", "tryroom", "end"};
    for (const char* scene : order) {
        auto it = scenes.find(scene);
        if (it == scenes.end()) continue;
        const SceneFrames& s = it->second;
        std::fprintf(stderr, "autoplay-sw bench: %s: %zu frames, median %.2f ms, worst %.2f ms\n", scene, s.ms.size(),
                     percentile(s.ms, 0.5), percentile(s.ms, 1.0));
        std::printf("frame-p99-ms-sw-%s-%dx%d: %.2f ms (aim: 8)\n", scene, kW, kH, percentile(s.ms, 0.99));
    }
    for (const char* scene : order) {
        auto it = scenes.find(scene);
        if (it == scenes.end()) continue;
        std::printf("texture-mib-%s: %.1f MiB (aim: 16)\n", scene, double(it->second.textureBytes) / (1024.0 * 1024.0));
    }
    auto album = scenes.find("album");
    if (album != scenes.end())
        std::printf("texture-mib-album: %.1f MiB (aim: 8)\n", double(album->second.textureBytes) / (1024.0 * 1024.0));
    return 0;
}
