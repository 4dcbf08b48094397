// The tools answer the finger: the bottle's mist and the iron's steam puff
// only while the tool is held, and the cloth's wrinkles fade with the
// ironing bar, gone once it is full.
#include <cmath>

#include "ClothSceneFixture.h"

namespace {

using clothtest::ClothSceneTest;
using pel::Vec2;
using pel::testkit::Harness;

class ToolEffectsTest : public ClothSceneTest {
public:
    void toSpraying() { startSpraying(); }
    void toIroning() {
        startSpraying();
        sprayToFull();
    }
    struct Tool {
        const char* name;
        void (ToolEffectsTest::*reach)();  // brings the scene to the tool's phase
        pel::ParticleSystem* ClotheSelection::*puffs;
        pel::Sprite* ClotheSelection::*sprite;
    };
};

TEST_F(ToolEffectsTest, EachToolPuffsOnlyWhileItIsHeld) {
    const Tool tools[] = {
        {"bottle", &ToolEffectsTest::toSpraying, &ClotheSelection::mist, &ClotheSelection::sprayBottle},
        {"iron", &ToolEffectsTest::toIroning, &ClotheSelection::steam, &ClotheSelection::iron},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        ClotheSelection* scene = open();
        (this->*tool.reach)();
        pel::Sprite* sprite = scene->*tool.sprite;
        pel::ParticleSystem* puffs = scene->*tool.puffs;
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(puffs, nullptr);
        EXPECT_EQ(puffs->getParent(), sprite);
        EXPECT_TRUE(puffs->isLoaded());
        EXPECT_FALSE(puffs->isActive());
        EXPECT_EQ(puffs->getParticleCount(), 0u);

        // Held and moved: puffs come out of the tool.
        const Vec2 at = sprite->getPosition();
        h().touchDown(clothWorld(at));
        h().step();
        wiggle(at, at + Vec2(2, 0), 20);
        EXPECT_TRUE(puffs->isActive());
        EXPECT_GT(puffs->getParticleCount(), 0u);

        // Lifted: no new puff, and the last ones die out.
        h().touchUp(clothWorld(at));
        h().step();
        EXPECT_FALSE(puffs->isActive());
        h().stepSeconds(2.0f);
        EXPECT_EQ(puffs->getParticleCount(), 0u);

        // Held again, they start again.
        h().touchDown(clothWorld(sprite->getPosition()));
        h().stepSeconds(0.2f);
        EXPECT_GT(puffs->getParticleCount(), 0u);
        h().touchUp(clothWorld(sprite->getPosition()));
        h().step();
    }
}

TEST_F(ToolEffectsTest, WrinklesFollowTheIroningBarAndAreGoneWhenItIsFull) {
    ClotheSelection* scene = open();
    pel::Sprite* wrinkles = scene->wrinkles;
    ASSERT_NE(wrinkles, nullptr);
    EXPECT_EQ(wrinkles->getParent(), scene->clothSprite);
    EXPECT_EQ(wrinkles->getContentSize(), scene->clothSprite->getContentSize());
    EXPECT_EQ(wrinkles->getOpacity(), 0);  // the cloth is not shown yet

    // They come with the cloth, in its tint, and spraying leaves them.
    startSpraying(7);
    EXPECT_EQ(wrinkles->getColor(), gm()->cloths->at<Clothe>(7)->getColor());
    EXPECT_EQ(wrinkles->getOpacity(), 255);
    sprayToFull();
    ASSERT_NE(scene->iron, nullptr);
    EXPECT_EQ(wrinkles->getOpacity(), 255);

    // Ironing: after each run of moves the wrinkles show the share of the
    // bar still empty.
    h().touchDown(Harness::worldOf(scene->iron));
    h().step();
    int moved = 0;
    for (int upTo : {1, 70, 140, 210, 280}) {
        SCOPED_TRACE(upTo);
        for (; moved < upTo; ++moved) {
            h().touchMove(moved % 2 ? ironB() : ironA());
            h().step();
        }
        const float share = 1.0f - percent() / 100.0f;
        EXPECT_GT(share, 0.0f);
        EXPECT_EQ(wrinkles->getOpacity(), static_cast<int>(std::lround(255 * share)));
    }
    h().touchMove(ironA());
    h().step();
    EXPECT_EQ(scene->phase, ClotheSelection::kFinished);
    EXPECT_EQ(wrinkles->getOpacity(), 0);
}

}  // namespace
