// Node-tree update cost: N nodes, each running an endless to-and-fro move
// (move-by, then its reverse) and an endless scale pulse (scale-to, scale-to).
// One frame = scheduler + actions + world transforms (a scene visit with a
// renderer that draws nothing). The same interpolation maths over a flat
// array, in the same run, is the yardstick; engine and flat rounds alternate.
// Where valgrind is installed, callgrind's instructions per node and frame of
// both go to stderr.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PEL_HAVE_CALLGRIND 1
#else
#define PEL_HAVE_CALLGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#endif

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

double engineFrameUs(int nodes, int frames, bool count = false) {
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
    if (count) CALLGRIND_TOGGLE_COLLECT;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) d->mainLoop(kDt);
    auto t1 = Clock::now();
    if (count) CALLGRIND_TOGGLE_COLLECT;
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

double flatFrameUs(int nodes, int frames, bool count = false) {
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
    if (count) CALLGRIND_TOGGLE_COLLECT;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    auto t1 = Clock::now();
    if (count) CALLGRIND_TOGGLE_COLLECT;
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Instructions per node and frame under callgrind: this program runs itself
// under valgrind with collection switched on only around the timed frames.
std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    buf[n] = 0;
    return buf;
}

bool onPath(const char* tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string file = p.substr(start, end - start) + "/" + tool;
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// "Collected : N" from callgrind's summary, or -1.
double callgrindInstructions(const char* kind, int nodes, int frames) {
    std::string cmd = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null '" +
                      selfPath() + "' --count " + kind + " " + std::to_string(nodes) + " " +
                      std::to_string(frames) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    double collected = -1;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        const char* at = std::strstr(line, "Collected :");
        if (at) collected = std::atof(at + std::strlen("Collected :"));
    }
    pclose(p);
    return collected;
}

}  // namespace

int main(int argc, char** argv) {
    logcapture::setEcho(false);
    if (argc == 5 && std::string(argv[1]) == "--count") {
        // Under callgrind: the frames only, collection toggled around them.
        const int nodes = std::atoi(argv[3]), frames = std::atoi(argv[4]);
        if (std::string(argv[2]) == "engine") engineFrameUs(nodes, frames, true);
        else flatFrameUs(nodes, frames, true);
        return 0;
    }
    const int rounds = 7;
    std::vector<double> e500, e5000, f5000, ratio;
    for (int i = 0; i < rounds; ++i) {
        // Engine and flat rounds alternate, so a slow spell of the shared
        // machine falls on both.
        e500.push_back(engineFrameUs(500, 600));
        const double e = engineFrameUs(5000, 200), f = flatFrameUs(5000, 200);
        e5000.push_back(e);
        f5000.push_back(f);
        ratio.push_back(e / f);
    }
    std::printf("node-update-us-500: %.1f us (aim: -)\n", median(e500));
    std::printf("node-update-us-5000: %.1f us (aim: -)\n", median(e5000));
    std::printf("node-update-ratio-5000: %.2f (aim: 1.1)\n", median(ratio));
    std::fprintf(stderr, "node-update: flat loop %.1f us per frame at 5000 nodes (median of %d rounds)\n",
                 median(f5000), rounds);
#if PEL_HAVE_CALLGRIND
    if (onPath("valgrind") && !RUNNING_ON_VALGRIND) {
        const int nodes = 5000, frames = 20;
        const double ei = callgrindInstructions("engine", nodes, frames);
        const double fi = callgrindInstructions("flat", nodes, frames);
        if (ei > 0 && fi > 0)
            std::fprintf(stderr, "node-update: callgrind: engine %.0f, flat %.0f instructions per node and frame\n",
                         ei / (nodes * frames), fi / (nodes * frames));
        else
            std::fprintf(stderr, "node-update: callgrind gave no count\n");
    } else {
        std::fprintf(stderr, "node-update: valgrind not installed; no instruction counts\n");
    }
#endif
    return 0;
}
