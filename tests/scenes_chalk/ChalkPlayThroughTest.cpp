// The whole step as a player does it, drawn for real: the chalk dragged over
// the four quarters in many small moves, then the scissors. A screenshot of
// each phase is left in the test's output folder (shots/chalk_*.png).
#include <filesystem>

#include "ChalkFixture.h"
#include "pel/sdl/SdlViews.h"

using namespace chalktest;
using pel::Vec2;

namespace {

class ChalkPlayThroughTest : public ChalkSceneTest {
protected:
    pel::View* drawingView() override {
        view_ = pel::OffscreenView::create(static_cast<int>(frameSize().width), static_cast<int>(frameSize().height));
        return view_.get();
    }
    void SetUp() override {
        ChalkSceneTest::SetUp();
        // Software drawing of a phone frame is slow: frames between the shots
        // go to a view without a renderer, the shots themselves are drawn.
        h().director()->setOpenGLView(&quiet_);
    }
    // Draws the next frame through the offscreen view and saves it.
    void shoot(const char* phase) {
        h().director()->setOpenGLView(view_.get());
        h().step();
        h().director()->setOpenGLView(&quiet_);
        std::filesystem::create_directories(PEL_CHALK_SHOTS);
        const std::string path = std::string(PEL_CHALK_SHOTS) + "/chalk_" + phase + ".png";
        EXPECT_TRUE(view_->saveFramePNG(path)) << path;
    }
    // Holds the touch and moves it from where the tool is to each point in
    // turn, `moves` small moves per stretch.
    void dragThrough(Vec2 from, const std::vector<Vec2>& points, int moves) {
        for (const Vec2& p : points) {
            slide(from, p, moves);
            from = p;
        }
    }

    std::unique_ptr<pel::OffscreenView> view_;
    pel::testkit::NullView quiet_{frameSize()};
};

TEST_F(ChalkPlayThroughTest, ChalkThenScissorsToTheNextButton) {
    ASSERT_TRUE(view_);
    ChalkCuttingScene* l = s();
    h().stepSeconds(1.2f);

    // Chalk: picked up where it lies, drawn round the cloth.
    Vec2 at = chalkAt();
    h().touchDown(at);
    h().step();
    dragThrough(at, {quarterCentre(Q::BottomLeft), quarterCentre(Q::TopLeft)}, 24);
    h().stepSeconds(0.5f);
    shoot("1_chalking");
    dragThrough(quarterCentre(Q::TopLeft), {quarterCentre(Q::TopRight), quarterCentre(Q::BottomRight)}, 24);
    h().touchUp(quarterCentre(Q::BottomRight));
    h().step();
    EXPECT_EQ(outlinedCount(), 4);
    EXPECT_EQ(l->mode, ChalkCuttingScene::kChalking);
    h().stepSeconds(1.5f);
    shoot("2_outlined");

    h().stepSeconds(1.0f);
    ASSERT_EQ(l->mode, ChalkCuttingScene::kCutting);
    h().stepSeconds(1.0f);

    // Scissors: picked up, drawn over each quarter in turn.
    at = scissorsAt();
    h().touchDown(at);
    h().step();
    EXPECT_TRUE(l->scissorsActive);
    dragThrough(at, {quarterCentre(Q::BottomLeft), quarterCentre(Q::TopLeft)}, 24);
    h().stepSeconds(2.0f);
    dragThrough(quarterCentre(Q::TopLeft), {quarterCentre(Q::TopRight)}, 24);
    h().stepSeconds(0.3f);
    shoot("3_cutting");
    dragThrough(quarterCentre(Q::TopRight), {quarterCentre(Q::BottomRight)}, 24);
    h().touchUp(quarterCentre(Q::BottomRight));
    h().step();
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(l->sparkleShown[q]) << quarterName(q);

    h().stepSeconds(3.2f);
    EXPECT_TRUE(l->cuttingDone);
    EXPECT_TRUE(l->nextButton->isVisible());
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(l->quarterDone[q]) << quarterName(q);
    h().stepSeconds(1.0f);
    shoot("4_cut");
    EXPECT_EQ(javaCallCount("GASendEvent"), 2u);
}

}  // namespace
