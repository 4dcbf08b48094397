#include "pel/testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "pel/base/AutoreleasePool.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Scene.h"

namespace pel {
namespace testkit {

Harness::Harness(Size frame, View* view) : nullView_(frame) {
    Director::reset();
    Director::getInstance()->setOpenGLView(view ? view : &nullView_);
}

Harness::~Harness() {
    Director::reset();
    AutoreleasePool::current().drain();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
}

void Harness::stepSeconds(float seconds) {
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-3f));
    step(frames < 1 ? 1 : frames);
}

void Harness::touchDown(Vec2 p, int id) { director()->getTouchDispatcher()->touchesBegan({{id, p}}); }
void Harness::touchMove(Vec2 p, int id) { director()->getTouchDispatcher()->touchesMoved({{id, p}}); }
void Harness::touchUp(Vec2 p, int id) { director()->getTouchDispatcher()->touchesEnded({{id, p}}); }
void Harness::touchCancel(Vec2 p, int id) { director()->getTouchDispatcher()->touchesCancelled({{id, p}}); }

void Harness::tap(Vec2 p, int id) {
    touchDown(p, id);
    step();
    touchUp(p, id);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
    touchDown(from, id);
    step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, id);
        step();
    }
    touchUp(to, id);
    step();
}

void Harness::windowTouchDown(Vec2 p, int id) {
    touchDown(Vec2(p.x, director()->getWinSize().height - p.y), id);
}
void Harness::windowTouchUp(Vec2 p, int id) {
    touchUp(Vec2(p.x, director()->getWinSize().height - p.y), id);
}

void Harness::backKey() { director()->getTouchDispatcher()->dispatchBackKey(); }
void Harness::menuKey() { director()->getTouchDispatcher()->dispatchMenuKey(); }

Vec2 Harness::worldOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

namespace {
void dump(std::ostringstream& out, const Node* n, int depth) {
    char buf[256];
    const char* type = typeid(*n).name();
    snprintf(buf, sizeof buf, "%*s%s name=%s tag=%d pos=(%.1f,%.1f) size=(%.1f,%.1f) z=%d%s\n", depth * 2, "", type,
             n->getName().c_str(), n->getTag(), n->getPositionX(), n->getPositionY(), n->getContentSize().width,
             n->getContentSize().height, n->getZOrder(), n->isVisible() ? "" : " hidden");
    out << buf;
    for (auto& c : n->getChildren()) dump(out, c.get(), depth + 1);
}
}  // namespace

std::string Harness::dumpTree(const Node* root) const {
    std::ostringstream out;
    if (!root) root = scene();
    if (root) dump(out, root, 0);
    return out.str();
}

}  // namespace testkit
}  // namespace pel
