// The decoration step through real taps and drags: what entering it clears,
// the three strips, one pattern and one embellishment at a time, stones that
// pile up and are dragged (the record following them), the strip answering
// only where it shows and the next button (where it leads is tests/game's
// step order test).
#include "DecorationFixture.h"
#include "TryroomScene.h"
#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/scene/Sprite.h"
#include "pel/services/MessageBox.h"

using namespace decorationtest;
using pel::Vec2;
using testsupport::effectPlaying;
using testsupport::EffectStarts;

namespace {

// ---------------------------------------------------------------- entering

TEST_F(DecorationSceneTest, EnteringClearsTheDecorationsAndTheTryRoomChoices) {
    DecorationScene* l = start();
    ASSERT_NE(l, nullptr);
    Player* p = gm()->player.get();
    EXPECT_EQ(placedCount(), 0u);
    EXPECT_EQ(p->selectedPattern.get(), nullptr);
    EXPECT_EQ(p->selectedEmbellishment.get(), nullptr);
    EXPECT_EQ(p->selectedTiara.get(), nullptr);
    EXPECT_EQ(p->selectedJewellery.get(), nullptr);
    // The cloth and the princess stay.
    EXPECT_EQ(p->selectedCloth.get(), gm()->cloths->at<Clothe>(3));
    EXPECT_EQ(gm()->selectedCharacter.get(), gm()->characters->at<Character>(1));
}

TEST_F(DecorationSceneTest, StartsOnTheStonesWithTheDressAndNoWayOnYet) {
    DecorationScene* l = start();
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    EXPECT_EQ(l->category, DecorationScene::kStones);
    EXPECT_EQ(l->strip.items->count(), gm()->stones->count());
    EXPECT_FALSE(l->nextButton->isVisible());
    EXPECT_TRUE(l->backButton->isVisible());
    EXPECT_FALSE(l->isTouchEnabled());
    EXPECT_EQ(gm()->activeMenu.get(), l->strip.categoryMenu);
    ASSERT_NE(l->dress, nullptr);
    EXPECT_EQ(l->dress->getParent(), l->background);
    // The category buttons stand in one column, in this order from the top.
    EXPECT_EQ(l->patternsButton->getPositionX(), l->stonesButton->getPositionX());
    EXPECT_GT(l->stonesButton->getPositionY(), l->patternsButton->getPositionY());
    EXPECT_GT(l->patternsButton->getPositionY(), l->embellishmentsButton->getPositionY());
}

// Finger-sized category buttons reach down to the next button of the same
// column: the column keeps its spacing and stands just clear of it, so that a
// tap on the lowest button's lower edge chooses its category and one on the
// next button's upper edge moves on.
TEST_F(DecorationSceneTest, TheCategoryColumnStandsClearOfTheNextButton) {
    DecorationScene* l = start();
    auto boxOf = [](const pel::Node* n, float scale) {
        const pel::Size s = n->getContentSize() * scale;
        return pel::Rect(n->getPositionX() - s.width / 2, n->getPositionY() - s.height / 2, s.width, s.height);
    };
    const pel::Rect next = boxOf(l->nextButton, l->nextButton->getScaleY());
    const pel::Node* column[] = {l->stonesButton, l->patternsButton, l->embellishmentsButton};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // One column, at its place or moved in from the side on a phone.
        EXPECT_FLOAT_EQ(column[i]->getPositionX(), column[0]->getPositionX());
        EXPECT_LE(column[i]->getPositionX(), 0.8f * l->backgroundSize.width);
        EXPECT_GE(column[i]->getPositionY(), 0.8f * l->backgroundSize.height - 1.15f * i * column[0]->getContentSize().height);
        EXPECT_FALSE(boxOf(column[i], 1.0f).intersectsRect(next));
        if (i > 0) {
            EXPECT_NEAR(column[i - 1]->getPositionY() - column[i]->getPositionY(),
                        1.15f * column[i - 1]->getContentSize().height, 1e-3);
        }
    }

