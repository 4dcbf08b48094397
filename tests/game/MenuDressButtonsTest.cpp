// The main menu's continue and album buttons beside the others on every
// phone shape: whole on the screen, clear of its edges and of every other
// button (the star included, which shows after a finished dress).
#include <gtest/gtest.h>

#include <string>

#include "DressKeeper.h"
#include "GameFixture.h"
#include "LayoutReport.h"
#include "MainMenuScene.h"

namespace {

class MenuDressButtonsTest : public gametest::GameTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
};

bool overlap(const layout::Box& a, const layout::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(MenuDressButtonsTest, ContinueAndAlbumFitBesideTheOtherButtons) {
    DressRecord dress;
    dress.step = "decorate";
    dress.princess = 1;
    dress.cloth = 2;
    DressKeeper::getInstance()->keep(dress);
    gm()->gameCompleted = true;
    ASSERT_NE(enterScene([] { return MainMenuScene::scene(); }), nullptr);
    // The buttons breathe and pulse: look at several moments of a swing.
    for (int look = 0; look < 8; ++look) {
        h().stepSeconds(0.2f);
        const layout::Report r = layout::describe(h().scene(), frameSize(), look);
        int found = 0;
        for (const layout::Target& mine : r.targets) {
            if (mine.name != "continue" && mine.name != "album") continue;
            ++found;
            SCOPED_TRACE(mine.name);
            EXPECT_GT(mine.rect.x, 0);
            EXPECT_GT(mine.rect.y, 0);
            EXPECT_LT(mine.rect.x + mine.rect.w, frameSize().width);
            EXPECT_LT(mine.rect.y + mine.rect.h, frameSize().height);
            for (const layout::Target& other : r.targets) {
                if (&other != &mine) {
                    EXPECT_FALSE(overlap(mine.rect, other.rect)) << "touches " << other.name;
                }
            }
        }
        EXPECT_EQ(found, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, MenuDressButtonsTest,
                         ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280), pel::Size(1080, 2340),
                                           pel::Size(1440, 3200)));

}  // namespace
