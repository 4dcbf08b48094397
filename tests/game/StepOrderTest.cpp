// The step order through real taps: each tailoring step's next and back
// buttons lead, with a click, to the scene the order names through its
// transition, and its back key stays put; the order itself runs unbroken
// from the menu to the end scene and back to the princess.
#include <gtest/gtest.h>

#include <typeindex>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SceneQueries.h"
#include "SceneSteps.h"
#include "SewingScene.h"
#include "StepOrder.h"
#include "TryroomScene.h"
#include "pel/media/AudioEngine.h"
#include "pel/scene/Transition.h"

namespace {

using StepOrder::Step;

struct Way {
    const char* name;
    pel::Scene* (*make)();
    bool next;  // the next button, else the back button
    std::type_index lands;
    std::type_index through;
};

std::string wayName(const ::testing::TestParamInfo<Way>& info) { return info.param.name; }
void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class StepButtonTest : public gametest::GameTest, public ::testing::WithParamInterface<Way> {
protected:
    pel::Size frameSize() const override { return pel::Size(720, 1280); }
    void TearDown() override {
        pel::AudioEngine::getInstance()->stopAllEffects();
        GameTest::TearDown();
    }
};

TEST_P(StepButtonTest, LeadsWithAClickThroughItsTransitionToTheNamedScene) {
    const Way& way = GetParam();
    auto* scene = dynamic_cast<BaseScene*>(enterScene(way.make));
    ASSERT_NE(scene, nullptr);
    pel::MenuItemImage* button = way.next ? scene->nextButton : scene->backButton;
    ASSERT_NE(button, nullptr);
    button->setVisible(true);  // as the step's work leaves the next button

    testsupport::EffectStarts click("Sounds/click.wav");
    testsupport::tapNode(h(), button);
    EXPECT_TRUE(click.any());
    h().step();
    ASSERT_NE(h().scene(), nullptr);
    EXPECT_EQ(std::type_index(typeid(*h().scene())), way.through) << typeid(*h().scene()).name();
    h().stepSeconds(0.6f);
    pel::Node* landed = testsupport::runningLayer(h());
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(std::type_index(typeid(*landed)), way.lands) << typeid(*landed).name();
    EXPECT_TRUE(pel::messagebox::shown().empty());
}

const std::type_index kFade = typeid(pel::TransitionFade);
const std::type_index kSlideR = typeid(pel::TransitionSlideInR);
const std::type_index kSlideL = typeid(pel::TransitionSlideInL);

INSTANTIATE_TEST_SUITE_P(
    Steps, StepButtonTest,
    ::testing::Values(Way{"ChalkBack", &ChalkCuttingScene::scene, false, typeid(ClotheSelection), kFade},
                      Way{"ChalkNext", &ChalkCuttingScene::scene, true, typeid(SewingScene), kFade},
                      Way{"SewingBack", &SewingScene::scene, false, typeid(ChalkCuttingScene), kFade},
                      Way{"SewingNext", &SewingScene::scene, true, typeid(DecorationScene), kFade},
                      Way{"DecorationBack", &DecorationScene::scene, false, typeid(SewingScene), kSlideL},
                      Way{"DecorationNext", &DecorationScene::scene, true, typeid(TryroomScene), kSlideR},
                      Way{"TryRoomBack", &TryroomScene::scene, false, typeid(DecorationScene), kSlideL},
                      Way{"TryRoomNext", &TryroomScene::scene, true, typeid(EndGameScene), kSlideR}),
    wayName);

class StepBackKeyTest : public StepButtonTest {};

TEST_P(StepBackKeyTest, DoesNothing) {
    pel::Node* layer = enterScene(GetParam().make);
    ASSERT_NE(layer, nullptr);
    pel::Scene* scene = h().scene();
    h().backKey();
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), scene);
    EXPECT_TRUE(pel::messagebox::shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, StepBackKeyTest,
                         ::testing::Values(Way{"Sewing", &SewingScene::scene, false, typeid(void), typeid(void)},
                                           Way{"Decoration", &DecorationScene::scene, false, typeid(void), typeid(void)},
                                           Way{"TryRoom", &TryroomScene::scene, false, typeid(void), typeid(void)}),
                         wayName);

class StepOrderTest : public gametest::GameTest {};

TEST_F(StepOrderTest, RunsFromTheMenuToTheEndAndBackToThePrincessEachStepBackToTheOneBefore) {
    const std::vector<StepOrder::Entry>& steps = StepOrder::steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().step, Step::Menu);
    EXPECT_EQ(steps.front().previous, Step::None);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_EQ(steps[i].next, steps[i + 1].step) << steps[i].name;
        EXPECT_EQ(steps[i + 1].previous, steps[i].step) << steps[i + 1].name;
    }
    EXPECT_EQ(steps.back().step, Step::End);
    EXPECT_EQ(steps.back().next, Step::Princess);
    // Every step's scene is the one the table names.
    for (const StepOrder::Entry& e : steps) {
        pel::Node* layer = enterScene(e.make);
        ASSERT_NE(layer, nullptr) << e.name;
        EXPECT_EQ(StepOrder::entryOf(dynamic_cast<pel::Layer*>(layer)), &e) << e.name;
    }
    EXPECT_EQ(StepOrder::entryOf(nullptr), nullptr);
}

TEST_F(StepOrderTest, AStepWithNothingBeforeItLogsAndStays) {
    auto* menu = dynamic_cast<pel::Layer*>(enterScene(&MainMenuScene::scene));
    ASSERT_NE(menu, nullptr);
    pel::Scene* scene = h().scene();
    StepOrder::goPrevious(menu);
    h().stepSeconds(0.6f);
    EXPECT_EQ(h().scene(), scene);
    EXPECT_TRUE(pel::logcapture::contains("StepOrder: no step before menu"));
}

}  // namespace
