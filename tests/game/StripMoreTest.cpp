// The "more this way" chevron of every item strip (cloth, thread,
// decoration, try room) answers a tap: the strip scrolls by one item,
// animated, and stops at its right end, where the chevron's button rests so
// that the items under it answer again. A drag begun on the chevron slides
// the strip as before. The layout report names it "more". On the design's
// tablet and on a phone narrower than 3:4.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "GameFixture.h"
#include "LayoutReport.h"
#include "LayoutRules.h"
#include "SceneQueries.h"
#include "SewingScene.h"
#include "StripMore.h"
#include "TryroomScene.h"
#include "pel/ui/ScrollView.h"

namespace {

using pel::Vec2;
using pel::testkit::Harness;

struct StripCase {
    const char* name;
    std::function<pel::Scene*()> make;
    std::function<StripMore*(pel::Node*)> more;
    std::function<pel::Array*(pel::Node*)> items;
};

template <class S>
S* layerOf(pel::Node* layer) {
    return dynamic_cast<S*>(layer);
}

const StripCase kStrips[] = {
    {"cloth", [] { return ClotheSelection::scene(); }, [](pel::Node* l) { return layerOf<ClotheSelection>(l)->grid.more; },
     [](pel::Node* l) { return layerOf<ClotheSelection>(l)->grid.items.get(); }},
    {"sewing", [] { return SewingScene::scene(); }, [](pel::Node* l) { return layerOf<SewingScene>(l)->grid.more; },
     [](pel::Node* l) { return layerOf<SewingScene>(l)->grid.items.get(); }},
    {"decoration", [] { return DecorationScene::scene(); },
     [](pel::Node* l) { return layerOf<DecorationScene>(l)->strip.more; },
     [](pel::Node* l) { return layerOf<DecorationScene>(l)->strip.items.get(); }},
    {"try room", [] { return TryroomScene::scene(); }, [](pel::Node* l) { return layerOf<TryroomScene>(l)->strip.more; },
     [](pel::Node* l) { return layerOf<TryroomScene>(l)->strip.items.get(); }},
};

class StripMoreTest : public gametest::GameTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
};

// The distance between two neighbouring items of the strip, in the view's content.
float itemSpacing(pel::Array* items) {
    const float a = items->at<pel::Node>(0)->getPositionX(), b = items->at<pel::Node>(1)->getPositionX();
    return std::fabs(b - a);
}

TEST_P(StripMoreTest, ATapScrollsOneItemUpToTheEndAndADragStillSlides) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.name);
        pel::Node* layer = enterScene(c.make);
        ASSERT_NE(layer, nullptr);
        h().stepSeconds(2.5f);  // the strip's hint swing is over
        StripMore* more = c.more(layer);
        ASSERT_NE(more, nullptr);
        auto* view = testsupport::findNode<pel::ScrollView>(more->getParent());
        ASSERT_NE(view, nullptr);
        const float step = itemSpacing(c.items(layer));
        const float end = view->minContainerOffset().x;

        // The report lists it as a finger-sized target clear of the sides.
        const layout::Report report = layout::describe(h().scene(), frameSize(), 0);
        const layout::Target* target = nullptr;
        for (const auto& t : report.targets)
            if (t.name == "more") target = &t;
        ASSERT_NE(target, nullptr);
        layout::Report alone = report;
        alone.targets = {*target};
        EXPECT_TRUE(layoutrules::tooSmall(alone).empty()) << layoutrules::lines(layoutrules::tooSmall(alone));
        EXPECT_TRUE(layoutrules::nearTheSides(alone).empty()) << layoutrules::lines(layoutrules::nearTheSides(alone));

        // A drag begun on the chevron slides the strip under the finger
        // (further than a step would have taken it), and it fires nothing.
        const Vec2 at = Harness::worldOf(more->button());
        const float before = view->getContentOffset().x;
        h().drag(at, at - Vec2(1.5f * step, 0), 12);
        EXPECT_LT(view->getContentOffset().x, before - 1.2f * step);
        h().stepSeconds(2.0f);
        view->setContentOffset(Vec2(before, view->getContentOffset().y));
        h().step();

        // Each tap: one item on, animated; the last stops at the end.
        int taps = 0;
        for (float from = view->getContentOffset().x; from > end + 0.5f && taps < 40; ++taps) {
            h().tap(at);
            h().step();
            EXPECT_TRUE(view->isScrolling()) << "tap " << taps;
            h().stepSeconds(StripMore::kScrollSeconds + 0.1f);
            const float to = view->getContentOffset().x;
            EXPECT_NEAR(to, std::max(end, from - step), 1.0f) << "tap " << taps;
            from = to;
        }
        EXPECT_GT(taps, 1);
        EXPECT_NEAR(view->getContentOffset().x, end, 0.5f);
        // At the end it rests: no target, and a tap moves nothing.
        h().step();
        EXPECT_FALSE(more->button()->isEnabled());
        for (const auto& t : layout::describe(h().scene(), frameSize(), 0).targets) EXPECT_NE(t.name, "more");
        h().tap(at);
        h().stepSeconds(0.5f);
        EXPECT_NEAR(view->getContentOffset().x, end, 0.5f);

        // Moved back off the end, it answers again.
        view->setContentOffset(Vec2(end + step, view->getContentOffset().y));
        h().step();
        EXPECT_TRUE(more->button()->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, StripMoreTest, ::testing::Values(pel::Size(768, 1024), pel::Size(1080, 2340)),
                         [](const ::testing::TestParamInfo<pel::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });

}  // namespace
