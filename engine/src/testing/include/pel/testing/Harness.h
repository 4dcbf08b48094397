// Deterministic test harness: a director with any frame size, stepped in
// frames of exactly 1/60 s without waiting, fed touches and keys, and
// inspected (node tree, log). Every scene test builds on it.
//
//   pel::testkit::Harness h({720, 1280});
//   h.director()->runWithScene(MyScene::scene());
//   h.step();                    // one frame: the scene enters
//   h.tap(h.worldOf(button));    // touch down + up at the button's centre
//   h.stepSeconds(0.5f);
#pragma once

#include <memory>
#include <string>

#include "pel/base/Geometry.h"
#include "pel/scene/Director.h"

namespace pel {

class Node;
class Scene;

namespace testkit {

constexpr float kFrame = kFrameSeconds;

// A view without a renderer: frame size only.
class NullView : public View {
public:
    explicit NullView(Size frame) : frame_(frame) {}
    Size getFrameSize() const override { return frame_; }
    Renderer* getRenderer() override { return nullptr; }
    void setFrameSize(Size s) { frame_ = s; }

private:
    Size frame_;
};

class Harness {
public:
    // Resets the director and gives it a frame of `frame` pixels. With
    // `view` given (e.g. an offscreen renderer view) it draws for real.
    explicit Harness(Size frame = kDefaultFrameSize, View* view = nullptr);
    ~Harness();

    Director* director() const { return Director::getInstance(); }
    Scene* scene() const { return director()->getRunningScene(); }

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed.
    void stepSeconds(float seconds);

    // Touches at world points (origin bottom-left, y up).
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void touchCancel(Vec2 p, int id = 0);
    void tap(Vec2 p, int id = 0);  // down then up at p (one frame apart)
    // Down at `from`, `steps` moves along the line (a frame each), up at `to`.
    void drag(Vec2 from, Vec2 to, int steps = 10, int id = 0);
    // Touches at window coordinates (origin top-left, y down), like a mouse.
    void windowTouchDown(Vec2 p, int id = 0);
    void windowTouchUp(Vec2 p, int id = 0);

    void backKey();
    void menuKey();

    // Centre of a node's box in world points.
    static Vec2 worldOf(const Node* node);
    // One line per node: class, name/tag, position, size, visibility.
    std::string dumpTree(const Node* root = nullptr) const;

private:
    NullView nullView_;
};

}  // namespace testkit
}  // namespace pel
