// The try room through real taps: the princess in the decorated dress drawn
// from the record, a new visit without tiara and jewellery, one tiara and
// one piece of jewellery at a time, which strip answers outside its window,
// the next button and leaving; and the stones of a real decoration round
// arriving where the finger left them.
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "TryroomFixture.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/scene/Sprite.h"
#include "pel/services/MessageBox.h"

using namespace tryroomtest;
using pel::Vec2;
using testsupport::effectPlaying;
using testsupport::EffectStarts;
using testsupport::showsPicture;

namespace {

// The dress's children that show a picture, by the picture.
pel::Sprite* childShowing(pel::Node* parent, const std::string& picture, int z) {
    for (auto& c : parent->getChildren()) {
        auto* sprite = dynamic_cast<pel::Sprite*>(c.get());
        if (sprite && sprite->getZOrder() == z && showsPicture(sprite, picture)) return sprite;
    }
    return nullptr;
}

// ---------------------------------------------------------------- entering

TEST_F(TryroomSceneTest, ANewVisitStartsWithoutTiaraAndJewelleryOnTheJewelleryStrip) {
    TryroomScene* l = start();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(gm()->player->selectedTiara.get(), nullptr);
    EXPECT_EQ(gm()->player->selectedJewellery.get(), nullptr);
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    EXPECT_EQ(l->category, TryroomScene::kJewellery);
    EXPECT_EQ(l->strip.items->count(), gm()->jewellery->count());
    EXPECT_FALSE(l->nextButton->isVisible());
    EXPECT_TRUE(l->backButton->isVisible());
    EXPECT_EQ(gm()->activeMenu.get(), l->strip.categoryMenu);
    EXPECT_EQ(l->tiaraSprite, nullptr);
    EXPECT_EQ(l->jewellerySprite, nullptr);
}

TEST_F(TryroomSceneTest, ThePrincessWearsTheDressWithEveryDecorationFromTheRecord) {
    TryroomScene* l = start();
    ASSERT_NE(l->princess, nullptr);
    EXPECT_TRUE(showsPicture(l->princess, gm()->selectedCharacter->getUndressCharacter()->getCString()));
    ASSERT_NE(l->dress, nullptr);
    EXPECT_EQ(l->dress->getParent(), l->princess);
    EXPECT_TRUE(showsPicture(l->dress, gm()->player->selectedCloth->getDressImageName()->getCString()));
    const pel::Size c = l->princess->getContentSize(), d = l->dress->getContentSize();
    EXPECT_NEAR(l->dress->getPositionX(), 0.48f * c.width, 0.01f);
    EXPECT_NEAR(l->dress->getPositionY(), 0.33f * c.height, 0.01f);

    for (size_t i = 0; i < 3; ++i) {
        auto* record = gm()->player->placedStones->at<Stone>(i);
        pel::Sprite* stone = childShowing(l->dress, record->getGridImageName()->getCString(), 10);
        ASSERT_NE(stone, nullptr) << "stone " << i;
        EXPECT_EQ(stone->getPosition(), stonePlace(i)) << "stone " << i;
    }
    pel::Sprite* pattern = childShowing(l->dress, gm()->player->selectedPattern->getInGameImageName()->getCString(), 0);
    ASSERT_NE(pattern, nullptr);
    EXPECT_NEAR(pattern->getPositionX(), 0.495f * d.width, 0.01f);
    pel::Sprite* embellishment =
        childShowing(l->dress, gm()->player->selectedEmbellishment->getInGameImageName()->getCString(), 9);
    ASSERT_NE(embellishment, nullptr);
    EXPECT_NEAR(embellishment->getPositionX(), 0.502f * d.width, 0.01f);
}

// What is drawn when an earlier step chose nothing.
struct MissingCase {
    const char* name;
    bool character, cloth;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingChoiceTest : public TryroomSceneTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    void prepare() override {
        TryroomSceneTest::prepare();
        if (!GetParam().character) gm()->selectedCharacter = nullptr;
        if (!GetParam().cloth) gm()->player->selectedCloth = Clothe::create();
    }
};

TEST_P(MissingChoiceTest, DrawsOnlyWhatWasChosenAndTriesNothingOnAGap) {
    TryroomScene* l = start();
    EXPECT_EQ(l->princess != nullptr, GetParam().character);
    EXPECT_EQ(l->dress != nullptr, GetParam().character && GetParam().cloth);
    EXPECT_TRUE(pel::messagebox::shown().empty());
    h().stepSeconds(2.1f);
    tapItem(0);
    EXPECT_EQ(gm()->player->selectedJewellery.get() != nullptr, GetParam().character);
}

INSTANTIATE_TEST_SUITE_P(Gaps, MissingChoiceTest,
                         ::testing::Values(MissingCase{"NoPrincess", false, true}, MissingCase{"NoCloth", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TryroomSceneTest, AsksWhereTheJewelleryIsAfterOneSecond) {
    start();
    h().stepSeconds(0.9f);
    EXPECT_FALSE(effectPlaying("Sounds/voices/where_jewellery.wav"));
    h().stepSeconds(0.15f);
    EXPECT_TRUE(effectPlaying("Sounds/voices/where_jewellery.wav"));
}

// ---------------------------------------------------------------- trying on

// A second choice of a kind replaces the first, on the princess and in the
// record; the first choice of any kind shows the next button.
struct TryCase {
    const char* name;
    int category;
    int picks[2];
};

void PrintTo(const TryCase& c, std::ostream* os) { *os << c.name; }

class TryOnTest : public TryroomSceneTest, public ::testing::WithParamInterface<TryCase> {
protected:
    bool tiaras() const { return GetParam().category == TryroomScene::kTiaras; }
    pel::Sprite* worn() const { return tiaras() ? s()->tiaraSprite : s()->jewellerySprite; }
    BaseItem* chosen() const {
        return tiaras() ? static_cast<BaseItem*>(gm()->player->selectedTiara.get())
                        : static_cast<BaseItem*>(gm()->player->selectedJewellery.get());
    }
    pel::Array* catalog() const { return tiaras() ? gm()->tiaras.get() : gm()->jewellery.get(); }
};

TEST_P(TryOnTest, ASecondChoiceReplacesTheFirst) {
    TryroomScene* l = start();
    h().stepSeconds(2.1f);
    if (tiaras()) tapCategory(l->tiaraButton);
    EXPECT_FALSE(l->nextButton->isVisible());
    pel::RefPtr<pel::Sprite> first;  // kept alive to see it leave
    for (int pick : GetParam().picks) {
        SCOPED_TRACE("pick " + std::to_string(pick));
        pel::AudioEngine::getInstance()->stopAllEffects();
        EffectStarts sparkle("Sounds/sparkle_short.wav");
        tapItem(pick);
        auto* item = catalog()->at<BaseItem>(static_cast<size_t>(pick));
        EXPECT_EQ(chosen(), item);
        ASSERT_NE(worn(), nullptr);
        EXPECT_EQ(worn()->getParent(), l->princess);
        EXPECT_EQ(worn()->getZOrder(), 110);
        EXPECT_TRUE(showsPicture(worn(), item->getInGameImageName()->getCString()));
        EXPECT_TRUE(sparkle.any());
        EXPECT_TRUE(l->nextButton->isVisible());
        if (first) {
            EXPECT_NE(worn(), first.get());
            EXPECT_EQ(first->getParent(), nullptr);
        }
        first = worn();
    }
    const Vec2 at = tiaras() ? Vec2(0.43f, 0.99f) : Vec2(0.41f, 0.786f);
    const pel::Size c = l->princess->getContentSize();
    EXPECT_NEAR(worn()->getPositionX(), at.x * c.width, 0.01f);
    EXPECT_NEAR(worn()->getPositionY(), at.y * c.height, 0.01f);
    // The other kind is still not worn.
    EXPECT_EQ(tiaras() ? l->jewellerySprite : l->tiaraSprite, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TryOnTest,
                         ::testing::Values(TryCase{"Tiara", TryroomScene::kTiaras, {1, 5}},
                                           TryCase{"Jewellery", TryroomScene::kJewellery, {6, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An item outside the strip's window (the menu never offers such a tap; the
// handlers are called with it): jewellery answers, a tiara does not.
TEST_F(TryroomSceneTest, OnlyTheJewelleryStripAnswersOutsideItsWindow) {
    TryroomScene* l = start();
    h().stepSeconds(2.1f);
    struct Case {
        pel::Node* categoryButton;
        bool answers;
    };
    for (const Case& c : {Case{l->jewelleryButton, true}, Case{l->tiaraButton, false}}) {
        SCOPED_TRACE(c.answers ? "jewellery" : "tiaras");
        tapCategory(c.categoryButton);
        int outside = -1;
        for (int i = static_cast<int>(l->strip.items->count()) - 1; i >= 0; --i)
            if (!l->strip.view->isNodeVisible(stripButton(i))) outside = i;
        ASSERT_GE(outside, 0);
        if (c.answers) l->jewelleryButtonCallback(stripButton(outside));
        else l->tiaraButtonCallback(stripButton(outside));
        pel::Sprite* worn = c.answers ? l->jewellerySprite : l->tiaraSprite;
        EXPECT_EQ(worn != nullptr, c.answers);
    }
}

// ---------------------------------------------------------------- from decoration

TEST_F(TryroomSceneTest, StonesArriveWhereTheyWereDraggedInTheDecorationStep) {
    h().director()->runWithScene(DecorationScene::scene());
    h().step();
    auto* decoration = dynamic_cast<DecorationScene*>(testsupport::runningLayer(h()));
    ASSERT_NE(decoration, nullptr);
    h().stepSeconds(2.1f);
    const Vec2 targets[] = {Vec2(90, 380), Vec2(240, 200)};
    for (int i = 0; i < 2; ++i) {
        testsupport::tapInStrip(h(), decoration->strip.view, decoration->strip.items->at<pel::Node>(i + 3));
        pel::Node* stone = decoration->stoneSprites->at<pel::Node>(static_cast<size_t>(i));
        fingerDrag(pel::testkit::Harness::worldOf(stone), decoration->dress->convertToWorldSpace(targets[i]), 30);
    }
    decoration->nextButton->setVisible(true);
    const testsupport::SceneChange change = testsupport::tapToChangeScene(h(), decoration->nextButton);
    EXPECT_TRUE(change.clicked);
    auto* room = dynamic_cast<TryroomScene*>(change.layer);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(gm()->player->placedStones->count(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* record = gm()->player->placedStones->at<Stone>(static_cast<size_t>(i));
        pel::Sprite* stone = childShowing(room->dress, record->getGridImageName()->getCString(), 10);
        ASSERT_NE(stone, nullptr) << "stone " << i;
        EXPECT_NEAR(stone->getPositionX(), targets[i].x, 0.5f) << "stone " << i;
        EXPECT_NEAR(stone->getPositionY(), targets[i].y, 0.5f) << "stone " << i;
    }
}

// ---------------------------------------------------------------- leaving

TEST_F(TryroomSceneTest, BackButtonSlidesBackToDecorationWhichClearsTheDress) {
    start();
    const testsupport::SceneChange change = testsupport::tapToChangeScene(h(), layer()->backButton);
    EXPECT_TRUE(change.clicked);
    EXPECT_NE(dynamic_cast<DecorationScene*>(change.layer), nullptr);
    EXPECT_EQ(gm()->player->placedStones->count(), 0u);
    EXPECT_EQ(gm()->player->selectedPattern.get(), nullptr);
}

TEST_F(TryroomSceneTest, TheEndScenesBackKeyFadesToANewTryRoomWithoutTiaraAndJewellery) {
    h().director()->runWithScene(EndGameScene::scene());
    h().step();
    h().backKey();
    h().stepSeconds(0.6f);
    EXPECT_NE(dynamic_cast<TryroomScene*>(testsupport::runningLayer(h())), nullptr);
    EXPECT_EQ(gm()->player->selectedTiara.get(), nullptr);
    EXPECT_EQ(gm()->player->selectedJewellery.get(), nullptr);
    // The decorations stay.
    EXPECT_EQ(gm()->player->placedStones->count(), 3u);
}

}  // namespace
