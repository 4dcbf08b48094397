// The chalk-and-scissors step through real touch sequences: which quarter a
// tool outlines or cuts, where the quarters answer, the change from chalk to
// scissors, the sparkles, the take-outs and the end of cutting (where the
// buttons lead is tests/game's step order test).
#include <cmath>
#include <set>

#include "ChalkFixture.h"
#include "SceneSteps.h"
#include "ScreenEdge.h"
#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/scene/Sprite.h"
#include "pel/services/MessageBox.h"

using namespace chalktest;
using pel::Rect;
using pel::Vec2;

namespace {

// ---------------------------------------------------------------- layout

TEST_F(ChalkSceneTest, StartsChalkingWithTheQuartersTilingTheTintedCloth) {
    ChalkCuttingScene* c = s();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mode, ChalkCuttingScene::kChalking);
    EXPECT_TRUE(c->isTouchEnabled());
    EXPECT_FALSE(c->nextButton->isVisible());
    EXPECT_TRUE(c->backButton->isVisible());
    EXPECT_EQ(javaCallCount("GASendScreenMeasure"), 1u);

    const pel::Color3B tint = gm()->player->selectedCloth->getColor();
    EXPECT_EQ(c->clothSprite->getColor(), tint);
    EXPECT_EQ(c->dressPiece->getColor(), tint);
    const Rect cloth = worldRect(c->clothSprite);
    // The guides keep the exact cut; where they meet is the cut's corner.
    const pel::Vec2 cut = sharedCorner();
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(quarterName(q));
        const bool right = q == Q::TopRight || q == Q::BottomRight, top = q == Q::TopLeft || q == Q::TopRight;
        // Holders, dotted and chalk lines sit flush in their corner of the cloth.
        const Rect holder = worldRect(c->quarterHolder[q]);
        EXPECT_NEAR(right ? holder.getMaxX() : holder.getMinX(), right ? cloth.getMaxX() : cloth.getMinX(), 0.01f);
        EXPECT_NEAR(top ? holder.getMaxY() : holder.getMinY(), top ? cloth.getMaxY() : cloth.getMinY(), 0.01f);
        for (pel::Node* n : {static_cast<pel::Node*>(c->dottedLine[q]), static_cast<pel::Node*>(c->chalkLine[q])}) {
            const Rect r = worldRect(n);
            EXPECT_NEAR(right ? r.getMaxX() : r.getMinX(), right ? holder.getMaxX() : holder.getMinX(), 0.01f);
            EXPECT_NEAR(top ? r.getMaxY() : r.getMinY(), top ? holder.getMaxY() : holder.getMinY(), 0.01f);
        }
        // The cut pieces cover the cloth, overlapping their neighbours a
        // little across both cuts, so that no row of pixels between them is
        // left uncovered.
        const float acrossX = right ? cut.x - holder.getMinX() : holder.getMaxX() - cut.x;
        const float acrossY = top ? cut.y - holder.getMinY() : holder.getMaxY() - cut.y;
        for (float across : {acrossX, acrossY}) {
            EXPECT_GE(across, 1.0f);
            EXPECT_LE(across, 0.02f * cloth.size.width);
        }
        EXPECT_EQ(c->dottedLine[q]->getOpacity(), 255);
        EXPECT_EQ(c->chalkLine[q]->getOpacity(), 0);
        EXPECT_EQ(c->quarterPiece[q]->getColor(), tint);
        EXPECT_EQ(c->quarterPiece[q]->getParent(), c->quarterHolder[q]);
    }
    EXPECT_EQ(c->chalk->getZOrder(), 100);
}

TEST_F(ChalkSceneTest, AsksToMarkTheOutlineAfterOneSecond) {
    h().stepSeconds(0.9f);
    EXPECT_FALSE(effectPlaying("Sounds/voices/mark_outline.wav"));
    h().stepSeconds(0.15f);
    EXPECT_TRUE(effectPlaying("Sounds/voices/mark_outline.wav"));
}

// ---------------------------------------------------------------- chalking

// Each move outlines at most one quarter: the first in the order bottom
// left, top left, top right, bottom right among those the chalk touches.
struct OverlapCase {
    const char* name;
    int a, b;          // the two quarters whose shared edge the chalk sits on (-1, -1: the shared corner)
    int expected[4];   // quarters outlined by successive moves there (-1: none)
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ChalkOverlapTest : public ChalkSceneTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    Vec2 spot(const OverlapCase& c) const {
        if (c.a < 0) return sharedCorner();
        // Halfway along the shared edge, on the border between the two.
        const Vec2 pa = quarterCentre(c.a), pb = quarterCentre(c.b), corner = sharedCorner();
        return Vec2(pa.x == pb.x ? pa.x : corner.x, pa.y == pb.y ? pa.y : corner.y);
    }
};

