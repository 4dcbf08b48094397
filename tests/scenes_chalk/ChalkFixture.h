// The chalk-and-scissors scene on a 720 x 1280 phone frame (content scale
// 1024 / 1280, so the background is wider than the window and the scene
// layer, the background and the cloth all have different origins), with the
// first catalog cloth chosen, as the cloth step leaves it.
#pragma once

#include <string>
#include <vector>

#include "ChalkCuttingScene.h"
#include "GameFixture.h"
#include "SceneQueries.h"
#include "pel/actions/ActionInterval.h"
#include "pel/media/AudioEngine.h"
#include "pel/scene/Scene.h"

namespace chalktest {

using Q = ChalkCuttingScene::Quarter;

inline const char* quarterName(int q) {
    static const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
    return q >= 0 && q < 4 ? names[q] : "none";
}

// World rectangle of a node's content box (nodes here are neither scaled nor
// rotated, so its two corners suffice).
inline pel::Rect worldRect(const pel::Node* n) {
    const pel::Size s = n->getContentSize();
    const pel::Vec2 a = n->convertToWorldSpace(pel::Vec2());
    const pel::Vec2 b = n->convertToWorldSpace(pel::Vec2(s.width, s.height));
    return pel::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

using testsupport::effectPlaying;

class ChalkSceneTest : public gametest::GameTest {
protected:
    pel::Size frameSize() const override { return pel::Size(720, 1280); }

    // A view that really draws (the play-through); none by default.
    virtual pel::View* drawingView() { return nullptr; }

    void SetUp() override {
        GameTest::SetUp();
        if (pel::View* view = drawingView()) {
            harness_.reset();
            harness_ = std::make_unique<pel::testkit::Harness>(frameSize(), view);
        }
        prepareRun();
        startScene();
    }
    void TearDown() override {
        pel::AudioEngine::getInstance()->stopAllEffects();
        GameTest::TearDown();
    }

    // The director settings of a real start and the cloth the cloth step chose.
    void prepareRun() {
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
        gm()->player->selectedCloth = gm()->cloths->at<Clothe>(2);
    }
    void startScene() {
        testsupport::openScene<ChalkCuttingScene>(h());
        scene_ = h().scene();
    }

    // Opens the scene anew on the catalog's i-th cloth (from 0).
    ChalkCuttingScene* openOnCloth(size_t i) {
        gm()->player->selectedCloth = gm()->cloths->at<Clothe>(i);
        h().director()->replaceScene(ChalkCuttingScene::scene());
        h().step();
        scene_ = h().scene();
        return s();
    }

    ChalkCuttingScene* s() const {
        return scene_ && !scene_->getChildren().empty()
                   ? dynamic_cast<ChalkCuttingScene*>(scene_->getChildren().front().get())
                   : nullptr;
    }
    size_t javaCallCount(const std::string& method) const { return javaLookups(method); }

    // Where a quarter is drawn: the centre of its dotted line, in the world.
    pel::Vec2 quarterCentre(int q) const { return pel::testkit::Harness::worldOf(s()->dottedLine[q]); }
    // The corner the four quarters share, in the world.
    pel::Vec2 sharedCorner() const {
        const pel::Rect bl = worldRect(s()->dottedLine[Q::BottomLeft]);
        return pel::Vec2(bl.getMaxX(), bl.getMaxY());
    }
    pel::Vec2 chalkAt() const { return pel::testkit::Harness::worldOf(s()->chalk); }
    pel::Vec2 scissorsAt() const { return pel::testkit::Harness::worldOf(s()->scissors); }

    // Picks the chalk up and moves it in one jump to each point in turn.
    void chalkTo(const std::vector<pel::Vec2>& points, bool lift = true) {
        h().touchDown(chalkAt());
        h().step();
        for (const pel::Vec2& p : points) {
            h().touchMove(p);
            h().step();
        }
        if (lift) {
            h().touchUp(points.empty() ? chalkAt() : points.back());
            h().step();
        }
    }
    // Moves from `from` to `to` in `steps` small moves of the held touch.
    void slide(pel::Vec2 from, pel::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            h().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            h().step();
        }
    }
    // Outlines the four quarters and waits until the scissors are ready.
    void outlineAllAndWaitForScissors() {
        chalkTo({quarterCentre(Q::BottomLeft), quarterCentre(Q::TopLeft), quarterCentre(Q::TopRight),
                 quarterCentre(Q::BottomRight)});
        h().stepSeconds(2.0f + 0.25f + 0.1f);
        ASSERT_EQ(s()->mode, ChalkCuttingScene::kCutting);
        ASSERT_TRUE(s()->isTouchEnabled());
    }
    int outlinedCount() const {
        int n = 0;
        for (bool d : s()->quarterDone) n += d;
        return n;
    }

    pel::Scene* scene_ = nullptr;
};

}  // namespace chalktest
