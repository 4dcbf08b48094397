#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"
#include "pel/services/MessageBox.h"

using pel::FileUtils;
using svctest::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        pel::messagebox::clear();
        fu = FileUtils::getInstance();
        fu->setAssetRoot(root.path());
        fu->setResourceDirectory("Images");
        for (const char* f : {"Images/both.png", "both.png", "root-only.png", "Images/BaseScene/arrow.png",
                              "Images/BaseScene/button_menu.png", "Images/Sounds/click.wav", "Sounds/click.wav",
                              "Images/only-images.plist"}) {
            std::string p = root / f;
            svctest::makeDirs(p.substr(0, p.find_last_of('/')));
            svctest::writeFile(p, f);
        }
        svctest::makeDirs(root / "Images/dir.png");  // a directory is not a file
        svctest::writeFile(root / "dir.png", "dir.png");
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    TempDir root;
    FileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, LookupTriesResourceDirectoryThenTheNameItself) {
    struct Case {
        std::string name, expected;  // expected relative to the asset root, "" = not found
    };
    const std::vector<Case> cases = {
        {"both.png", "Images/both.png"},
        {"root-only.png", "root-only.png"},
        {"only-images.plist", "Images/only-images.plist"},
        {"BaseScene/arrow.png", "Images/BaseScene/arrow.png"},
        {"Images/BaseScene/button_menu.png", "Images/BaseScene/button_menu.png"},
        {"dir.png", "dir.png"},
        {"Sounds/click.wav", "Images/Sounds/click.wav"},
        {"missing.png", ""},
        {"BaseScene/missing.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string want = c.expected.empty() ? "" : root / c.expected;
        EXPECT_EQ(fu->fullPathForFilename(c.name), want);
        EXPECT_EQ(fu->isFileExist(c.name), !c.expected.empty());
        EXPECT_EQ(fu->getStringFromFile(c.name), c.expected);
    }
}

TEST_F(FileUtilsTest, ResourceDirectoryIsOptionalAndNormalised) {
    fu->setResourceDirectory("Images/");
    EXPECT_EQ(fu->getResourceDirectory(), "Images");
    EXPECT_EQ(fu->fullPathForFilename("both.png"), root / "Images/both.png");
    fu->setResourceDirectory("");
    EXPECT_EQ(fu->fullPathForFilename("both.png"), root / "both.png");
    EXPECT_EQ(fu->fullPathForFilename("only-images.plist"), "");
    EXPECT_EQ(fu->lookupCandidates("x.png"), std::vector<std::string>{root / "x.png"});
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    std::string abs = root / "root-only.png";
    EXPECT_EQ(fu->fullPathForFilename(abs), abs);
    EXPECT_EQ(fu->fullPathForSound(abs), abs);
    EXPECT_EQ(fu->lookupCandidates(abs), std::vector<std::string>{abs});
    EXPECT_EQ(fu->fullPathForFilename(root / "nope.png"), "");
}

TEST_F(FileUtilsTest, SoundsSkipTheResourceDirectory) {
    EXPECT_EQ(fu->fullPathForSound("Sounds/click.wav"), root / "Sounds/click.wav");
    EXPECT_EQ(fu->fullPathForSound("only-images.plist"), "");
    EXPECT_TRUE(pel::messagebox::shown().empty());  // missing sounds never pop up
    EXPECT_TRUE(pel::logcapture::contains("file not found: only-images.plist"));
}

TEST_F(FileUtilsTest, MissingFilePopupFollowsTheSwitch) {
    struct Case {
        bool popup;
        const char* op;
    };
    for (Case c : {Case{true, "fullPath"}, Case{true, "data"}, Case{false, "fullPath"}, Case{false, "data"}}) {
        SCOPED_TRACE(std::string(c.op) + (c.popup ? " popup on" : " popup off"));
        pel::messagebox::clear();
        pel::logcapture::clear();
        fu->setPopupNotify(c.popup);
        EXPECT_EQ(fu->isPopupNotify(), c.popup);
        if (std::string(c.op) == "data") {
            EXPECT_TRUE(fu->getFileData("ads.data").empty());
        } else {
            EXPECT_EQ(fu->fullPathForFilename("ads.data"), "");
        }
        EXPECT_TRUE(pel::logcapture::contains("file not found: ads.data"));
        ASSERT_EQ(pel::messagebox::shown().size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(pel::messagebox::shown()[0].title, "file not found");
        }
    }
    // isFileExist asks without complaining.
    pel::messagebox::clear();
    fu->setPopupNotify(true);
    EXPECT_FALSE(fu->isFileExist("ads.data"));
    EXPECT_TRUE(pel::messagebox::shown().empty());
}

TEST_F(FileUtilsTest, FileDataIsTheExactBytes) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    svctest::writeFile(root / "Images/raw.png", bytes);
    std::vector<uint8_t> d = fu->getFileData("raw.png");
    EXPECT_EQ(std::string(d.begin(), d.end()), bytes);
    EXPECT_EQ(fu->getStringFromFile("raw.png"), bytes);
    svctest::writeFile(root / "empty.txt", "");
    EXPECT_TRUE(fu->getFileData("empty.txt").empty());
    EXPECT_TRUE(pel::messagebox::shown().empty());  // an empty file is not a missing one
}

TEST_F(FileUtilsTest, WritablePathIsOverridableEndsWithSlashAndIsCreated) {
    TempDir data;
    std::string want = data / "deep/er";
    fu->setWritablePath(want);
    EXPECT_EQ(fu->getWritablePath(), want + "/");
    EXPECT_TRUE(fu->isDirectoryExist(want));

    // Desktop default: $XDG_DATA_HOME/pelmora/, else ~/.local/share/pelmora/.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldXdgC = std::getenv("XDG_DATA_HOME");
    std::string oldXdg = oldXdgC ? oldXdgC : "";
    fu->setWritablePath("");
    setenv("XDG_DATA_HOME", (data / "xdg").c_str(), 1);
    EXPECT_EQ(fu->getWritablePath(), data / "xdg/pelmora/");
    EXPECT_TRUE(fu->isDirectoryExist(data / "xdg/pelmora"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (data / "home").c_str(), 1);
    EXPECT_EQ(fu->getWritablePath(), data / "home/.local/share/pelmora/");
    setenv("HOME", oldHome.c_str(), 1);
    if (oldXdgC) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

TEST_F(FileUtilsTest, AssetRootComesFromTheEnvironmentFirst) {
    FileUtils::destroyInstance();
    setenv("PEL_ASSET_ROOT", root.path().c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getAssetRoot(), root.path());
    FileUtils::destroyInstance();
    setenv("PEL_ASSET_ROOT", "/some/where", 1);
    EXPECT_EQ(FileUtils::getInstance()->getAssetRoot(), "/some/where/");
    FileUtils::destroyInstance();
    unsetenv("PEL_ASSET_ROOT");
    std::string def = PEL_DEFAULT_ASSET_ROOT;
    if (def.back() != '/') def += '/';
    EXPECT_EQ(FileUtils::getInstance()->getAssetRoot(), def);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    std::string p = root / "ads.data";
    ASSERT_TRUE(fu->writeStringToFile("first", p));
    ASSERT_TRUE(fu->writeStringToFile("second, longer", p));
    EXPECT_EQ(svctest::readFile(p), "second, longer");
    EXPECT_FALSE(svctest::exists(pel::atomicwrite::tempPathFor(p)));
    EXPECT_FALSE(fu->writeStringToFile("x", root / "no/such/dir/f"));
    EXPECT_TRUE(pel::logcapture::contains("can not create file"));
}

}  // namespace
