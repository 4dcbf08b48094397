#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "pel/services/AtomicFile.h"

using pel::AtomicFile;
using svctest::TempDir;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        pel::atomicwrite::setWriteFault(nullptr);
        pel::atomicwrite::setStageHook(nullptr);
    }
    // Every name in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    TempDir dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    const std::string p = dir / "ads.data";
    ASSERT_TRUE(AtomicFile::write(p, std::string("old")));
    ASSERT_TRUE(AtomicFile::write(p, std::string("the new, longer content")));
    EXPECT_EQ(svctest::readFile(p), "the new, longer content");
    EXPECT_EQ(names(), std::vector<std::string>{"ads.data"});
}

// A full disk in each of its shapes: the old file stays whole, the failure
// says why, and no temporary is left.
struct FullDiskCase {
    const char* name;
    size_t room;  // bytes a temporary may take before the disk is full
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileFullDiskTest : public AtomicFileTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(AtomicFileFullDiskTest, KeepsTheOldFile) {
    const std::string p = dir / "icon.png";
    ASSERT_TRUE(AtomicFile::write(p, std::string("old icon")));
    pel::atomicwrite::simulateFullDisk(GetParam().room);
    std::string error;
    EXPECT_FALSE(AtomicFile::write(p, std::string(4096, 'n'), &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(svctest::readFile(p), "old icon");
    EXPECT_EQ(names(), std::vector<std::string>{"icon.png"});

    // In pieces: the failed piece ends the file, commit() says so.
    AtomicFile f(p);
    EXPECT_FALSE(f.append("abcdefgh", 8) && f.append(std::string(4096, 'x').data(), 4096));
    EXPECT_FALSE(f.commit());
    EXPECT_TRUE(f.failed());
    EXPECT_EQ(svctest::readFile(p), "old icon");

    pel::atomicwrite::setWriteFault(nullptr);
    EXPECT_TRUE(AtomicFile::write(p, std::string("new icon")));
    EXPECT_EQ(svctest::readFile(p), "new icon");
}

INSTANTIATE_TEST_SUITE_P(Room, AtomicFileFullDiskTest,
                         ::testing::Values(FullDiskCase{"NoRoomAtAll", 0}, FullDiskCase{"AShortWrite", 1000},
                                           FullDiskCase{"RoomForAllButOneByte", 4095}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& i) { return std::string(i.param.name); });

TEST_F(AtomicFileTest, AnyWriteErrorKeepsTheOldFile) {
    const std::string p = dir / "settings.txt";
    ASSERT_TRUE(AtomicFile::write(p, std::string("old")));
    for (int err : {EIO, EDQUOT, EFBIG}) {
        pel::atomicwrite::setWriteFault([err](const std::string&, size_t, size_t&) { return err; });
        std::string error;
        EXPECT_FALSE(AtomicFile::write(p, std::string("new"), &error));
        EXPECT_NE(error.find(std::strerror(err)), std::string::npos) << error;
        EXPECT_EQ(svctest::readFile(p), "old");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicFileTest, SomethingInTheTemporarysPlaceNeverBlocksNorRedirectsTheWrite) {
    const std::string p = dir / "settings.txt";
    const std::string tmp = AtomicFile::tempPathFor(p);
    ASSERT_TRUE(AtomicFile::write(p, std::string("old")));

    // A directory (with something in it) where the temporary goes: every
    // write still lands, the directory is left alone.
    svctest::makeDirs(tmp + "/inside");
    for (const char* text : {"first", "second"}) {
        std::string error;
        EXPECT_TRUE(AtomicFile::write(p, std::string(text), &error)) << error;
        EXPECT_EQ(svctest::readFile(p), text);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.txt", "settings.txt.tmp"}));
    EXPECT_TRUE(svctest::exists(tmp + "/inside"));
    ASSERT_EQ(::rmdir((tmp + "/inside").c_str()), 0);
    ASSERT_EQ(::rmdir(tmp.c_str()), 0);

    // A link there is not written through: what it points at stays.
    const std::string outside = dir / "outside.txt";
    svctest::writeFile(outside, "not the game's");
    ASSERT_EQ(::symlink(outside.c_str(), tmp.c_str()), 0);
    EXPECT_TRUE(AtomicFile::write(p, std::string("third")));
    EXPECT_EQ(svctest::readFile(p), "third");
    EXPECT_EQ(svctest::readFile(outside), "not the game's");
    EXPECT_EQ(names(), (std::vector<std::string>{"outside.txt", "settings.txt"}));
}

TEST_F(AtomicFileTest, StaleTemporariesAreRemovedAndNothingElse) {
    for (const char* n : {"ads.data.tmp", "Game.png.tmp", "settings.txt.tmp.a1B2c3", "ads.data", "Game.png",
                          "notes.tmpx", "x.tmp.toolong", "x.tmp.ab-cd!", ".tmp"})
        svctest::writeFile(dir / n, "x");
    svctest::makeDirs(dir / "folder.tmp");
    std::vector<std::string> removed = AtomicFile::removeStaleTemporaries(dir.path());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{dir / "Game.png.tmp", dir / "ads.data.tmp",
                                                 dir / "settings.txt.tmp.a1B2c3"}));
    EXPECT_EQ(names(), (std::vector<std::string>{".tmp", "Game.png", "ads.data", "folder.tmp", "notes.tmpx",
                                                 "x.tmp.ab-cd!", "x.tmp.toolong"}));

    // One target's own only.
    svctest::writeFile(dir / "ads.data.tmp", "x");
    svctest::writeFile(dir / "ads.data.tmp.Zz9Zz9", "x");
    svctest::writeFile(dir / "Game.png.tmp", "x");
    removed = AtomicFile::removeStaleTemporariesOf(dir / "ads.data");
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{dir / "ads.data.tmp", dir / "ads.data.tmp.Zz9Zz9"}));
    EXPECT_TRUE(svctest::exists(dir / "Game.png.tmp"));
}

TEST_F(AtomicFileTest, AFileNotCommittedOrInAMissingFolderLeavesNothing) {
    const std::string p = dir / "photo.png";
    {
        AtomicFile f(p);
        ASSERT_TRUE(f.append("half a picture", 14));
    }
    EXPECT_TRUE(names().empty());
    std::string error;
    EXPECT_FALSE(AtomicFile::write(dir / "no/such/folder/photo.png", std::string("x"), &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(names().empty());
}

}  // namespace
