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
#include "pel/render/NullRenderer.h"
#include "pel/scene/Director.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"

using namespace pel;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMoveLeg = 0.5f, kScaleLeg = 0.7f;

// Checksums keep the optimiser from dropping work.
volatile float g_sink = 0;

struct BenchView : View {
    NullRenderer renderer{Size(768, 1024)};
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

// The same work without the engine, element by element: each of the two
// endless two-leg cycles keeps its time, picks its leg and the time within
// it, blends from the leg's start to its end (x and y), and the node-to-world
// transform is built (anchor, scale, rotation when not zero) and concatenated
// with the parent's.
struct Flat {
    Vec2 pos{0, 0};
    float sx = 1, sy = 1, rotation = 0;
    Vec2 anchorPts{20, 20};
    double moveTime = 0, scaleTime = 0;
    int moveLeg = -1, scaleLeg = -1;
    Vec2 legStart, legEnd;
    float scaleFromX = 1, scaleFromY = 1, scaleToX = 1, scaleToY = 1;
    AffineTransform world;
};

inline float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

// Leg index and time within it for a cycle of two equal legs.
inline int legOf(double cycleTime, double cycle, float* local) {
    float t = static_cast<float>(cycleTime / cycle);
    if (t < 0.5f) {
        *local = t / 0.5f;
        return 0;
    }
    *local = (t - 0.5f) / 0.5f;
    return 1;
}

double flatFrameUs(int nodes, int frames) {
    std::vector<Flat> v(static_cast<size_t>(nodes));
    for (int i = 0; i < nodes; ++i) {
        Flat& f = v[static_cast<size_t>(i)];
        f.pos = Vec2(static_cast<float>(i % 700), static_cast<float>(i / 700));
    }
    const AffineTransform parent = AffineTransform::identity();
    const double moveCycle = 2 * kMoveLeg, scaleCycle = 2 * kScaleLeg;
    const Vec2 delta(20, 0);
    auto frame = [&] {
        for (Flat& f : v) {
            float local;
            f.moveTime += kDt;
            if (f.moveTime + 1e-5 >= moveCycle) f.moveTime = std::max(0.0, f.moveTime - moveCycle);
            int leg = legOf(f.moveTime, moveCycle, &local);
            if (leg != f.moveLeg) {
                if (f.moveLeg >= 0) f.pos = f.legEnd;  // land the leg that ended
                f.moveLeg = leg;
                f.legStart = f.pos;
                f.legEnd = f.pos + (leg == 0 ? delta : -delta);
            }
            f.pos = Vec2(lerp(f.legStart.x, f.legEnd.x, local), lerp(f.legStart.y, f.legEnd.y, local));

            f.scaleTime += kDt;
            if (f.scaleTime + 1e-5 >= scaleCycle) f.scaleTime = std::max(0.0, f.scaleTime - scaleCycle);
            leg = legOf(f.scaleTime, scaleCycle, &local);
            if (leg != f.scaleLeg) {
                if (f.scaleLeg >= 0) {
                    f.sx = f.scaleToX;
                    f.sy = f.scaleToY;
                }
                f.scaleLeg = leg;
                f.scaleFromX = f.sx;
                f.scaleFromY = f.sy;
                f.scaleToX = f.scaleToY = leg == 0 ? 1.0f : 0.95f;
            }
            f.sx = lerp(f.scaleFromX, f.scaleToX, local);
            f.sy = lerp(f.scaleFromY, f.scaleToY, local);

            float c = 1, sn = 0;
            if (f.rotation != 0) {
                float r = -f.rotation * 0.017453292f;
                c = std::cos(r);
                sn = std::sin(r);
            }
            AffineTransform t;
            t.a = c * f.sx;
            t.b = sn * f.sx;
            t.c = -sn * f.sy;
            t.d = c * f.sy;
            t.tx = f.pos.x - (t.a * f.anchorPts.x + t.c * f.anchorPts.y);
            t.ty = f.pos.y - (t.b * f.anchorPts.x + t.d * f.anchorPts.y);
            f.world = parent.concat(t);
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
