// The sewing step as a player does it, drawn for real on a tablet and a phone
// frame: scroll the threads with a finger, pick one, press the machine four
// times (a new thread for the last two seams) and reach the next button. A
// screenshot of each phase is left in shots/sewing_*_<W>x<H>.png.
#include "SewingFixture.h"

using namespace sewingtest;
using pel::Vec2;

namespace {

class SewingPlayThroughTest : public SewingSceneTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
    std::string shotDir() const override { return PEL_SEWING_SHOTS; }

    // Drags the thread strip to the left with a finger (the first threads of
    // the catalog lie at its right end), and waits for it to settle.
    void scrollThreadsLeft() {
        const pel::Rect view = s()->grid.view->getViewRectInWorld();
        fingerDrag(Vec2(view.getMinX() + 0.8f * view.size.width, view.getMidY()),
                   Vec2(view.getMinX() + 0.1f * view.size.width, view.getMidY()), 30);
        h().stepSeconds(1.5f);
    }
    // Taps the thread's button where it is drawn.
    void tapThread(int row) {
        auto* button = s()->grid.items->at<pel::Node>(static_cast<size_t>(row));
        ASSERT_TRUE(s()->grid.view->getViewRectInWorld().containsPoint(pel::testkit::Harness::worldOf(button)))
            << "thread " << row << " is not in view";
        testsupport::tapNode(h(), button);
        h().step();
    }
};

TEST_P(SewingPlayThroughTest, FourSeamsToTheNextButton) {
    SewingScene* l = start();
    h().stepSeconds(2.2f);
    shoot("sewing_1_threads");

    scrollThreadsLeft();
    const int visible = [&] {
        for (int row = 0; row < 9; ++row)
            if (s()->grid.view->getViewRectInWorld().containsPoint(
                    pel::testkit::Harness::worldOf(s()->grid.items->at<pel::Node>(static_cast<size_t>(row)))))
                return row;
        return -1;
    }();
    ASSERT_GE(visible, 0);
    EXPECT_LT(visible, 6) << "the strip did not scroll";
    tapThread(visible);
    EXPECT_EQ(gm()->player->selectedThread.get(), catalogThread(visible));

    pressMachine();
    h().stepSeconds(1.5f);
    shoot("sewing_2_first_seam");
    h().stepSeconds(2.1f);
    pressMachine();
    h().stepSeconds(3.6f);
    tapThread(visible + 1);
    pressMachine();
    h().stepSeconds(2.0f);
    shoot("sewing_3_third_seam");
    h().stepSeconds(1.6f);
    pressMachine();
    h().stepSeconds(3.6f);
    EXPECT_TRUE(l->nextButton->isVisible());
    h().stepSeconds(1.5f);
    shoot("sewing_4_sewn");
    for (int q = 0; q < 4; ++q) EXPECT_EQ(l->threadPieces[q]->getOpacity(), 255) << seamName(q);
    EXPECT_EQ(l->threadPieces[Seam::TopLeft]->getColor(), catalogThread(visible)->colour);
    EXPECT_EQ(l->threadPieces[Seam::BottomLeft]->getColor(), catalogThread(visible + 1)->colour);
}

INSTANTIATE_TEST_SUITE_P(Frames, SewingPlayThroughTest, testsupport::playThroughFrames(), testsupport::frameName);

}  // namespace