    auto tapAt = [&](const pel::Node* button, float upFromCentre) {
        const Vec2 at = l->background->convertToWorldSpace(
            button->getPosition() + Vec2(0, upFromCentre * button->getContentSize().height * button->getScaleY()));
        h().touchDown(at);
        h().step();
        h().touchUp(at);
        h().stepSeconds(0.6f);
    };
    l->nextButton->setVisible(true);
    tapAt(l->embellishmentsButton, -0.45f);
    EXPECT_EQ(testsupport::runningLayer(h()), l);
    EXPECT_EQ(l->category, DecorationScene::kEmbellishments);
    tapAt(l->nextButton, 0.45f);
    EXPECT_NE(dynamic_cast<TryroomScene*>(testsupport::runningLayer(h())), nullptr);
}

// Each strip's items lie within the height of its window, whole: a tap on any
// part of one reaches it, and none is cut by the window's top or bottom.
TEST_F(DecorationSceneTest, EveryStripItemFitsTheWindowsHeight) {
    DecorationScene* l = start();
    pel::Node* buttons[] = {l->stonesButton, l->patternsButton, l->embellishmentsButton};
    for (pel::Node* button : buttons) {
        tapCategory(button);
        SCOPED_TRACE(l->category);
        const pel::Rect window = l->strip.view->getViewRectInWorld();
        ASSERT_GT(l->strip.items->count(), 0u);
        for (size_t i = 0; i < l->strip.items->count(); ++i) {
            const pel::Node* item = stripButton(static_cast<int>(i));
            const pel::Size s = item->getContentSize();
            const pel::Rect box = item->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, s.width, s.height));
            EXPECT_GE(box.getMinY(), window.getMinY() - 0.01f) << "item " << i;
            EXPECT_LE(box.getMaxY(), window.getMaxY() + 0.01f) << "item " << i;
        }
    }
}

TEST_F(DecorationSceneTest, AsksToDecorateAfterOneSecond) {
    start();
    h().stepSeconds(0.9f);
    EXPECT_FALSE(effectPlaying("Sounds/voices/lets_decorate.wav"));
    h().stepSeconds(0.15f);
    EXPECT_TRUE(effectPlaying("Sounds/voices/lets_decorate.wav"));
}

// ---------------------------------------------------------------- strips

TEST_F(DecorationSceneTest, ACategoryButtonBuildsItsStripAgainEvenWhenShown) {
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    struct Step {
        pel::Node* button;
        int category;
        size_t items;
    };
    const Step steps[] = {{l->patternsButton, DecorationScene::kPatterns, gm()->patterns->count()},
                          {l->embellishmentsButton, DecorationScene::kEmbellishments, gm()->embellishments->count()},
                          {l->embellishmentsButton, DecorationScene::kEmbellishments, gm()->embellishments->count()},
                          {l->stonesButton, DecorationScene::kStones, gm()->stones->count()}};
    for (const Step& step : steps) {
        SCOPED_TRACE("category " + std::to_string(step.category));
        const pel::RefPtr<pel::Node> before = l->strip.background;  // kept alive to see it leave
        testsupport::tapNode(h(), step.button);
        h().step();
        EXPECT_EQ(l->category, step.category);
        EXPECT_NE(l->strip.background, before.get());
        EXPECT_EQ(l->strip.items->count(), step.items);
        EXPECT_EQ(l->strip.view->getParent(), l->strip.background);
        // Its hint swing runs again.
        EXPECT_GT(l->strip.menu->numberOfRunningActions(), 0u);
        // Only one strip is on the background.
        int strips = 0;
        for (auto& child : l->background->getChildren()) strips += child.get() == l->strip.background;
        EXPECT_EQ(strips, 1);
        EXPECT_EQ(before->getParent(), nullptr);
        h().stepSeconds(2.1f);
    }
}

// Each category's first item: the next button shows with the first item of
// any kind; touch (for dragging) comes on with a stone or an embellishment.
struct FirstItemCase {
    const char* name;
    int category;
    bool touchOn;
    bool sparkleSound;
};

void PrintTo(const FirstItemCase& c, std::ostream* os) { *os << c.name; }

class FirstItemTest : public DecorationSceneTest, public ::testing::WithParamInterface<FirstItemCase> {};

