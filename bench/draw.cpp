// Draw benchmark: textured, rotated, tinted, alpha-blended sprites at
// 768x1024 through the engine (scene graph -> SdlRenderer) against plain
// SDL2 loops submitting the same quads with SDL_RenderGeometry, one call per
// quad and all quads in one call, in the same window and run, rounds
// alternated, on the window's default renderer (OpenGL under Xvfb).
// Also: time from process start to the first presented frame of a
// 10-sprite scene.
//
// Output (one line each):
//   draw-ms-1000: X ms (aim: -)
//   draw-ratio-1000: X (aim: 1.15)
//   draw-ratio-5000: X (aim: 1.15)          against one call per quad
//   draw-ratio-batched-5000: X (aim: 1.0)   against one call for all quads
//   first-frame-ms-10-sprites: X ms (aim: -)
// Notes on stderr: geometry calls the engine makes per frame, the raw frame
// times, and the game thread's CPU time and page faults per frame.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since the process started, from the kernel's start time
// (10 ms ticks) when readable, else since static initialisation.
const Clock::time_point g_staticStart = Clock::now();
double msSinceProcessStart() {
    std::ifstream f("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), {});
    size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        // Field 22 (starttime) counted from the field after the command name.
        std::string rest = stat.substr(close + 2);
        size_t pos = 0;
        for (int field = 3; field < 22 && pos != std::string::npos; ++field) pos = rest.find(' ', pos) + 1;
        if (pos != std::string::npos && pos != 0) {
            double startTicks = std::atof(rest.c_str() + pos);
            timespec ts;
            clock_gettime(CLOCK_BOOTTIME, &ts);
            double nowMs = ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
            double startMs = startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
            if (nowMs >= startMs) return nowMs - startMs;
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - g_staticStart).count();
}

const int kW = 768, kH = 1024, kTex = 64;

// A soft-edged disc with a stripe, so rotation and blending are visible.
pel::Image* spritePicture() {
    pel::Image* img = pel::Image::create(kTex, kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            float dx = (x + 0.5f) / kTex * 2 - 1, dy = (y + 0.5f) / kTex * 2 - 1;
            float a = std::min(1.0f, std::max(0.0f, (1 - std::sqrt(dx * dx + dy * dy)) * 6));
            bool stripe = std::fabs(dy) < 0.15f;
            img->setPixel(x, y, pel::Color4B(255, stripe ? 120 : 255, 255, uint8_t(a * 255)));
        }
    return img;
}

struct Item {
    float x, y, rot, spin, scale;
    uint8_t r, g, b, a;
};

std::vector<Item> makeItems(int n) {
    std::vector<Item> v(static_cast<size_t>(n));
    uint32_t s = 12345;
    auto rnd = [&] { s = s * 1664525u + 1013904223u; return (s >> 8) / float(1 << 24); };
    for (auto& it : v) {
        it.x = rnd() * kW;
        it.y = rnd() * kH;
        it.rot = rnd() * 360;
        it.spin = (rnd() - 0.5f) * 4;
        it.scale = 0.5f + rnd() * 0.5f;
        it.r = uint8_t(128 + rnd() * 127);
        it.g = uint8_t(128 + rnd() * 127);
        it.b = uint8_t(128 + rnd() * 127);
        it.a = uint8_t(160 + rnd() * 95);
    }
    return v;
}

// CPU time of the calling thread in milliseconds: the share of a frame spent
// on the game thread (vertex building, SDL's command queue, the driver's
// front end), apart from the rasteriser's own threads.
double threadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Minor page faults of the calling thread so far: memory handed back to the
// system and faulted in again every frame shows here.
long threadMinorFaults() {
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// --- the engine ------------------------------------------------------------------

struct EngineScene {
    pel::RefPtr<pel::Scene> scene;
    std::vector<pel::Sprite*> sprites;  // kept by the scene
    std::vector<Item> items;
};

EngineScene buildEngineScene(pel::Texture* tex, int n) {
    EngineScene e;
    e.scene = pel::Scene::create();
    e.items = makeItems(n);
    for (auto& it : e.items) {
        pel::Sprite* s = pel::Sprite::createWithTexture(tex);
        s->setPosition(it.x, it.y);
        s->setRotation(it.rot);
        s->setScale(it.scale);
        s->setColor(pel::Color3B(it.r, it.g, it.b));
        s->setOpacity(it.a);
        e.scene->addChild(s);
        e.sprites.push_back(s);
    }
    return e;
}

double engineFrames(EngineScene& e, int frames) {
    pel::Director* d = pel::Director::getInstance();
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (size_t i = 0; i < e.sprites.size(); ++i) {
            e.items[i].rot += e.items[i].spin;
            e.sprites[i]->setRotation(e.items[i].rot);
        }
        d->mainLoop(1 / 60.0f);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

// --- plain SDL ---------------------------------------------------------------------

// The item's corners around its centre in y-up space, flipped to pixels.
void corners(Item& it, SDL_Vertex* vx) {
    it.rot += it.spin;
    float rad = -it.rot * 0.0174532925f;
    float c = std::cos(rad) * it.scale, s = std::sin(rad) * it.scale, h = kTex * 0.5f;
    SDL_Color col{it.r, it.g, it.b, it.a};
    const float cx[4] = {-h, h, -h, h}, cy[4] = {-h, -h, h, h};
    const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        float wx = it.x + c * cx[k] - s * cy[k], wy = it.y + s * cx[k] + c * cy[k];
        vx[k] = SDL_Vertex{{wx, kH - wy}, col, {u[k], v[k]}};
    }
}

const int kQuadIdx[6] = {0, 1, 2, 1, 3, 2};

// One SDL_RenderGeometry call per quad.
double plainFrames(SDL_Renderer* r, SDL_Texture* tex, std::vector<Item>& items, int frames) {
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& it : items) {
            SDL_Vertex vx[4];
            corners(it, vx);
            SDL_RenderGeometry(r, tex, vx, 4, kQuadIdx, 6);
        }
        SDL_RenderPresent(r);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

// Every quad of the frame gathered into one SDL_RenderGeometry call.
double batchedFrames(SDL_Renderer* r, SDL_Texture* tex, std::vector<Item>& items, int frames) {
    std::vector<SDL_Vertex> vx;
    std::vector<int> idx;
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        vx.resize(items.size() * 4);
        idx.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            corners(items[i], &vx[i * 4]);
            for (int k : kQuadIdx) idx.push_back(int(i * 4) + k);
        }
        SDL_RenderGeometry(r, tex, vx.data(), int(vx.size()), idx.data(), int(idx.size()));
        SDL_RenderPresent(r);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

// The bench needs a real X display for the OpenGL renderer. Without one (or
// when the runner asked SDL for its headless drivers) it runs itself again
// under xvfb-run.
void ensureDisplay(char** argv) {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    bool headlessDriver = drv && (std::string(drv) == "offscreen" || std::string(drv) == "dummy");
    if (std::getenv("PEL_DRAW_BENCH_UNDER_X")) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return;
    }
    if (display && *display && !headlessDriver) return;
    setenv("PEL_DRAW_BENCH_UNDER_X", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    char self[4096];
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    self[len > 0 ? len : 0] = 0;
    if (len <= 0) std::snprintf(self, sizeof self, "%s", argv[0]);
    if (display && *display) {
        execv(self, argv);
    } else {
        const char* args[] = {"xvfb-run", "-a", "-s", "-screen 0 800x1100x24", self, nullptr};
        execvp("xvfb-run", const_cast<char**>(args));
    }
    std::fprintf(stderr, "draw bench: cannot start under Xvfb (install xvfb)\n");
    std::exit(1);
}

}  // namespace

int main(int, char** argv) {
    ensureDisplay(argv);
    pel::logcapture::setEcho(false);
    pel::SdlWindowView::Options opts;
    opts.title = "Pelmora draw bench";
    opts.width = kW;
    opts.height = kH;
    auto view = pel::SdlWindowView::create(opts);
    if (!view) {
        std::fprintf(stderr, "draw bench: no window (%s); run under Xvfb\n", SDL_GetError());
        return 1;
    }
    std::fprintf(stderr, "draw bench: renderer %s, frame %gx%g\n", view->driverName().c_str(),
                 view->getFrameSize().width, view->getFrameSize().height);
    pel::Director* d = pel::Director::getInstance();
    d->setOpenGLView(view.get());
    pel::RefPtr<pel::Texture> tex = pel::Texture::createWithImage(spritePicture());

    // First presented frame of a 10-sprite scene.
    {
        EngineScene e = buildEngineScene(tex, 10);
        d->runWithScene(e.scene);
        d->mainLoop(1 / 60.0f);
        std::printf("first-frame-ms-10-sprites: %.1f ms (aim: -)\n", msSinceProcessStart());
        std::fflush(stdout);
    }

    // The plain loop uses the engine's uploaded copy of the same picture.
    SDL_Renderer* sdl = static_cast<pel::SdlRenderer*>(view->getRenderer())->sdlRenderer();
    SDL_Texture* plainTex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTex, kTex);
    SDL_UpdateTexture(plainTex, nullptr, tex->getImage()->getData(), kTex * 4);
    SDL_SetTextureBlendMode(plainTex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(plainTex, SDL_ScaleModeLinear);

    const int rounds = 11, frames = 20;
    for (int n : {1000, 5000}) {
        EngineScene e = buildEngineScene(tex, n);
        d->replaceScene(e.scene);
        std::vector<Item> plainItems = makeItems(n), batchedItems = makeItems(n);
        engineFrames(e, 10);  // warm-up: scene change, uploads, driver caches
        plainFrames(sdl, plainTex, plainItems, 10);
        batchedFrames(sdl, plainTex, batchedItems, 10);
        std::vector<double> eng, plain, batched, ratio, batchedRatio, engCpu, batchedCpu, engFaults,
            batchedFaults;
        for (int k = 0; k < rounds; ++k) {
            SDL_PumpEvents();
            double cpu0 = threadCpuMs();
            long faults0 = threadMinorFaults();
            double a = engineFrames(e, frames);
            double cpu1 = threadCpuMs();
            long faults1 = threadMinorFaults();
            double b = plainFrames(sdl, plainTex, plainItems, frames);
            double cpu2 = threadCpuMs();
            long faults2 = threadMinorFaults();
            double c = batchedFrames(sdl, plainTex, batchedItems, frames);
            double cpu3 = threadCpuMs();
            engFaults.push_back(double(faults1 - faults0) / frames);
            batchedFaults.push_back(double(threadMinorFaults() - faults2) / frames);
            engCpu.push_back((cpu1 - cpu0) / frames);
            batchedCpu.push_back((cpu3 - cpu2) / frames);
            eng.push_back(a);
            plain.push_back(b);
            batched.push_back(c);
            ratio.push_back(a / b);
            batchedRatio.push_back(a / c);
        }
        std::fprintf(stderr, "draw bench: %d sprites: the engine hands SDL %d geometry calls per frame\n", n,
                     static_cast<pel::SdlRenderer*>(view->getRenderer())->submissions());
        std::fprintf(stderr,
                     "draw bench: %d sprites: engine %.2f ms, plain SDL %.2f ms (one call per quad), %.2f ms "
                     "(one call per frame) per frame\n",
                     n, median(eng), median(plain), median(batched));
        std::fprintf(stderr,
                     "draw bench: %d sprites: game thread per frame: engine %.2f ms CPU, %.0f page faults; plain SDL "
                     "(one call per frame) %.2f ms CPU, %.0f page faults\n",
                     n, median(engCpu), median(engFaults), median(batchedCpu), median(batchedFaults));
        if (n == 1000) std::printf("draw-ms-1000: %.2f ms (aim: -)\n", median(eng));
        std::printf("draw-ratio-%d: %.3f (aim: 1.15)\n", n, median(ratio));
        if (n == 5000) std::printf("draw-ratio-batched-%d: %.3f (aim: 1.0)\n", n, median(batchedRatio));
        std::fflush(stdout);
    }
    SDL_DestroyTexture(plainTex);
    pel::Director::reset();
    pel::AutoreleasePool::current().drain();
    tex = nullptr;
    view.reset();
    SDL_Quit();
    return 0;
}
