// Steps a scene test takes through the harness: a real tap on a drawn node,
// a strip scrolled to show an item, the layer of the scene the director
// shows.
#pragma once

#include <algorithm>

#include "SceneQueries.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"
#include "pel/ui/ScrollView.h"

namespace testsupport {

// The first child of the running scene (every game scene holds its layer
// there), or null.
inline pel::Node* runningLayer(pel::testkit::Harness& h) {
    pel::Scene* now = h.scene();
    return now && !now->getChildren().empty() ? now->getChildren().front().get() : nullptr;
}

// A finger down on the node's centre, one frame, and up again.
inline void tapNode(pel::testkit::Harness& h, const pel::Node* node) {
    const pel::Vec2 at = pel::testkit::Harness::worldOf(node);
    h.touchDown(at);
    h.step();
    h.touchUp(at);
}

// Moves a horizontal scroll view's content (at once, within its range) so
// that the node's centre comes to the middle of the view, or as near as the
// range allows. Scrolling itself is the engine's; tests of a scene's strip
// use this to reach an item, then tap it for real.
inline void scrollToShow(pel::ScrollView* view, const pel::Node* node) {
    pel::Node* content = view->getContainer();
    const float worldPerPoint =
        content->convertToWorldSpace(pel::Vec2(1, 0)).x - content->convertToWorldSpace(pel::Vec2()).x;
    const float shift = (view->getViewRectInWorld().getMidX() - pel::testkit::Harness::worldOf(node).x) / worldPerPoint;
    const float x = std::min(view->maxContainerOffset().x,
                             std::max(view->minContainerOffset().x, view->getContentOffset().x + shift));
    view->setContentOffset(pel::Vec2(x, view->getContentOffset().y), false);
}

// Scrolls the strip to show the button, taps it for real and lets a frame
// pass.
inline void tapInStrip(pel::testkit::Harness& h, pel::ScrollView* view, const pel::Node* button) {
    scrollToShow(view, button);
    tapNode(h, button);
    h.step();
}

// What a tap on a button that changes scene did: whether the click sounded
// as the finger came up, and the layer shown once the transition (0.5 s) is
// over.
struct SceneChange {
    bool clicked = false;
    pel::Node* layer = nullptr;
};

inline SceneChange tapToChangeScene(pel::testkit::Harness& h, const pel::Node* button) {
    SceneChange change;
    EffectStarts click("Sounds/click.wav");
    tapNode(h, button);
    change.clicked = click.any();
    h.stepSeconds(0.6f);
    change.layer = runningLayer(h);
    return change;
}

}  // namespace testsupport
