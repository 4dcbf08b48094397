// Frame times of the game's scenes on the software path (the headless
// offscreen view at 768x1024, as screenshots, CI and autoplay draw them):
// each scene is started the way the game starts it, left to settle, then
// frames of exactly 1/60 s are timed from the update to the end of drawing.
// The scenes animate (pulsing buttons, the chalk and scissors), so each
// frame draws the whole scene again.
//
// Rounds with the renderer's software shortcuts (baked-in tints, opaque
// pictures unblended) alternate with rounds without them, in the same run.
//
// Output (one line per scene):
//   frame-p99-ms-sw-<scene>: X ms (aim: 8)
// The median frame of each scene, and both figures without the shortcuts, go
// to stderr.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/sdl/SdlRenderer.h"
#include "pel/sdl/SdlViews.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"

#include "BenchStats.h"

namespace {

using bench::percentile;

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 768, kH = 1024;

struct SceneCase {
    const char* name;
    std::function<pel::Scene*()> make;
};


}  // namespace

int main() {
    pel::logcapture::setEcho(false);
    char dir[] = "/tmp/pelmora-bench-frame-sw-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    pel::FileUtils::getInstance()->setWritablePath(dir);
    pel::FileUtils::getInstance()->setResourceDirectory("Images");
    pel::Settings::resetForPath(dir);

    auto view = pel::OffscreenView::create(kW, kH);
    if (!view) {
        std::fprintf(stderr, "frame-sw bench: no offscreen view\n");
        return 1;
    }
    pel::Director* d = pel::Director::getInstance();
    d->setOpenGLView(view.get());
    d->setContentScaleFactor(1.0f);

    const SceneCase cases[] = {
        {"menu", [] { return MainMenuScene::scene(); }},
        {"mode", [] { return ModeSelectionScene::scene(); }},
        {"cloth", [] { return ClotheSelection::scene(); }},
        {"chalk",
         [] {
             GameManager* gm = GameManager::sharedGameManager();
             gm->player->selectedCloth = gm->cloths->at<Clothe>(2);
             return ChalkCuttingScene::scene();
         }},
    };
    auto* renderer = static_cast<pel::SdlRenderer*>(view->getRenderer());
    const int settle = 90, frames = 300, kRounds = 5;
    bool first = true;
    for (const SceneCase& c : cases) {
        pel::Scene* scene = c.make();
        if (first) d->runWithScene(scene);
        else d->replaceScene(scene);
        first = false;
        for (int i = 0; i < settle; ++i) d->mainLoop(kDt);
        std::vector<double> fast, plain;
        for (int round = 0; round < 2 * kRounds; ++round) {
            const bool shortcuts = round % 2 == 0;
            renderer->setDrawShortcuts(shortcuts);
            for (int i = 0; i < 3; ++i) d->mainLoop(kDt);  // tints settle
            std::vector<double>& ms = shortcuts ? fast : plain;
            for (int i = 0; i < frames / kRounds; ++i) {
                auto t0 = Clock::now();
                d->mainLoop(kDt);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        }
        renderer->setDrawShortcuts(true);
        std::printf("frame-p99-ms-sw-%s: %.2f ms (aim: 8)\n", c.name, percentile(fast, 0.99));
        std::fprintf(stderr,
                     "frame-sw bench: %s: median %.2f ms; without the shortcuts p99 %.2f ms, median %.2f ms; %zu "
                     "frames each\n",
                     c.name, percentile(fast, 0.5), percentile(plain, 0.99), percentile(plain, 0.5), fast.size());
        std::fflush(stdout);
    }
    pel::Director::reset();
    GameManager::destroyForTesting();
    pel::AutoreleasePool::current().drain();
    view.reset();
    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "frame-sw bench: could not remove %s\n", dir);
    return 0;
}
