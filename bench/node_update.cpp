// Node-tree update cost: N nodes, each running an endless to-and-fro move
// (move-by, then its reverse) and an endless scale pulse (scale-to, scale-to).
// One frame = scheduler + actions + world transforms (a scene visit with a
// renderer that draws nothing). The same interpolation maths over a flat
// array, in the same run, is the yardstick.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pel/actions/ActionInterval.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Director.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"

using namespace pel;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMoveLeg = 0.5f, kScaleLeg = 0.7f;

// Checksums keep the optimiser from dropping work.
volatile float g_sink = 0;

struct NullRenderer : Renderer {
    Size frameSize() const override { return {768, 1024}; }
    void beginFrame(const Color4B&) override {}
    void endFrame() override {}
    void drawTexture(Texture*, const Rect&, const Quad&, const Color4B&, BlendMode) override {}
    void drawSolid(const Quad&, const Color4B&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    int drawCalls() const override { return 0; }
};

struct BenchView : View {
    NullRenderer renderer;
    Size getFrameSize() const override { return {768, 1024}; }
    Renderer* getRenderer() override { return &renderer; }
};

// A node that reads its world transform when drawn, like a sprite does.
class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform& world) override { g_sink = g_sink + world.tx * 1e-9f; }
};

using Clock = std::chrono::steady_clock;

double engineFrameUs(int nodes, int frames) {
    Director::reset();
    BenchView view;
    Director* d = Director::getInstance();
    d->setOpenGLView(&view);
    RefPtr<Scene> scene = Scene::create();
    d->runWithScene(scene);
    d->mainLoop(kDt);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Probe::create();
        n->setContentSize(Size(40, 40));
        n->setPosition(Vec2(static_cast<float>(i % 700), static_cast<float>(i / 700)));
        MoveBy* move = MoveBy::create(kMoveLeg, Vec2(20, 0));
        n->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
        n->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(kScaleLeg, 1.0f), ScaleTo::create(kScaleLeg, 0.95f))));
        scene->addChild(n);
    }
    for (int i = 0; i < 30; ++i) d->mainLoop(kDt);  // warm up
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) d->mainLoop(kDt);
    auto t1 = Clock::now();
    d->setOpenGLView(nullptr);
    scene = nullptr;
    Director::reset();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

// The same work without the engine: per element two endless two-leg cycles,
// the interpolation, and the node-to-world transform.
struct Flat {
    float x, y, sx, sy;
    float moveStart, moveEnd, scaleStart, scaleEnd;
    float moveElapsed, scaleElapsed;
    int moveLeg, scaleLeg;
    float ax, ay;  // anchor in points
    AffineTransform world;
};

inline float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

double flatFrameUs(int nodes, int frames) {
    std::vector<Flat> v(static_cast<size_t>(nodes));
    for (int i = 0; i < nodes; ++i) {
        Flat& f = v[static_cast<size_t>(i)];
        f.x = static_cast<float>(i % 700);
        f.y = static_cast<float>(i / 700);
        f.sx = f.sy = 1;
        f.moveStart = f.x;
        f.moveEnd = f.x + 20;
        f.scaleStart = 1;
        f.scaleEnd = 1.0f;
        f.moveElapsed = f.scaleElapsed = 0;
        f.moveLeg = f.scaleLeg = 0;
        f.ax = f.ay = 20;
    }
    const AffineTransform parent = AffineTransform::identity();
    auto frame = [&] {
        for (Flat& f : v) {
            f.moveElapsed += kDt;
            if (f.moveElapsed + 1e-5f >= kMoveLeg) {
                f.x = f.moveEnd;
                f.moveElapsed = std::max(0.0f, f.moveElapsed - kMoveLeg);
                f.moveLeg ^= 1;
                float d = f.moveLeg ? -20.0f : 20.0f;
                f.moveStart = f.x;
                f.moveEnd = f.x + d;
            }
            f.x = lerp(f.moveStart, f.moveEnd, f.moveElapsed / kMoveLeg);
            f.scaleElapsed += kDt;
            if (f.scaleElapsed + 1e-5f >= kScaleLeg) {
                f.sx = f.sy = f.scaleEnd;
                f.scaleElapsed = std::max(0.0f, f.scaleElapsed - kScaleLeg);
                f.scaleLeg ^= 1;
                f.scaleStart = f.sx;
                f.scaleEnd = f.scaleLeg ? 0.95f : 1.0f;
            }
            float t = f.scaleElapsed / kScaleLeg;
            f.sx = lerp(f.scaleStart, f.scaleEnd, t);
            f.sy = lerp(f.scaleStart, f.scaleEnd, t);
            AffineTransform local;
            local.a = f.sx;
            local.d = f.sy;
            local.tx = f.x - local.a * f.ax;
            local.ty = f.y - local.d * f.ay;
            f.world = parent.concat(local);
        }
        float s = 0;
        for (const Flat& f : v) s += f.world.tx;
        g_sink = g_sink + s * 1e-9f;
    };
    for (int i = 0; i < 30; ++i) frame();
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    auto t1 = Clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

// Best of a few rounds: the least disturbed measurement.
template <class F>
double best(F f, int rounds = 5) {
    double b = 1e300;
    for (int i = 0; i < rounds; ++i) b = std::min(b, f());
    return b;
}

}  // namespace

int main() {
    logcapture::setEcho(false);
    const double e500 = best([] { return engineFrameUs(500, 600); });
    const double e5000 = best([] { return engineFrameUs(5000, 200); });
    const double f5000 = best([] { return flatFrameUs(5000, 200); });
    std::printf("node-update-us-500: %.1f us (aim: -)\n", e500);
    std::printf("node-update-us-5000: %.1f us (aim: -)\n", e5000);
    std::printf("node-update-ratio-5000: %.2f (aim: 2.0)\n", e5000 / f5000);
    std::fprintf(stderr, "node-update: flat loop %.1f us per frame at 5000 nodes\n", f5000);
    return 0;
}
