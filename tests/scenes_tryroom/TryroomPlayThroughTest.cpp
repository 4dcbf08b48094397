// The try room as a player does it, drawn for real on a tablet and a phone
// frame: the decorated princess, a necklace, then a tiara. A screenshot of
// each phase is left in shots/tryroom_*_<W>x<H>.png.
#include "TryroomFixture.h"

using namespace tryroomtest;

namespace {

class TryroomPlayThroughTest : public TryroomSceneTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
    std::string shotDir() const override { return PEL_TRYROOM_SHOTS; }
};

TEST_P(TryroomPlayThroughTest, ANecklaceThenATiara) {
    TryroomScene* l = start();
    h().stepSeconds(2.2f);
    shoot("tryroom_1_jewellery");
    tapItem(2);
    h().stepSeconds(0.5f);
    shoot("tryroom_2_necklace");
    tapCategory(l->tiaraButton);
    shoot("tryroom_3_tiaras");
    tapItem(4);
    h().stepSeconds(2.0f);
    shoot("tryroom_4_tiara");
    EXPECT_EQ(gm()->player->selectedJewellery.get(), gm()->jewellery->at<Jewellary>(2));
    EXPECT_EQ(gm()->player->selectedTiara.get(), gm()->tiaras->at<Taira>(4));
    EXPECT_TRUE(l->nextButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Frames, TryroomPlayThroughTest, testsupport::playThroughFrames(), testsupport::frameName);

}  // namespace
