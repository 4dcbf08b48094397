// The folders whose pictures decode ahead while a scene runs: the next step's
// own, and every one a real asset folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "ScenePictures.h"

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

}  // namespace
