// The album scene with a full album (60 dresses, photos and thumbnails on
// disk), on the null renderer at 768x1024 (every draw submitted, nothing
// rasterised), frames paced at 60 a second of wall time so that the
// thumbnails' decoding thread runs beside them as on a phone:
//
//   album-open-ms        from the album button's press on the main menu to
//                        the first frame on which every thumbnail the grid
//                        shows is drawn (the fade reveals the scene 250 ms
//                        in), median of kOpens opens
//   frame-p99-ms-album   the game thread's CPU time per frame (update and
//                        draw submission) while a finger scrolls the grid up
//                        and down, 99th percentile
//
// Baselines, alternated with the measured rounds in the same run: opening an
// empty album, and frames of the album standing still. Min / median / max
// and the baselines go to stderr.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Album.h"
#include "AlbumScene.h"
#include "AutoplayHarness.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "SceneQueries.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Transition.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"
#include "pel/testing/Harness.h"

#include "BenchStats.h"

namespace {

using bench::percentile;

using Clock = std::chrono::steady_clock;
constexpr int kOpens = 7;
constexpr int kDresses = 60;
constexpr int kScrollFrames = 600;

double threadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}


// A photo of a phone's frame, different for each dress.
Album::Photo photoOf(int n) {
    Album::Photo p;
    p.width = 768;
    p.height = 1024;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* q = &p.rgba[(size_t(y) * p.width + x) * 4];
            q[0] = uint8_t(x * 255 / p.width);
            q[1] = uint8_t((y + 13 * n) & 255);
            q[2] = uint8_t(n * 4);
            q[3] = 255;
        }
    return p;
}

DressRecord dressOf(int n) {
    DressRecord r;
    r.step = "end";
    r.princess = n % 3;
    r.cloth = n % 9;
    r.pattern = n % 4;
    r.embellishment = n % 3;
    r.tiara = n % 2;
    r.jewellery = n % 3;
    return r;
}

AlbumScene* albumOf(pel::Scene* scene) {
    if (!scene) return nullptr;
    for (auto& c : scene->getChildren())
        if (auto* a = dynamic_cast<AlbumScene*>(c.get())) return a;
    return nullptr;
}

// One frame paced to 1/60 s of wall time.
void pacedStep(pel::testkit::Harness& h, Clock::time_point& next) {
    h.step();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
}

// From the press on the menu to every visible thumbnail drawn; -1 when it
// never happens within 5 s.
double openOnce(pel::testkit::Harness& h) {
    pel::Director* d = h.director();
    d->replaceScene(MainMenuScene::scene());
    for (int i = 0; i < 40; ++i) h.step();
    auto* menu = testsupport::findNode<MainMenuScene>(h.scene());
    if (!menu) return -1;
    Clock::time_point next = Clock::now();
    const Clock::time_point press = next;
    menu->albumButtonCallBack(nullptr);
    AlbumScene* album = nullptr;
    for (int i = 0; i < 300; ++i) {
        pacedStep(h, next);
        pel::Scene* running = d->getRunningScene();
        if (!album) album = albumOf(running);
        if (auto* t = dynamic_cast<pel::TransitionScene*>(running)) album = album ? album : albumOf(t->getInScene());
        if (album && album->visibleThumbnailsDrawn())
            return std::chrono::duration<double, std::milli>(Clock::now() - press).count();
    }
    return -1;
}

}  // namespace

