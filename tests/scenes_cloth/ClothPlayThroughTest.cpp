// The cloth step played through as a player would, drawn for real: scroll
// the grid, pick a colour, press next, scrub the cloth with the bottle over
// the drops, lift, scrub with the iron, and arrive at the chalk scene. One
// screenshot per phase goes to the test's shots/ folder.
#include <filesystem>
#include <memory>

#include "ChalkCuttingScene.h"
#include "ClothSceneFixture.h"
#include "pel/sdl/SdlViews.h"

namespace {

using clothtest::ClothSceneTest;
using clothtest::findNode;
using pel::Vec2;
using pel::testkit::Harness;

class ClothPlayThroughTest : public ClothSceneTest {
protected:
    void SetUp() override {
        ClothSceneTest::SetUp();
        harness_.reset();
        view_ = pel::OffscreenView::create(768, 1024);
        ASSERT_TRUE(view_);
        harness_ = std::make_unique<Harness>(pel::Size(768, 1024), view_.get());
        // Software drawing is slow: the frames between the shots go to a view
        // without a renderer; each shot draws one frame of its own.
        h().director()->setOpenGLView(&quiet_);
    }
    void TearDown() override {
        ClothSceneTest::TearDown();
        view_.reset();
    }
    // Draws the next frame, saves it and keeps it for pixel checks.
    void shoot(const std::string& name) {
        h().director()->setOpenGLView(view_.get());
        h().step();
        h().director()->setOpenGLView(&quiet_);
        std::filesystem::create_directories(PEL_CLOTH_SHOT_DIR);
        EXPECT_TRUE(view_->saveFramePNG(std::string(PEL_CLOTH_SHOT_DIR) + "/" + name + ".png"));
        frame_ = view_->captureFrame();
    }
    pel::Color4B pixelAt(Vec2 world) const {
        return frame_->getPixel(static_cast<int>(world.x), static_cast<int>(1024 - 1 - world.y));
    }
    // The finger glides from `from` to `to` in moves of about `stepLen`
    // points, one frame each, while `keepGoing` holds.
    template <class Pred>
    Vec2 glide(Vec2 from, Vec2 to, float stepLen, Pred keepGoing) {
        const float len = (to - from).length();
        const int n = std::max(1, static_cast<int>(len / stepLen));
        for (int i = 1; i <= n && keepGoing(); ++i) {
            from = from + (to - from) * (1.0f / static_cast<float>(n - i + 1));
            h().touchMove(from);
            h().step();
        }
        return from;
    }

    std::unique_ptr<pel::OffscreenView> view_;
    pel::testkit::NullView quiet_{pel::Size(768, 1024)};
    pel::RefPtr<pel::Image> frame_;
};

TEST_F(ClothPlayThroughTest, FromChoosingAColourToTheChalkScene) {
    ClotheSelection* scene = open();
    h().stepSeconds(2.5f);
    shoot("cloth_1_choosing");

    // Scroll the grid to the left to see the first cloths.
    pel::ScrollView* view = scene->grid.view;
    const pel::Rect viewRect = view->getViewRectInWorld();
    Vec2 finger(viewRect.getMaxX() - 10, viewRect.getMidY());
    h().touchDown(finger);
    h().step();
    finger = glide(finger, finger - Vec2(400, 0), 8, [] { return true; });
    h().touchUp(finger);
    h().stepSeconds(2.0f);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LT(view->getContentOffset().x, -300);

    // Tap the visible cloth nearest the middle of the view.
    size_t pick = 0;
    float best = 1e9f;
    for (size_t i = 0; i < scene->grid.items->count(); ++i) {
        float d = std::abs(Harness::worldOf(gridButton(i)).x - viewRect.getMidX());
        if (view->isNodeVisible(gridButton(i)) && d < best) best = d, pick = i;
    }
    h().tap(Harness::worldOf(gridButton(pick)));
    h().stepSeconds(0.5f);
    Clothe* chosen = gm()->cloths->at<Clothe>(pick);
    ASSERT_EQ(gm()->player->selectedCloth.get(), chosen);
    ASSERT_TRUE(scene->nextButton->isVisible());
    shoot("cloth_2_chosen");
    // The middle of the cloth shows the chosen colour.
    const pel::Color4B mid = pixelAt(Harness::worldOf(scene->clothSprite));
    const pel::Color3B want = chosen->getColor();
    EXPECT_NEAR(mid.r, want.r, 8);
    EXPECT_NEAR(mid.g, want.g, 8);
    EXPECT_NEAR(mid.b, want.b, 8);

    h().tap(Harness::worldOf(scene->nextButton));
    h().stepSeconds(2.1f);
    ASSERT_EQ(scene->phase, ClotheSelection::kSpraying);
    ASSERT_NE(scene->sprayBottle, nullptr);

    // Spray: from the bottle, round and round so the nozzle passes the drops.
    const pel::Rect nozzle = scene->nozzleArea->getBoundingBox();
    const Vec2 nozzleFromBottle =
        scene->clothSprite->convertToNodeSpace(scene->sprayBottle->convertToWorldSpace(nozzle.origin)) -
        scene->sprayBottle->getPosition() + Vec2(nozzle.size.width, nozzle.size.height) * 0.5f;
    std::vector<Vec2> route;
    for (pel::Sprite* drop : scene->waterDrops) route.push_back(clothWorld(drop->getPosition() - nozzleFromBottle));
    finger = Harness::worldOf(scene->sprayBottle);
    h().touchDown(finger);
    h().step();
    bool shot = false;
    for (int lap = 0; lap < 20 && percent() < 100; ++lap) {
        for (const Vec2& to : route) {
            finger = glide(finger, to, 3, [&] { return percent() < 100; });
            if (!shot && percent() > 60) {
                shoot("cloth_3_spraying");
                shot = true;
            }
        }
    }
    ASSERT_EQ(percent(), 100);
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 255);
    EXPECT_GT(scene->sprayCount, 3);
    h().touchUp(finger);
    h().stepSeconds(2.7f);
    ASSERT_EQ(scene->phase, ClotheSelection::kIroning);
    ASSERT_NE(scene->iron, nullptr);

    // Iron: grab it, bring it up onto the cloth and scrub left and right.
    finger = Harness::worldOf(scene->iron);
    h().touchDown(finger);
    h().step();
    const Vec2 left = bgWorld(0.3f * scene->backgroundSize.width, 0.45f * H());
    const Vec2 right = bgWorld(0.7f * scene->backgroundSize.width, 0.5f * H());
    finger = glide(finger, left, 4, [] { return true; });
    shot = false;
    for (int lap = 0; lap < 20 && scene->phase == ClotheSelection::kIroning; ++lap) {
        for (const Vec2& to : {right, left}) {
            finger = glide(finger, to, 4, [&] { return scene->phase == ClotheSelection::kIroning; });
            if (!shot && percent() > 50) {
                shoot("cloth_4_ironing");
                shot = true;
            }
        }
    }
    ASSERT_EQ(scene->phase, ClotheSelection::kFinished);
    h().touchUp(finger);
    h().stepSeconds(1.5f);
    EXPECT_NE(findNode<ChalkCuttingScene>(h().scene()), nullptr);
}

}  // namespace
