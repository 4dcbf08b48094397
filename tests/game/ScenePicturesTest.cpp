// The folders whose pictures decode ahead while a scene runs: the next step's
// own, and every one a real asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "ScenePictures.h"
#include "SewingScene.h"
#include "pel/media/Texture.h"

namespace {

class ScenePicturesTest : public gametest::GameTest {};

TEST_F(ScenePicturesTest, EachStepDecodesTheNextStepsPicturesFromRealFolders) {
    const char* root = std::getenv("PEL_ASSET_ROOT");
    const std::string assets = root ? root : PEL_DEFAULT_ASSET_ROOT;
    struct Case {
        pel::Layer* scene;
        std::string first;
    } cases[] = {
        {MainMenuScene::create(), "Images/2_CharacterSelection"},
        {ModeSelectionScene::create(), "Images/3_ClothSelection"},
        {ClotheSelection::create(), "Images/5_ChalkSewingCutting"},
        {SewingScene::create(), "Images/6_DecorationScene"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> folders = ScenePictures::foldersAfter(c.scene);
        ASSERT_FALSE(folders.empty());
        EXPECT_EQ(folders.front(), c.first);
        for (const std::string& f : folders)
            EXPECT_TRUE(std::filesystem::is_directory(assets + "/" + f)) << f << " is not an asset folder";
    }
    EXPECT_TRUE(ScenePictures::foldersAfter(nullptr).empty());
}

// The chalk scene has nothing to decode ahead (the sewing scene after it
// draws from its folder, the decoration scene's pictures wait for the sewing
// scene): what was decoded for it and it did not draw goes when it asks.
TEST_F(ScenePicturesTest, AStepWithNothingToDecodeAheadDropsWhatItDidNotDraw) {
    auto* cache = pel::TextureCache::getInstance();
    cache->preloadFolders({"Images/5_ChalkSewingCutting"});
    // The worker has decoded all it will (pictures an earlier test left as
    // textures are not decoded again, so their count is not the folder's).
    while (!cache->preloadSettled()) std::this_thread::yield();
    pel::Layer* chalk = ChalkCuttingScene::create();
    ASSERT_NE(chalk, nullptr);
    EXPECT_TRUE(ScenePictures::foldersAfter(chalk).empty());
    EXPECT_GT(cache->preloadedCount(), 0u);  // the sewing scene's pictures among them
    ScenePictures::preloadAfter(chalk);
    EXPECT_EQ(cache->preloadedCount(), 0u);
}

}  // namespace