TEST_P(FirstItemTest, TheNextButtonWaitsForTheFirstItem) {
    const FirstItemCase& c = GetParam();
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    pel::Node* buttons[] = {nullptr, l->stonesButton, l->patternsButton, l->embellishmentsButton};
    tapCategory(buttons[c.category]);
    EXPECT_FALSE(l->nextButton->isVisible());
    pel::AudioEngine::getInstance()->stopAllEffects();
    EffectStarts sparkle("Sounds/sparkle_short.wav");
    tapItem(1);
    EXPECT_TRUE(l->nextButton->isVisible());
    EXPECT_GT(l->nextButton->numberOfRunningActions(), 0u);  // it glides to and fro
    EXPECT_EQ(l->isTouchEnabled(), c.touchOn);
    EXPECT_EQ(sparkle.any(), c.sparkleSound);
    // The twinkles over the new item are a short burst.
    auto* twinkles = testsupport::findNode<pel::ParticleSystem>(l->dress);
    ASSERT_NE(twinkles, nullptr);
    EXPECT_EQ(twinkles->getZOrder(), 50);
    h().stepSeconds(5.0f);
    EXPECT_EQ(testsupport::findNode<pel::ParticleSystem>(l->dress), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Categories, FirstItemTest,
                         ::testing::Values(FirstItemCase{"Stone", DecorationScene::kStones, true, true},
                                           FirstItemCase{"Pattern", DecorationScene::kPatterns, false, false},
                                           FirstItemCase{"Embellishment", DecorationScene::kEmbellishments, true,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- pattern and embellishment

// A second choice of a kind replaces the first, on the dress and in the
// record; the same one again is drawn anew.
struct ReplaceCase {
    const char* name;
    int category;
    int picks[3];
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceTest : public DecorationSceneTest, public ::testing::WithParamInterface<ReplaceCase> {
protected:
    pel::Sprite* shown() const {
        return GetParam().category == DecorationScene::kPatterns ? s()->patternSprite : s()->embellishmentSprite;
    }
    BaseItem* chosen() const {
        return GetParam().category == DecorationScene::kPatterns
                   ? static_cast<BaseItem*>(gm()->player->selectedPattern.get())
                   : static_cast<BaseItem*>(gm()->player->selectedEmbellishment.get());
    }
    pel::Array* catalog() const {
        return GetParam().category == DecorationScene::kPatterns ? gm()->patterns.get() : gm()->embellishments.get();
    }
};

TEST_P(ReplaceTest, ANewChoiceReplacesTheLastOfItsKind) {
    const ReplaceCase& c = GetParam();
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    tapCategory(c.category == DecorationScene::kPatterns ? static_cast<pel::Node*>(l->patternsButton)
                                                         : static_cast<pel::Node*>(l->embellishmentsButton));
    pel::RefPtr<pel::Sprite> last;  // kept alive to see it leave
    for (int pick : c.picks) {
        SCOPED_TRACE("pick " + std::to_string(pick));
        tapItem(pick);
        auto* item = catalog()->at<BaseItem>(static_cast<size_t>(pick));
        EXPECT_EQ(chosen(), item);
        ASSERT_NE(shown(), nullptr);
        EXPECT_NE(shown(), last.get());
        EXPECT_EQ(shown()->getParent(), l->dress);
        EXPECT_TRUE(testsupport::showsPicture(shown(), item->getInGameImageName()->getCString()));
        if (last) {
            EXPECT_EQ(last->getParent(), nullptr);
        }
        last = shown();
    }
    int drawn = 0;
    for (auto& child : l->dress->getChildren()) drawn += dynamic_cast<pel::Sprite*>(child.get()) != nullptr;
    EXPECT_EQ(drawn, 1);
    const Vec2 expected = c.category == DecorationScene::kPatterns ? Vec2(0.495f, 0.516f) : Vec2(0.502f, 0.516f);
    EXPECT_NEAR(shown()->getPositionX(), expected.x * l->dress->getContentSize().width, 0.01f);
    EXPECT_NEAR(shown()->getPositionY(), expected.y * l->dress->getContentSize().height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceTest,
                         ::testing::Values(ReplaceCase{"Pattern", DecorationScene::kPatterns, {2, 4, 4}},
                                           ReplaceCase{"Embellishment", DecorationScene::kEmbellishments, {0, 3, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- stones

TEST_F(DecorationSceneTest, StonesPileUpAsCopiesOfTheCatalogStones) {
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    const int picks[] = {2, 0, 2};
    for (int pick : picks) tapItem(pick);
    ASSERT_EQ(placedCount(), 3u);
    ASSERT_EQ(l->stoneSprites->count(), 3u);
    const pel::Size d = l->dress->getContentSize();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("stone " + std::to_string(i));
        auto* catalogStone = gm()->stones->at<Stone>(static_cast<size_t>(picks[i]));
        EXPECT_NE(placed(i), catalogStone);
        EXPECT_STREQ(placed(i)->imageText(), catalogStone->imageText());
        EXPECT_STREQ(placed(i)->nameText(), catalogStone->nameText());
        EXPECT_TRUE(placed(i)->isCategory("Stone"));
        EXPECT_NEAR(placed(i)->getPosition().x, 0.45f * d.width, 0.01f);
        EXPECT_NEAR(placed(i)->getPosition().y, 0.62f * d.height, 0.01f);
        EXPECT_EQ(catalogStone->getPosition(), Vec2());
        EXPECT_EQ(stoneSprite(i)->getParent(), l->dress);
        EXPECT_EQ(stoneSprite(i)->getZOrder(), 10);
        EXPECT_TRUE(testsupport::showsPicture(static_cast<pel::Sprite*>(stoneSprite(i)),
                                              catalogStone->getGridImageName()->getCString()));
    }
}

TEST_F(DecorationSceneTest, ATouchOnOverlappingStonesDragsTheOnePlacedLast) {
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    for (int pick : {0, 1, 2}) tapItem(pick);
    const Vec2 start = placed(0)->getPosition();
    const Vec2 target = start + Vec2(-60, -150);
    dragOnDress(start, target);
    EXPECT_NEAR(placed(2)->getPosition().x, target.x, 0.5f);
    EXPECT_NEAR(placed(2)->getPosition().y, target.y, 0.5f);
    EXPECT_EQ(stoneSprite(2)->getPosition(), placed(2)->getPosition());
    for (int i : {0, 1}) EXPECT_EQ(placed(i)->getPosition(), start) << "stone " << i;
    EXPECT_FALSE(l->dragging);

    // Again on the pile: now the second stone is on top there.
    dragOnDress(start, start + Vec2(80, 0));
    EXPECT_NEAR(placed(1)->getPosition().x, start.x + 80, 0.5f);
    EXPECT_EQ(placed(0)->getPosition(), start);
}

TEST_F(DecorationSceneTest, ADraggedStoneKeepsItsPlaceAndATouchBesideTheStonesMovesNothing) {
    start();
    h().stepSeconds(2.1f);
    tapItem(3);
    const Vec2 at = placed(0)->getPosition();
    // Off the dress too: there are no bounds.
    const Vec2 away = Vec2(-40, 30);
    dragOnDress(at, away);
    h().stepSeconds(1.0f);
    EXPECT_NEAR(placed(0)->getPosition().x, away.x, 0.5f);
    EXPECT_NEAR(placed(0)->getPosition().y, away.y, 0.5f);
    // A drag that begins beside every stone drags nothing.
    dragOnDress(at, at + Vec2(50, 50));
    EXPECT_NEAR(placed(0)->getPosition().x, away.x, 0.5f);
    EXPECT_NEAR(placed(0)->getPosition().y, away.y, 0.5f);
}

TEST_F(DecorationSceneTest, TheStripAnswersOnlyWhereItShows) {
    DecorationScene* l = start();
    h().stepSeconds(2.1f);
    pel::ScrollView* view = l->strip.view;
    // The last item whose centre is in the view's window and the first one
    // wholly past it.
    int shown = -1, outside = -1;
    for (int i = 0; i < static_cast<int>(l->strip.items->count()); ++i) {
        if (view->getViewRectInWorld().containsPoint(pel::testkit::Harness::worldOf(stripButton(i)))) shown = i;
        else if (!view->isNodeVisible(stripButton(i)) && outside < 0 && shown >= 0) outside = i;
    }
    ASSERT_GT(shown, 0);
    ASSERT_GT(outside, shown);
    // A tap where the item past the window would be drawn places nothing.
    testsupport::tapNode(h(), stripButton(outside));
    h().step();
    EXPECT_EQ(placedCount(), 0u);
    testsupport::tapNode(h(), stripButton(shown));
    h().step();
    ASSERT_EQ(placedCount(), 1u);
    EXPECT_STREQ(placed(0)->imageText(), gm()->stones->at<Stone>(static_cast<size_t>(shown))->imageText());
    // The handler itself refuses an item outside the window.
    l->stonesButtonClick(stripButton(outside));
    EXPECT_EQ(placedCount(), 1u);
    EXPECT_EQ(l->stoneSprites->count(), 1u);
}

}  // namespace