int main() {
    pel::logcapture::setEcho(false);
    char dir[] = "/tmp/pelmora-bench-album-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    char emptyDir[] = "/tmp/pelmora-bench-album-empty-XXXXXX";
    if (!mkdtemp(emptyDir)) return 1;
    auto useData = [](const char* at) {
        Album::destroyForTesting();
        GameManager::destroyForTesting();
        pel::FileUtils::getInstance()->setWritablePath(at);
        pel::Settings::resetForPath(at);
    };
    pel::FileUtils::getInstance()->setResourceDirectory("Images");

    const pel::Size frame(768, 1024);
    testsupport::NullRendererView view(frame);
    pel::testkit::Harness h(frame, &view);
    h.director()->setContentScaleFactor(1.0f);

    useData(dir);
    for (int n = 0; n < kDresses; ++n) Album::getInstance()->add(dressOf(n), photoOf(n));
    Album::getInstance()->finish();
    h.director()->runWithScene(MainMenuScene::scene());
    h.step();

    std::vector<double> opens, empties;
    for (int round = 0; round < kOpens; ++round) {
        useData(emptyDir);
        empties.push_back(openOnce(h));
        useData(dir);
        opens.push_back(openOnce(h));
    }
    std::sort(opens.begin(), opens.end());
    std::sort(empties.begin(), empties.end());
    if (opens.front() < 0) {
        std::fprintf(stderr, "album bench: the thumbnails never all showed\n");
        return 1;
    }
    std::printf("album-open-ms: %.0f ms (aim: 250)\n", opens[opens.size() / 2]);
    std::fprintf(stderr, "album bench: open with %d dresses min %.0f / median %.0f / max %.0f ms; an empty album "
                 "min %.0f / median %.0f / max %.0f ms\n",
                 kDresses, opens.front(), opens[opens.size() / 2], opens.back(), empties.front(),
                 empties[empties.size() / 2], empties.back());

    // Scrolling: a finger drags the grid up and down, in rounds alternating
    // with rounds of the album standing still.
    AlbumScene* album = nullptr;
    for (int i = 0; i < 120 && !(album && album->visibleThumbnailsDrawn() && !dynamic_cast<pel::TransitionScene*>(
                                                                                 h.director()->getRunningScene()));
         ++i) {
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        album = albumOf(h.director()->getRunningScene());
    }
    if (!album || !album->grid) {
        std::fprintf(stderr, "album bench: no album to scroll\n");
        return 1;
    }
    const pel::Rect r = album->grid->getViewRectInWorld();
    std::vector<double> scrolling, still, wall;
    for (int round = 0; round < 10; ++round) {
        const bool scroll = round % 2 == 0;
        std::vector<double>& out = scroll ? scrolling : still;
        const pel::Vec2 top(r.getMidX(), r.getMaxY() - 20), bottom(r.getMidX(), r.getMinY() + 20);
        const bool up = round % 4 == 0;
        pel::Vec2 at = up ? bottom : top;
        if (scroll) h.touchDown(at);
        for (int i = 0; i < kScrollFrames / 5; ++i) {
            if (scroll) {
                const float t = float(i % 30) / 29.0f;
                at = up ? bottom + (top - bottom) * t : top + (bottom - top) * t;
                h.touchMove(at);
                if (i % 30 == 29) {
                    h.touchUp(at);
                    h.touchDown(up ? bottom : top);
                }
            }
            const double c0 = threadCpuMs();
            const Clock::time_point w0 = Clock::now();
            h.step();
            out.push_back(threadCpuMs() - c0);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - w0).count());
        }
        if (scroll) h.touchUp(at);
    }
    std::fprintf(stderr, "album bench: %zu cells, the grid at %.0f after scrolling, %zu thumbnails drawn\n",
                 album->cells->count(), album->grid->getContentOffset().y, album->thumbnailsDrawn());
    std::printf("frame-p99-ms-album: %.2f ms (aim: 2)\n", percentile(scrolling, 0.99));
    std::fprintf(stderr, "album bench: scrolling median %.2f ms, p99 %.2f; standing still median %.2f, p99 %.2f ms; "
                 "%zu frames each; wall time per frame p99 %.3f ms\n",
                 percentile(scrolling, 0.5), percentile(scrolling, 0.99), percentile(still, 0.5),
                 percentile(still, 0.99), scrolling.size(), percentile(wall, 0.99));

    h.director()->end();
    h.step();
    Album::destroyForTesting();
    GameManager::destroyForTesting();
    pel::AutoreleasePool::current().drain();
    for (const char* d : {dir, emptyDir}) {
        std::string cmd = std::string("rm -rf '") + d + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "album bench: could not remove %s\n", d);
    }
    return 0;
}
