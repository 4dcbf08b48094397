// The decoration step as a player does it, drawn for real on a tablet and a
// phone frame: a pattern, an embellishment, three stones dragged to their
// places with a finger. A screenshot of each phase is left in
// shots/decoration_*_<W>x<H>.png.
#include "DecorationFixture.h"

using namespace decorationtest;
using pel::Vec2;

namespace {

class DecorationPlayThroughTest : public DecorationSceneTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
    std::string shotDir() const override { return PEL_DECORATION_SHOTS; }
};

TEST_P(DecorationPlayThroughTest, PatternEmbellishmentAndStonesDraggedIntoPlace) {
    DecorationScene* l = start();
    h().stepSeconds(2.2f);
    shoot("decoration_1_stones");

    tapCategory(l->patternsButton);
    tapItem(2);
    h().stepSeconds(0.5f);
    shoot("decoration_2_pattern");

    tapCategory(l->embellishmentsButton);
    tapItem(4);
    h().stepSeconds(0.5f);
    shoot("decoration_3_embellishment");

    tapCategory(l->stonesButton);
    const pel::Size d = l->dress->getContentSize();
    const Vec2 places[] = {Vec2(0.35f * d.width, 0.55f * d.height), Vec2(0.5f * d.width, 0.58f * d.height),
                           Vec2(0.65f * d.width, 0.55f * d.height)};
    for (int i = 0; i < 3; ++i) {
        tapItem(i + 1);
        dragOnDress(placed(i)->getPosition(), places[i]);
    }
    h().stepSeconds(2.0f);
    shoot("decoration_4_stones_placed");
    ASSERT_EQ(placedCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed(i)->getPosition().x, places[i].x, 0.5f) << "stone " << i;
        EXPECT_NEAR(placed(i)->getPosition().y, places[i].y, 0.5f) << "stone " << i;
    }
    EXPECT_TRUE(l->nextButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Frames, DecorationPlayThroughTest, testsupport::playThroughFrames(), testsupport::frameName);

}  // namespace