TEST_P(ChalkOverlapTest, OutlinesOnlyTheFirstInTestOrderPerMove) {
    const OverlapCase& c = GetParam();
    const Vec2 p = spot(c);
    h().touchDown(chalkAt());
    h().step();
    std::set<int> outlined;
    for (int expected : c.expected) {
        // A one-point wiggle: another move event with the chalk on the same spot.
        h().touchMove(p + Vec2(static_cast<float>(outlined.size() % 2), 0));
        h().step();
        if (expected >= 0) outlined.insert(expected);
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(std::string("after move ") + std::to_string(outlined.size()) + ", " + quarterName(q));
            EXPECT_EQ(s()->quarterDone[q], outlined.count(q) == 1);
            EXPECT_EQ(s()->chalkLine[q]->numberOfRunningActions() > 0, outlined.count(q) == 1);
        }
    }
    h().touchUp(p);
    h().stepSeconds(2.5f);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(s()->chalkLine[q]->getOpacity(), outlined.count(q) ? 255 : 0) << quarterName(q);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, ChalkOverlapTest,
    ::testing::Values(OverlapCase{"SharedCorner", -1, -1, {Q::BottomLeft, Q::TopLeft, Q::TopRight, Q::BottomRight}},
                      OverlapCase{"TopEdge", Q::TopLeft, Q::TopRight, {Q::TopLeft, Q::TopRight, -1, -1}},
                      OverlapCase{"LeftEdge", Q::TopLeft, Q::BottomLeft, {Q::BottomLeft, Q::TopLeft, -1, -1}},
                      OverlapCase{"RightEdge", Q::TopRight, Q::BottomRight, {Q::TopRight, Q::BottomRight, -1, -1}},
                      OverlapCase{"BottomEdge", Q::BottomLeft, Q::BottomRight, {Q::BottomLeft, Q::BottomRight, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChalkSceneTest, TouchNotBegunOnTheChalkOutlinesNothing) {
    const Vec2 start = chalkAt();
    // Begins on the cloth, passes over the chalk and all four quarters.
    h().touchDown(quarterCentre(Q::TopRight));
    h().step();
    for (Vec2 p : {chalkAt(), quarterCentre(Q::BottomLeft), quarterCentre(Q::TopLeft), sharedCorner(),
                   quarterCentre(Q::BottomRight), quarterCentre(Q::TopRight)}) {
        h().touchMove(p);
        h().step();
    }
    h().touchUp(quarterCentre(Q::TopRight));
    h().stepSeconds(3.0f);
    EXPECT_EQ(outlinedCount(), 0);
    EXPECT_FALSE(s()->chalkActive);
    EXPECT_EQ(s()->chalk->getPosition(), s()->convertToNodeSpace(start));
    for (int q = 0; q < 4; ++q) EXPECT_EQ(s()->chalkLine[q]->getOpacity(), 0) << quarterName(q);
    EXPECT_EQ(javaCallCount("GASendEvent"), 0u);

    // A new touch on the chalk works; lifting it ends the chalk's hold.
    chalkTo({quarterCentre(Q::TopLeft)});
    EXPECT_TRUE(s()->quarterDone[Q::TopLeft]);
    EXPECT_EQ(outlinedCount(), 1);
    h().touchDown(quarterCentre(Q::BottomRight));
    h().touchMove(quarterCentre(Q::BottomLeft));
    h().touchUp(quarterCentre(Q::BottomLeft));
    h().step();
    EXPECT_EQ(outlinedCount(), 1);
    EXPECT_EQ(javaCallCount("GASendEvent"), 1u);  // "Chalking Started", once
}

// The quarters answer the tools where they are drawn, not where their
// cloth-space rectangle would lie if it were read in the layer's space.
struct SpotCase {
    const char* name;
    bool scissors;
    int quarter;
};

void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class HitSpotTest : public ChalkSceneTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(HitSpotTest, AQuarterAnswersWhereItIsDrawn) {
    const SpotCase& c = GetParam();
    if (c.scissors) outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    pel::Sprite* tool = c.scissors ? l->scissors : l->chalk;
    // The dotted line's rectangle in the cloth's own space, taken as layer points.
    const Vec2 unconverted = l->convertToWorldSpace(l->dottedLine[c.quarter]->getPosition());
    // At that spot the tool covers no drawn quarter.
    const pel::Size ts = tool->getContentSize();
    const Rect toolThere(unconverted.x - ts.width / 2, unconverted.y - ts.height / 2, ts.width, ts.height);
    for (int q = 0; q < 4; ++q) ASSERT_FALSE(toolThere.intersectsRect(worldRect(l->dottedLine[q]))) << quarterName(q);

    h().touchDown(c.scissors ? scissorsAt() : chalkAt());
    h().step();
    h().touchMove(unconverted);
    h().step();
    h().touchMove(unconverted + Vec2(1, 1));
    h().step();
    // The tool is where the finger is, but for a narrow screen's side,
    // where it stops with its margin kept.
    const Vec2 finger = l->convertToNodeSpace(unconverted + Vec2(1, 1));
    EXPECT_EQ(tool->getPositionY(), finger.y);
    if (tool->getPositionX() != finger.x) {
        const float W = h().director()->getWinSize().width;
        // Held by the circle it turns in, that circle at the margin.
        const pel::Size ts = tool->getContentSize();
        const pel::AffineTransform t = tool->nodeToWorldTransform();
        const pel::Rect box = t.applyToRect(Rect(0, 0, ts.width, ts.height));
        const float m = ScreenEdge::sideMargin(W);
        EXPECT_GE(box.getMinX(), m - 0.5f);
        EXPECT_LE(box.getMaxX(), W - m + 0.5f);
        const float r = 0.5f * (t.apply(Vec2(ts.width, ts.height)) - t.apply(Vec2())).length();
        EXPECT_TRUE(std::abs(box.getMidX() - r - m) < 0.5f || std::abs(W - m - box.getMidX() - r) < 0.5f)
            << box.getMinX() << ".." << box.getMaxX() << " held away from the finger at " << finger.x;
    }
    if (c.scissors) {
        EXPECT_FALSE(l->sparkleShown[c.quarter]);
        h().stepSeconds(2.1f);  // no take-out follows
        EXPECT_EQ(l->quarterHolder[c.quarter]->numberOfRunningActions(), 0u);
    } else {
        EXPECT_EQ(l->chalkLine[c.quarter]->numberOfRunningActions(), 0u);
    }
    EXPECT_FALSE(l->quarterDone[c.quarter]);

    h().touchMove(quarterCentre(c.quarter));
    h().step();
    if (c.scissors) {
        EXPECT_TRUE(l->sparkleShown[c.quarter]);
        h().stepSeconds(2.0f);
    }
    EXPECT_TRUE(l->quarterDone[c.quarter]);
    for (int q = 0; q < 4; ++q)
        if (q != c.quarter) { EXPECT_FALSE(l->quarterDone[q]) << quarterName(q); }
    h().touchUp(quarterCentre(c.quarter));
    h().step();
}

INSTANTIATE_TEST_SUITE_P(Spots, HitSpotTest,
                         ::testing::Values(SpotCase{"ChalkBottomLeft", false, Q::BottomLeft},
                                           SpotCase{"ChalkBottomRight", false, Q::BottomRight},
                                           SpotCase{"ScissorsBottomLeft", true, Q::BottomLeft},
                                           SpotCase{"ScissorsBottomRight", true, Q::BottomRight}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- chalk to scissors

TEST_F(ChalkSceneTest, FourthOutlineBringsTheScissorsTwoSecondsLater) {
    chalkTo({quarterCentre(Q::BottomLeft), quarterCentre(Q::TopLeft), quarterCentre(Q::TopRight)});
    h().stepSeconds(3.0f);
    EXPECT_EQ(s()->mode, ChalkCuttingScene::kChalking);  // three outlines are not enough
    chalkTo({quarterCentre(Q::BottomRight)});
    h().stepSeconds(1.9f);
    EXPECT_EQ(s()->mode, ChalkCuttingScene::kChalking);
    EXPECT_EQ(s()->dottedLine[0]->getOpacity(), 255);
    h().stepSeconds(0.15f);
    // The chalk slides off with the touches off; the dotted lines are gone.
    EXPECT_EQ(s()->mode, ChalkCuttingScene::kChangingToCutting);
    EXPECT_FALSE(s()->isTouchEnabled());
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(s()->dottedLine[q]->getOpacity(), 0);
        EXPECT_FALSE(s()->quarterDone[q]);
        // The last line is still fading in (2.5 s); the others are solid.
        if (q == Q::BottomRight) {
            EXPECT_GT(s()->chalkLine[q]->getOpacity(), 150);
        } else {
            EXPECT_EQ(s()->chalkLine[q]->getOpacity(), 255);
        }
    }
    h().stepSeconds(0.25f);
    EXPECT_EQ(s()->mode, ChalkCuttingScene::kCutting);
    EXPECT_TRUE(s()->isTouchEnabled());
    EXPECT_FALSE(s()->chalk->isVisible());
    EXPECT_FLOAT_EQ(s()->chalk->getPositionX(), -0.5f * s()->backgroundSize.width);
    // The plain cloth is see-through; what lies on it stays.
    EXPECT_EQ(s()->clothSprite->getOpacity(), 0);
    EXPECT_TRUE(s()->clothSprite->isVisible());
    EXPECT_EQ(s()->quarterPiece[0]->getOpacity(), 255);
    EXPECT_EQ(s()->dressPiece->getOpacity(), 255);
    // The scissors rock gently.
    const float r0 = s()->scissors->getRotation();
    h().stepSeconds(0.5f);
    EXPECT_NE(s()->scissors->getRotation(), r0);
    EXPECT_LE(std::fabs(s()->scissors->getRotation()), 2.01f);
    EXPECT_FALSE(effectPlaying("Sounds/voices/start_cutting.wav"));
    h().stepSeconds(0.6f);
    EXPECT_TRUE(effectPlaying("Sounds/voices/start_cutting.wav"));
}

// ---------------------------------------------------------------- cutting

TEST_F(ChalkSceneTest, ScissorsSnipAndSoundWhileHeld) {
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    const Vec2 away(20, 20);  // over no quarter
    h().touchDown(scissorsAt());
    EXPECT_TRUE(l->scissorsActive);
    EXPECT_TRUE(effectPlaying("Sounds/Sissor.wav"));
    pel::Texture* first = l->scissors->getTexture();
    // The snipping starts at the next frame: 0.2 s a frame.
    h().step();
    h().stepSeconds(0.25f);
    EXPECT_NE(l->scissors->getTexture(), first);
    h().touchMove(away);
    h().step();
    h().touchUp(away);
    EXPECT_FALSE(l->scissorsActive);
    EXPECT_FALSE(effectPlaying("Sounds/Sissor.wav"));
    // At the next frame the first picture is set back (the snipping itself
    // runs on and ends on the picture it started from).
    h().step();
    EXPECT_EQ(l->scissors->getTexture(), first);
    h().stepSeconds(5.0f);
    EXPECT_EQ(l->scissors->getTexture(), first);
    EXPECT_EQ(javaCallCount("GASendEvent"), 2u);  // chalking and cutting started

}

TEST_F(ChalkSceneTest, AnyMoveCutsTheQuarterUnderTheRestingScissors) {
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    h().touchDown(scissorsAt());
    h().step();
    h().touchMove(quarterCentre(Q::TopRight));
    h().step();
    h().touchUp(quarterCentre(Q::TopRight));
    h().stepSeconds(3.5f);
    ASSERT_TRUE(l->quarterDone[Q::TopRight]);
    h().touchDown(quarterCentre(Q::TopLeft));
    h().step();
    // The scissors still lie on top right, which is out: moves elsewhere cut nothing.
    h().touchMove(Vec2(30, 30));
    h().step();
    EXPECT_FALSE(l->sparkleShown[Q::TopLeft]);
    h().touchUp(Vec2(30, 30));
    h().step();

    // Moved onto bottom right by a held touch and left there ...
    h().touchDown(scissorsAt());
    h().touchMove(quarterCentre(Q::BottomRight));
    h().touchUp(quarterCentre(Q::BottomRight));
    h().stepSeconds(3.5f);
    ASSERT_TRUE(l->quarterDone[Q::BottomRight]);
    // ... a finger far away from them (not holding them) cuts what they cover.
    l->scissors->setPosition(l->convertToNodeSpace(quarterCentre(Q::BottomLeft)));
    h().touchDown(Vec2(700, 1250));
    h().touchMove(Vec2(690, 1240));
    EXPECT_TRUE(l->sparkleShown[Q::BottomLeft]);
    EXPECT_EQ(l->scissors->getPosition(), l->convertToNodeSpace(quarterCentre(Q::BottomLeft)));
    h().touchUp(Vec2(690, 1240));
    h().stepSeconds(2.1f);
    EXPECT_TRUE(l->quarterDone[Q::BottomLeft]);
}

TEST_F(ChalkSceneTest, SparkleOncePerQuarterWhereTheScissorsAre) {
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    std::vector<pel::RefPtr<pel::Node>> sparkles;  // kept so no address is seen twice
    auto collect = [&] {
        for (auto& child : l->background->getChildren()) {
            if (child->getName() != "cutSparkle") continue;
            bool seen = false;
            for (auto& s : sparkles) seen = seen || s.get() == child.get();
            if (!seen) sparkles.push_back(child);
        }
    };
    h().touchDown(scissorsAt());
    h().step();
    const int order[] = {Q::BottomLeft, Q::TopLeft, Q::TopRight, Q::BottomRight};
    for (int i = 0; i < 4; ++i) {
        const int q = order[i];
        SCOPED_TRACE(quarterName(q));
        // Many hits of the same quarter, then the take-out, then more moves over it.
        for (int k = 0; k < 30; ++k) {
            h().touchMove(quarterCentre(q) + Vec2(static_cast<float>(k % 3), 0));
            h().step();
            collect();
        }
        ASSERT_EQ(sparkles.size(), static_cast<size_t>(i + 1));
        auto* sparkle = dynamic_cast<pel::ParticleSystem*>(sparkles.back().get());
        ASSERT_NE(sparkle, nullptr);
        EXPECT_FLOAT_EQ(sparkle->getDuration(), 0.25f);
        EXPECT_EQ(sparkle->getZOrder(), 50);
        // Drawn where the scissors were at the first hit.
        const Vec2 at = l->background->convertToWorldSpace(sparkle->getPosition());
        EXPECT_NEAR(at.x, quarterCentre(q).x, 0.01f);
        EXPECT_NEAR(at.y, quarterCentre(q).y, 0.01f);
        h().stepSeconds(2.0f);
        for (int k = 0; k < 10; ++k) {
            h().touchMove(quarterCentre(q) + Vec2(static_cast<float>(k % 2), 0));
            h().step();
            collect();
        }
        EXPECT_EQ(sparkles.size(), static_cast<size_t>(i + 1));
    }
    h().touchUp(quarterCentre(Q::BottomRight));
    h().step();
}

struct CutCase {
    const char* name;
    int quarter;
    float angle;  // the scissors' turn at the cut
    Vec2 step;    // the holder's move at take-out, in its own sizes (x by w, y by h)
    float turn;   // the holder's rotation at take-out
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutTest : public ChalkSceneTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTest, CutTurnsTheScissorsAndTakesTheQuarterOutTwoSecondsLater) {
    const CutCase& c = GetParam();
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    pel::Sprite* holder = l->quarterHolder[c.quarter];
    const Vec2 before = holder->getPosition();
    const pel::Size size = holder->getContentSize();
    h().touchDown(scissorsAt());
    h().step();
    // Freeze the rock so the cut's turn can be read on its own.
    l->scissors->stopAllActions();
    l->scissors->setRotation(0);
    h().touchMove(quarterCentre(c.quarter));
    h().step();
    h().touchUp(quarterCentre(c.quarter));
    h().stepSeconds(0.3f);
    EXPECT_NEAR(l->scissors->getRotation(), c.angle, 0.01f);
    h().stepSeconds(1.6f);
    EXPECT_FALSE(l->quarterDone[c.quarter]);
    EXPECT_EQ(holder->getPosition(), before);
    h().stepSeconds(0.2f);
    EXPECT_TRUE(l->quarterDone[c.quarter]);
    EXPECT_EQ(l->scissors->getRotation(), 0.0f);
    h().stepSeconds(1.5f);
    EXPECT_NEAR(holder->getPositionX(), before.x + c.step.x * size.width, 0.01f);
    EXPECT_NEAR(holder->getPositionY(), before.y + c.step.y * size.height, 0.01f);
    EXPECT_NEAR(holder->getRotation(), c.turn, 0.01f);
    EXPECT_EQ(l->chalkLine[c.quarter]->getOpacity(), 0);
    // One quarter out is not the end of cutting.
    EXPECT_FALSE(l->nextButton->isVisible());
    for (int q = 0; q < 4; ++q)
        if (q != c.quarter) { EXPECT_EQ(l->chalkLine[q]->getOpacity(), 255) << quarterName(q); }
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, CutTest,
    ::testing::Values(CutCase{"TopLeft", Q::TopLeft, 45.0f, Vec2(-1.0f / 12, 1.0f / 8), -10.0f},
                      CutCase{"TopRight", Q::TopRight, 75.0f, Vec2(1.0f / 12, 1.0f / 10), 10.0f},
                      CutCase{"BottomLeft", Q::BottomLeft, -75.0f, Vec2(-1.0f / 10, 0), 0.0f},
                      CutCase{"BottomRight", Q::BottomRight, 145.0f, Vec2(1.0f / 12, -1.0f / 10), 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChalkSceneTest, EveryHitBeforeTheTakeOutMovesTheQuarterFurther) {
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    pel::Sprite* holder = l->quarterHolder[Q::BottomLeft];
    const float x0 = holder->getPositionX(), step = holder->getContentSize().width / 10;
    h().touchDown(scissorsAt());
    h().touchMove(quarterCentre(Q::BottomLeft));
    h().step();
    h().stepSeconds(1.0f);
    h().touchMove(quarterCentre(Q::BottomLeft) + Vec2(1, 0));  // a second hit, 1 s later
    h().touchUp(quarterCentre(Q::BottomLeft) + Vec2(1, 0));
    h().stepSeconds(5.0f);
    // The first take-out (1.25 s long) is four fifths done when the second
    // starts one more step from where the quarter then is.
    EXPECT_LT(holder->getPositionX(), x0 - 1.7f * step);
    EXPECT_GT(holder->getPositionX(), x0 - 1.9f * step);
}

TEST_F(ChalkSceneTest, NextButtonThreeSecondsAfterTheFirstHitOnTheLastQuarter) {
    outlineAllAndWaitForScissors();
    ChalkCuttingScene* l = s();
    h().touchDown(scissorsAt());
    h().step();
    for (int q : {Q::BottomLeft, Q::TopLeft, Q::TopRight}) {
        h().touchMove(quarterCentre(q));
        h().step();
    }
    h().stepSeconds(2.5f);
    ASSERT_EQ(outlinedCount(), 3);
    EXPECT_FALSE(l->nextButton->isVisible());

    // First hit on the last quarter, then more hits at 0.5 s and 1.0 s.
    h().touchMove(quarterCentre(Q::BottomRight));
    for (int k = 1; k <= 2; ++k) {
        h().step(30);
        h().touchMove(quarterCentre(Q::BottomRight) + Vec2(static_cast<float>(k), 0));
    }
    h().step(180 - 60 - 2);
    EXPECT_TRUE(l->quarterDone[Q::BottomRight]);
    EXPECT_FALSE(l->nextButton->isVisible());
    EXPECT_FALSE(l->cuttingDone);
    h().step(4);
    EXPECT_TRUE(l->cuttingDone);
    EXPECT_TRUE(l->nextButton->isVisible());
    EXPECT_EQ(l->nextButton->getOpacity(), 255);
    EXPECT_FALSE(l->isTouchEnabled());
    // The button slides to and fro; the scissors leave; touches return 1.5 s later.
    const Vec2 rest = l->nextButton->getPosition();
    h().stepSeconds(0.5f);
    EXPECT_GT(l->nextButton->getPositionX(), rest.x + 10);
    EXPECT_LE(l->nextButton->getPositionX(), rest.x + 20);
    EXPECT_FLOAT_EQ(l->scissors->getPositionX(), -0.5f * l->backgroundSize.width);
    h().stepSeconds(0.9f);
    EXPECT_FALSE(l->isTouchEnabled());
    h().stepSeconds(0.2f);
    EXPECT_TRUE(l->isTouchEnabled());
    h().stepSeconds(4.0f);  // the later end-of-cutting calls change nothing
    EXPECT_TRUE(l->isTouchEnabled());
    h().touchUp(quarterCentre(Q::BottomRight));
    h().step();
}

// ---------------------------------------------------------------- leaving

TEST_F(ChalkSceneTest, BackKeyDoesNothing) {
    h().backKey();
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), scene_);
    EXPECT_EQ(s()->mode, ChalkCuttingScene::kChalking);
    EXPECT_TRUE(pel::messagebox::shown().empty());
}

}  // namespace
