// The sewing scene as the chalk step leaves the game: a cloth chosen (the
// third of the catalog), no thread chosen yet.
#pragma once

#include "SewingScene.h"
#include "StepSceneFixture.h"
#include "Thread.h"
#include "pel/ui/ScrollView.h"

namespace sewingtest {

using Seam = SewingScene::Seam;

inline const char* seamName(int q) {
    static const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
    return q >= 0 && q < 4 ? names[q] : "none";
}

class SewingSceneTest : public testsupport::StepSceneTest<SewingScene> {
protected:
    void prepare() override { gm()->player->selectedCloth = gm()->cloths->at<Clothe>(2); }

    SewingScene* s() const { return layer(); }
    Thread* catalogThread(int row) { return gm()->threads->at<Thread>(static_cast<size_t>(row)); }

    // A real tap on the machine's button.
    void pressMachine() {
        testsupport::tapNode(h(), s()->machineButton);
        h().step();
    }
    // Scrolls the thread grid until the row's button is in view, then taps
    // it for real.
    void chooseThread(int row) {
        testsupport::tapInStrip(h(), s()->grid.view, s()->grid.items->at<pel::Node>(static_cast<size_t>(row)));
    }
    // Where the dress is, as fractions of the background.
    pel::Vec2 dressAt() const {
        const pel::Vec2 p = s()->clothContainer->getPosition();
        return pel::Vec2(p.x / s()->backgroundSize.width, p.y / s()->backgroundSize.height);
    }
};

}  // namespace sewingtest
