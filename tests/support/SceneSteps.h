// Steps a scene test takes through the harness: a real tap on a drawn node,
// the layer of the scene the director shows.
#pragma once

#include "SceneQueries.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"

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

// What a tap on a button that changes scene did: whether the click sounded
// as the finger came up, and the layer shown once the transition (0.5 s) is
// over.
struct SceneChange {
    bool clicked = false;
    pel::Node* layer = nullptr;
};

inline SceneChange tapToChangeScene(pel::testkit::Harness& h, const pel::Node* button) {
    SceneChange change;
    tapNode(h, button);
    change.clicked = effectPlaying("Sounds/click.wav");
    h.stepSeconds(0.6f);
    change.layer = runningLayer(h);
    return change;
}

}  // namespace testsupport
