// The layout report names what a finger can touch on the frame and every
// text, in frame pixels from the top-left: buttons by their role, tools and
// strip items by their pictures; hidden, disabled and scrolled-away ones are
// not there, and one line of JSON carries it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClotheSelection.h"
#include "EndGameScene.h"
#include "GameFixture.h"
#include "LayoutReport.h"
#include "MainMenuScene.h"
#include "QuiboParentalGateX.h"
#include "SceneQueries.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"

namespace {

using pel::Size;

std::vector<std::string> names(const layout::Report& r) {
    std::vector<std::string> v;
    for (const auto& t : r.targets) v.push_back(t.name);
    return v;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

const layout::Target* target(const layout::Report& r, const std::string& name) {
    for (const auto& t : r.targets)
        if (t.name == name) return &t;
    return nullptr;
}

class LayoutReportTest : public gametest::GameTest {
protected:
    Size frameSize() const override { return Size(1080, 2340); }
    layout::Report report() { return layout::describe(h().scene(), frameSize(), 7); }
};

TEST_F(LayoutReportTest, TheMainMenuNamesItsButtonsByRoleInFramePixels) {
    auto* menu = static_cast<MainMenuScene*>(enterScene([] { return MainMenuScene::scene(); }));
    ASSERT_NE(menu, nullptr);
    h().stepSeconds(1.0f);
    layout::Report r = report();
    EXPECT_EQ(r.scene, "menu");
    const auto n = names(r);
    EXPECT_TRUE(has(n, "play") && has(n, "gift") && has(n, "parents"));
    EXPECT_FALSE(has(n, "rate"));             // the star shows after a finished dress only
    EXPECT_FALSE(has(n, "button_morefun.png"));  // built hidden

    // The rectangle is the button's world box turned to the top-left origin.
    const layout::Target* play = target(r, "play");
    ASSERT_NE(play, nullptr);
    const pel::Size s = menu->playButton->getContentSize();
    const pel::Rect world = menu->playButton->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, s.width, s.height));
    EXPECT_NEAR(play->rect.x, world.getMinX(), 0.01f);
    EXPECT_NEAR(play->rect.y, frameSize().height - world.getMaxY(), 0.01f);
    EXPECT_NEAR(play->rect.w, world.size.width, 0.01f);
    EXPECT_NEAR(play->rect.h, world.size.height, 0.01f);

    // A disabled menu offers nothing.
    testsupport::findNode<pel::Menu>(menu->background)->setEnabled(false);
    EXPECT_FALSE(has(names(report()), "play"));
}

TEST_F(LayoutReportTest, TheCornerMenuOpenedShowsItsButtonsAndTheClothStripItsVisibleItemsOnly) {
    auto* cloth = static_cast<ClotheSelection*>(enterScene([] { return ClotheSelection::scene(); }));
    ASSERT_NE(cloth, nullptr);
    h().stepSeconds(2.5f);
    layout::Report closed = report();
    EXPECT_EQ(closed.scene, "cloth");
    EXPECT_TRUE(has(names(closed), "menu"));
    EXPECT_FALSE(has(names(closed), "home"));
    bool titled = false;
    for (const auto& l : closed.labels) titled = titled || l.text == "Choose a Color";
    EXPECT_TRUE(titled);
    // Strip items lie within the frame: those scrolled out of the strip's
    // window are not there, the one at its end only as far as it shows.
    int items = 0;
    for (const auto& t : closed.targets) {
        if (t.name.rfind("cloth_", 0) != 0) continue;
        ++items;
        EXPECT_GE(t.rect.x, 0.0f);
        EXPECT_LE(t.rect.right(), frameSize().width);
    }
    EXPECT_GT(items, 0);
    EXPECT_LT(items, 9);

    h().tap(pel::testkit::Harness::worldOf(cloth->menuButton));
    h().stepSeconds(1.5f);
    const auto open = names(report());
    for (const char* role : {"home", "sound", "replay", "camera"}) EXPECT_TRUE(has(open, role)) << role;
}

TEST_F(LayoutReportTest, TheSprayBottleIsATargetWhileSprayingAndTheGateNamesTheScene) {
    auto* cloth = static_cast<ClotheSelection*>(enterScene([] { return ClotheSelection::scene(); }));
    ASSERT_NE(cloth, nullptr);
    h().stepSeconds(2.5f);
    layout::Report choosing = report();
    EXPECT_FALSE(has(names(choosing), "spray_bottle.png"));
    // A finger on a cloth where the report says it is chooses it.
    const layout::Target* item = nullptr;
    for (const auto& t : choosing.targets)
        if (t.name.rfind("cloth_", 0) == 0 && t.rect.w > 100) item = &t;
    ASSERT_NE(item, nullptr);
    h().tap(pel::Vec2(item->rect.x + item->rect.w / 2, frameSize().height - (item->rect.y + item->rect.h / 2)));
    h().step();
    h().tap(pel::testkit::Harness::worldOf(cloth->nextButton));
    h().stepSeconds(3.0f);
    layout::Report spraying = report();
    ASSERT_EQ(spraying.scene, "spray");
    EXPECT_TRUE(has(names(spraying), "spray_bottle.png"));

    auto* end = static_cast<EndGameScene*>(enterScene([] { return EndGameScene::scene(); }));
    ASSERT_NE(end, nullptr);
    h().stepSeconds(2.0f);
    h().tap(pel::testkit::Harness::worldOf(end->shareButton));
    h().stepSeconds(1.0f);
    layout::Report gated = report();
    EXPECT_EQ(gated.scene, "end/gate");
    int keys = 0;
    for (const auto& t : gated.targets) keys += t.name == "pgx_btn_default.png";
    EXPECT_EQ(keys, 12);  // ten digits, cancel and done
}

TEST(LayoutReportJson, OneLineInTheReportsFormatWithTextEscaped) {
    layout::Report r;
    r.frame = 12;
    r.scene = "menu";
    r.size = Size(720, 1280);
    r.targets.push_back({"play", {10, 20.25f, 96, 96.5f}});
    r.labels.push_back({"say \"hi\"\n", {1, 2, 3, 4}});
    EXPECT_EQ(layout::toJson(r),
              "{\"frame\": 12, \"scene\": \"menu\", \"size\": [720, 1280], \"targets\": [{\"name\": \"play\", "
              "\"rect\": [10, 20.3, 96, 96.5]}], \"labels\": [{\"text\": \"say \\\"hi\\\"\\n\", \"rect\": [1, 2, 3, "
              "4]}]}");
}

}  // namespace
