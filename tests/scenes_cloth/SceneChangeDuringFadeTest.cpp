// A second scene change asked for while a fade runs, the way a player does
// it: the back key pressed within the fade, or while the iron's last jump
// would start the next fade. The game ends where the first change leads and
// nothing of a scene that is never shown plays or reports anything.
#include <string>

#include "ChalkCuttingScene.h"
#include "ClothSceneFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"

namespace {

using clothtest::ClothSceneTest;
using pel::Vec2;
using pel::testkit::Harness;
using testsupport::findNode;
using testsupport::heardWithin;
using testsupport::openScene;

class SceneChangeDuringFadeTest : public ClothSceneTest {
protected:
    std::string music() { return pel::AudioEngine::getInstance()->debugState().musicPath; }
    size_t screenViews() const { return javaLookups("GASendScreenMeasure"); }
    // Past the 0.25 s fade-out of the first change, then the back key.
    void backKeyWithinTheFade() {
        h().step(15);
        h().backKey();
    }
};

TEST_F(SceneChangeDuringFadeTest, PlayThenBackKeyEndsOnThePrincessSelectionWithoutTheMainMenu) {
    MainMenuScene* menu = openScene<MainMenuScene>(h());
    const size_t views = screenViews();
    h().tap(Harness::worldOf(menu->playButton));
    backKeyWithinTheFade();
    EXPECT_FALSE(heardWithin(h(), "Sounds/voices/title.wav", 2.0f));
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(music(), "Sounds/bgm_gameplay.wav");
    EXPECT_EQ(screenViews(), views + 1);  // "Character Screen", no second "Main Screen"
}

TEST_F(SceneChangeDuringFadeTest, SelectThenBackKeyEndsOnTheClothWithoutThePrincessVoice) {
    ModeSelectionScene* mode = openScene<ModeSelectionScene>(h());
    h().stepSeconds(1.3f);  // the scene's own prompt has started
    pel::AudioEngine::getInstance()->stopAllEffects();
    const size_t views = screenViews();
    h().tap(mode->background->convertToWorldSpace(
        Vec2(0.5f * mode->backgroundSize.width, 0.11f * mode->backgroundSize.height)));
    backKeyWithinTheFade();
    EXPECT_FALSE(heardWithin(h(), "Sounds/voices/which_character.wav", 2.5f));
    EXPECT_NE(findNode<ClotheSelection>(h().scene()), nullptr);
    EXPECT_EQ(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(screenViews(), views + 1);  // "Cloth Selection Screen" only
}

TEST_F(SceneChangeDuringFadeTest, BackKeyTwiceInTheClothEndsOnThePrincessSelectionWithoutTheMainMenu) {
    open();
    h().stepSeconds(0.6f);
    const size_t views = screenViews();
    h().backKey();
    backKeyWithinTheFade();
    EXPECT_FALSE(heardWithin(h(), "Sounds/voices/title.wav", 2.0f));
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(music(), "Sounds/bgm_gameplay.wav");
    EXPECT_EQ(screenViews(), views + 1);  // "Character Screen" only
}

TEST_F(SceneChangeDuringFadeTest, BackKeyDuringTheIronsLastJumpEndsOnThePrincessSelectionWithoutTheChalkScene) {
    open();
    startSpraying();
    sprayToFull();
    ASSERT_NE(s()->iron, nullptr);
    ironMoves(281);
    ASSERT_EQ(s()->phase, ClotheSelection::kFinished);
    h().touchUp(ironA());
    h().stepSeconds(0.5f);  // the jump takes 0.75 s
    ASSERT_NE(s()->iron, nullptr);
    const size_t views = screenViews();
    h().backKey();
    EXPECT_FALSE(heardWithin(h(), "Sounds/voices/mark_outline.wav", 2.5f));
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(findNode<ChalkCuttingScene>(h().scene()), nullptr);
    EXPECT_EQ(screenViews(), views + 1);  // "Character Screen", no "ChalkCutting Screen"
}

}  // namespace
