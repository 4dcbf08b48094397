// Storms of touches and keys a phone can deliver (ten fingers, moves, ends
// and cancels without a begin, points off the frame, key spam) in the menu,
// princess selection, cloth and chalk scenes; afterwards each scene still
// leaves by its buttons. And rounds of scene changes that leave nothing
// behind: live engine objects and textures equal at rounds 1 and 30.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SceneQueries.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Ref.h"
#include "pel/media/Texture.h"
#include "pel/ui/MenuItem.h"

namespace {

using gametest::GameTest;
using pel::testkit::Harness;
using testsupport::findNode;

struct SceneCase {
    const char* name;
    std::function<pel::Scene*()> make;
    std::function<bool(pel::Scene*)> showing;  // this scene is the running one
    // Leaves the scene by its buttons; true when the scene it leads to runs.
    std::function<bool(Harness&)> leave;
};

template <class T>
bool showing(pel::Scene* s) {
    return s && findNode<T>(s) != nullptr;
}

// The corner menu's home button, which every crafting scene has.
template <class T>
bool leaveHome(Harness& h) {
    T* layer = findNode<T>(h.scene());
    if (!layer) return false;
    h.tap(Harness::worldOf(layer->menuButton));
    h.stepSeconds(0.6f);
    h.tap(Harness::worldOf(layer->homeButton));
    h.stepSeconds(0.8f);
    return showing<MainMenuScene>(h.scene());
}

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> cases = {
        {"main menu", [] { return MainMenuScene::scene(); }, showing<MainMenuScene>,
         [](Harness& h) {
             MainMenuScene* menu = findNode<MainMenuScene>(h.scene());
             if (!menu) return false;
             h.tap(Harness::worldOf(menu->playButton));
             h.stepSeconds(0.8f);
             return showing<ModeSelectionScene>(h.scene());
         }},
        {"princess selection", [] { return ModeSelectionScene::scene(); }, showing<ModeSelectionScene>,
         leaveHome<ModeSelectionScene>},
        {"cloth", [] { return ClotheSelection::scene(); }, showing<ClotheSelection>, leaveHome<ClotheSelection>},
        {"chalk", [] { return ChalkCuttingScene::scene(); }, showing<ChalkCuttingScene>, leaveHome<ChalkCuttingScene>},
    };
    return cases;
}

// Touches and keys at random, a frame now and then. Every finger that went
// down is cancelled in the end (a cancel never presses a button), while ends
// and moves of fingers that are not down land anywhere: they must be ignored.
int storm(Harness& h, std::mt19937& rng, int events) {
    const pel::Size win = h.director()->getWinSize();
    std::uniform_real_distribution<float> x(-0.25f * win.width, 1.25f * win.width),
        y(-0.25f * win.height, 1.25f * win.height);
    std::uniform_int_distribution<int> finger(0, 9), kind(0, 99);
    bool down[10] = {};
    int delivered = 0;
    for (int i = 0; i < events; ++i, ++delivered) {
        const int id = finger(rng), k = kind(rng);
        const pel::Vec2 p(x(rng), y(rng));
        if (k < 25) {
            if (down[id]) h.touchCancel(p, id);
            else h.touchDown(p, id);
            down[id] = !down[id];
        } else if (k < 65) {
            h.touchMove(p, id);
        } else if (k < 80) {
            if (down[id]) {
                h.touchCancel(p, id);
                down[id] = false;
            } else {
                h.touchUp(p, id);  // an end without a begin
            }
        } else if (k < 90) {
            h.touchCancel(p, id);  // a cancel of a finger that may not be down
            down[id] = false;
        } else if (k < 95) {
            h.menuKey();
        } else {
            h.step();
        }
    }
    for (int id = 0; id < 10; ++id)
        if (down[id]) h.touchCancel(pel::Vec2(-1, -1), id);
    return delivered;
}

class StormTest : public GameTest {};

TEST_F(StormTest, EverySceneStillLeavesByItsButtonsAfterAStorm) {
    std::mt19937 rng(15880);
    int total = 0;
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        h().director()->runWithScene(c.make());
        h().step();
        ASSERT_TRUE(c.showing(h().scene()));
        total += storm(h(), rng, 4000);
        h().stepSeconds(1.0f);
        ASSERT_TRUE(c.showing(h().scene())) << "the storm pressed a button";
        EXPECT_TRUE(c.leave(h())) << h().dumpTree();
    }
    EXPECT_GE(total, 15880);
}

TEST_F(StormTest, BackKeySpamInEveryScene) {
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        h().director()->runWithScene(c.make());
        h().step();
        for (int i = 0; i < 40; ++i) {
            h().backKey();
            if (i % 3 == 0) h().step();
            h().touchDown(pel::Vec2(10.0f * i, 20), i % 10);
            h().touchCancel(pel::Vec2(10.0f * i, 20), i % 10);
        }
        h().stepSeconds(1.0f);
        // Wherever the keys led, a scene runs: keys alone never end the game
        // (the main menu's exit dialog waits for its yes).
        EXPECT_NE(h().scene(), nullptr);
        EXPECT_FALSE(h().director()->hasEnded());
    }
}

TEST_F(StormTest, ThirtyRoundsOfSceneChangesLeaveNothingBehind) {
    long objects[2] = {0, 0};
    size_t textures[2] = {0, 0};
    for (int round = 1; round <= 30; ++round) {
        for (const SceneCase& c : scenes()) {
            h().director()->replaceScene(c.make());
            h().stepSeconds(1.0f);
            ASSERT_TRUE(c.showing(h().scene())) << c.name << " in round " << round;
        }
        h().director()->replaceScene(MainMenuScene::scene());
        h().stepSeconds(0.5f);
        pel::AutoreleasePool::current().drain();
        pel::TextureCache::getInstance()->removeUnusedTextures();
        if (round == 1 || round == 30) {
            objects[round == 30] = pel::Ref::liveObjects();
            textures[round == 30] = pel::TextureCache::getInstance()->count();
        }
    }
    std::printf("live objects %ld and %ld, textures %zu and %zu\n", objects[0], objects[1], textures[0], textures[1]);
    EXPECT_GT(objects[0], 0);
    EXPECT_EQ(objects[1], objects[0]) << "engine objects alive after round 1 and after round 30";
    EXPECT_EQ(textures[1], textures[0]) << "textures cached after round 1 and after round 30";
}

}  // namespace
