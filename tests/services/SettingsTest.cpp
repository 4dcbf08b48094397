#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "UnreadableFile.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"

using pel::Settings;
using svctest::TempDir;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        pel::FileUtils::getInstance()->setWritablePath(dir.path());
        Settings::resetForPath(dir.path());
    }
    void TearDown() override {
        pel::atomicwrite::setStageHook(nullptr);
        pel::atomicwrite::setWriteFault(nullptr);
        Settings::destroyInstance();
        pel::FileUtils::destroyInstance();
    }
    std::string file() const { return dir / Settings::kFileName; }

    TempDir dir;
};

// Keys and values that stress the escaping: separators, line ends, the
// escape character itself, control bytes, NUL, UTF-8 and lines that look
// like the file's own syntax.
const std::vector<std::pair<std::string, std::string>> kAwkward = {
    {"plain", "value"},
    {"with space", "two words  and  more"},
    {"", "empty key"},
    {"empty value", ""},
    {"tab\tkey", "tab\tvalue"},
    {"line\nbreak", "first\nsecond\r\nthird"},
    {"back\\slash", "C:\\path\\x41\\s"},
    {"nul", std::string("a\0b", 3)},
    {"ctrl", "\x01\x1f\x7f"},
    {"utf8 \xc3\xa9", "princesse \xe2\x9c\xa8 \xf0\x9f\x91\x97"},
    {"fake", "x\nend 0 00000000\n"},
    {"s isNewUser true", "b k v"},
};

TEST_F(SettingsTest, EveryTypeRoundTripsThroughTheFile) {
    {
        Settings s(file());
        s.setBoolForKey("isNewUser", false);
        s.setBoolForKey("yes", true);
        s.setIntegerForKey("GameSessionCount", 7);
        s.setIntegerForKey("negative", -2147483647 - 1);
        s.setIntegerForKey("max", 2147483647);
        s.setFloatForKey("float", 0.1f);
        s.setFloatForKey("tiny", 1.17549435e-38f);
        s.setDoubleForKey("double", 0.1);
        s.setDoubleForKey("big", 1.7976931348623157e308);
        for (auto& kv : kAwkward) s.setStringForKey(kv.first, kv.second);
        ASSERT_TRUE(s.flush());
    }
    Settings r(file());
    EXPECT_FALSE(r.loadedCorruptFile());
    EXPECT_FALSE(r.getBoolForKey("isNewUser", true));
    EXPECT_TRUE(r.getBoolForKey("yes", false));
    EXPECT_EQ(r.getIntegerForKey("GameSessionCount", 0), 7);
    EXPECT_EQ(r.getIntegerForKey("negative", 0), -2147483647 - 1);
    EXPECT_EQ(r.getIntegerForKey("max", 0), 2147483647);
    EXPECT_EQ(r.getFloatForKey("float", 0), 0.1f);
    EXPECT_EQ(r.getFloatForKey("tiny", 0), 1.17549435e-38f);
    EXPECT_EQ(r.getDoubleForKey("double", 0), 0.1);
    EXPECT_EQ(r.getDoubleForKey("big", 0), 1.7976931348623157e308);
    for (auto& kv : kAwkward) {
        SCOPED_TRACE(kv.first);
        ASSERT_TRUE(r.hasKey(kv.first));
        EXPECT_EQ(r.getStringForKey(kv.first, "<default>"), kv.second);
    }
    EXPECT_EQ(r.size(), 9 + kAwkward.size());
}

TEST_F(SettingsTest, AbsentOrUnreadableValuesGiveTheDefault) {
    Settings s(file());
    EXPECT_TRUE(s.getBoolForKey("isNewUser", true));
    EXPECT_FALSE(s.getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(s.getIntegerForKey("GameSessionCount", 0), 0);
    EXPECT_EQ(s.getIntegerForKey("x", 42), 42);
    EXPECT_EQ(s.getStringForKey("x", "d"), "d");
    s.setStringForKey("word", "abc");
    s.setStringForKey("partly", "12abc");
    EXPECT_EQ(s.getIntegerForKey("word", 5), 5);
    EXPECT_EQ(s.getIntegerForKey("partly", 5), 5);
    EXPECT_TRUE(s.getBoolForKey("word", true));
    EXPECT_EQ(s.getFloatForKey("word", 1.5f), 1.5f);
    // Numbers read across types.
    s.setBoolForKey("b", true);
    EXPECT_EQ(s.getIntegerForKey("b", 0), 1);
    s.setIntegerForKey("i", 3);
    EXPECT_TRUE(s.getBoolForKey("i", false));
    EXPECT_EQ(s.getFloatForKey("i", 0), 3.0f);
    s.deleteValueForKey("i");
    EXPECT_EQ(s.getIntegerForKey("i", -1), -1);
}

TEST_F(SettingsTest, SettersStayInMemoryUntilFlush) {
    Settings s(file());
    s.setBoolForKey("isAfterFirstSession", true);
    EXPECT_TRUE(s.isDirty());
    EXPECT_FALSE(svctest::exists(file()));
    EXPECT_FALSE(Settings(file()).hasKey("isAfterFirstSession"));
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.isDirty());
    EXPECT_TRUE(Settings(file()).getBoolForKey("isAfterFirstSession", false));
    // Setting the same value again changes nothing.
    s.setBoolForKey("isAfterFirstSession", true);
    EXPECT_FALSE(s.isDirty());
}

TEST_F(SettingsTest, FailedFlushKeepsValuesAndRetries) {
    std::string sub = dir / "later/";
    Settings s(sub + Settings::kFileName);
    s.setIntegerForKey("GameSessionCount", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(pel::logcapture::contains("flush"));
    EXPECT_TRUE(s.isDirty());
    EXPECT_EQ(s.getIntegerForKey("GameSessionCount", 0), 1);
    svctest::makeDirs(sub);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(Settings(sub + Settings::kFileName).getIntegerForKey("GameSessionCount", 0), 1);
}

TEST_F(SettingsTest, SharedStoreUsesTheGivenDirectoryOrTheWritablePath) {
    EXPECT_EQ(Settings::getInstance()->getFilePath(), file());
    Settings::getInstance()->setIntegerForKey("GameSessionCount", 3);
    Settings::getInstance()->flush();
    Settings::resetForPath("");  // the writable path, which is `dir` here
    EXPECT_EQ(Settings::getInstance()->getIntegerForKey("GameSessionCount", 0), 3);

    TempDir other;
    Settings::resetForPath(other.path());
    EXPECT_EQ(Settings::getInstance()->getFilePath(), other / Settings::kFileName);
    EXPECT_FALSE(Settings::getInstance()->hasKey("GameSessionCount"));
}

// ---- crash safety ---------------------------------------------------------

struct CrashCase {
    const char* name;
    pel::atomicwrite::Stage stage;
    bool newContentSurvives;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class SettingsCrashTest : public SettingsTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(SettingsCrashTest, CrashDuringFlushLeavesOldOrNewFile) {
    // "fast" death tests fork: the child shares this test's directory.
    const CrashCase& c = GetParam();
    {
        Settings s(file());
        s.setIntegerForKey("GameSessionCount", 1);
        s.setStringForKey("text", "old");
        ASSERT_TRUE(s.flush());
    }
    const std::string before = svctest::readFile(file());

    // The child changes the values and dies at the given point of the flush.
    EXPECT_EXIT(
        {
            pel::logcapture::setEcho(false);
            Settings s(file());
            s.setIntegerForKey("GameSessionCount", 2);
            s.setStringForKey("text", std::string(5000, 'n'));  // big enough for a real half write
            pel::atomicwrite::setStageHook([&](pel::atomicwrite::Stage st) {
                if (st == c.stage) _exit(7);
            });
            s.flush();
            _exit(0);
        },
        ::testing::ExitedWithCode(7), "");

    Settings r(file());
    EXPECT_FALSE(r.loadedCorruptFile());
    EXPECT_FALSE(pel::logcapture::contains("corrupt"));
    if (c.newContentSurvives) {
        EXPECT_EQ(r.getIntegerForKey("GameSessionCount", 0), 2);
        EXPECT_EQ(r.getStringForKey("text"), std::string(5000, 'n'));
    } else {
        EXPECT_EQ(svctest::readFile(file()), before);
        EXPECT_EQ(r.getIntegerForKey("GameSessionCount", 0), 1);
        EXPECT_EQ(r.getStringForKey("text"), "old");
        // The leftover temporary file is not read; loading removes it, and
        // the next flush replaces the settings file properly.
        EXPECT_FALSE(svctest::exists(pel::atomicwrite::tempPathFor(file())));
        EXPECT_TRUE(pel::logcapture::contains("settings: removed " + pel::atomicwrite::tempPathFor(file())));
        r.setIntegerForKey("GameSessionCount", 3);
        ASSERT_TRUE(r.flush());
        EXPECT_FALSE(svctest::exists(pel::atomicwrite::tempPathFor(file())));
        EXPECT_EQ(Settings(file()).getIntegerForKey("GameSessionCount", 0), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SettingsCrashTest,
    ::testing::Values(CrashCase{"TempOpened", pel::atomicwrite::Stage::TempOpened, false},
                      CrashCase{"TempHalfWritten", pel::atomicwrite::Stage::TempHalfWritten, false},
                      CrashCase{"TempSynced", pel::atomicwrite::Stage::TempSynced, false},
                      CrashCase{"Renamed", pel::atomicwrite::Stage::Renamed, true}),
    [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

// ---- corrupt files --------------------------------------------------------

std::string goodFileText() {
    TempDir d;
    Settings s(d / "s.txt");
    s.setBoolForKey("isNewUser", false);
    s.setIntegerForKey("GameSessionCount", 12);
    s.setStringForKey("name", "Ada Lovelace");
    s.flush();
    return svctest::readFile(d / "s.txt");
}

void expectCorruptHandled(const std::string& path, const std::string& content) {
    pel::logcapture::clear();
    svctest::writeFile(path, content);
    {
        Settings s(path);
        EXPECT_TRUE(s.loadedCorruptFile());
        EXPECT_EQ(s.size(), 0u);
        EXPECT_TRUE(s.getBoolForKey("isNewUser", true));
        EXPECT_EQ(s.getIntegerForKey("GameSessionCount", 0), 0);
        EXPECT_TRUE(pel::logcapture::contains("corrupt"));
        EXPECT_EQ(svctest::readFile(path + ".corrupt"), content);
        // Replaced at the next flush, even with nothing set.
        ASSERT_TRUE(s.flush());
    }
    pel::logcapture::clear();
    Settings again(path);
    EXPECT_FALSE(again.loadedCorruptFile());
    EXPECT_FALSE(pel::logcapture::contains("corrupt"));
}

TEST_F(SettingsTest, CorruptFilesReadAsDefaultsAndAreReplaced) {
    std::string good = goodFileText();
    std::string flipped = good;
    flipped[flipped.find("12")] = '9';  // a changed value breaks the checksum
    std::string extraLine = good + "i x 1\n";
    std::string countWrong = good;
    countWrong.replace(countWrong.find("end 3"), 5, "end 2");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x89PNG\r\n\x1a\n binary junk"},
        {"empty", ""},
        {"header only", "pelmora-settings 1\n"},
        {"wrong version", "pelmora-settings 9\nend 0 811c9dc5\n"},
        {"changed value", flipped},
        {"line after end", extraLine},
        {"count mismatch", countWrong},
        {"bad escape", "pelmora-settings 1\ns k \\q\nend 1 00000000\n"},
        {"unknown type", "pelmora-settings 1\nz k v\nend 1 00000000\n"},
        {"xml from elsewhere", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
        {"larger than the cap", good + std::string(Settings::kMaxFileSize, '#')},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.first);
        expectCorruptHandled(file(), c.second);
    }
}

TEST_F(SettingsTest, EveryTruncationOfAGoodFileIsDetected) {
    std::string good = goodFileText();
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        svctest::writeFile(file(), good.substr(0, n));
        Settings s(file());
        ASSERT_TRUE(s.loadedCorruptFile());
        ASSERT_EQ(s.size(), 0u);
    }
    svctest::writeFile(file(), good);
    Settings s(file());
    EXPECT_FALSE(s.loadedCorruptFile());
    EXPECT_EQ(s.getIntegerForKey("GameSessionCount", 0), 12);
    EXPECT_EQ(s.getStringForKey("name"), "Ada Lovelace");
}

TEST_F(SettingsTest, CorruptCopiesKeepTheLastFew) {
    std::vector<std::string> broken;
    for (int i = 0; i < Settings::kCorruptCopiesKept + 2; ++i) {
        broken.push_back("broken file number " + std::to_string(i));
        svctest::writeFile(file(), broken.back());
        Settings s(file());
        ASSERT_TRUE(s.loadedCorruptFile());
        ASSERT_TRUE(s.flush());
    }
    // The newest is "<file>.corrupt", the one before ".corrupt.1", ...
    for (int age = 0; age < Settings::kCorruptCopiesKept; ++age) {
        SCOPED_TRACE(age);
        std::string name = file() + ".corrupt" + (age ? "." + std::to_string(age) : "");
        EXPECT_EQ(svctest::readFile(name), broken[broken.size() - 1 - age]);
    }
    EXPECT_FALSE(svctest::exists(file() + ".corrupt." + std::to_string(Settings::kCorruptCopiesKept)));
}

// ---- files that cannot be read ---------------------------------------------

struct UnreadableCase {
    const char* name;
    const char* logged;  // what the load says about the file
};

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const UnreadableCase cases[] = {
        {"mode 000", "Permission denied"},
        {"directory", "a directory is at its path"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d(TempDir::kOpenToEveryUser);  // read as another user when the test runs as root
        const std::string path = d / Settings::kFileName;
        std::string before;
        std::unique_ptr<testsupport::UnreadableFile> unreadable;
        if (std::string(c.name) == "directory") {
            svctest::makeDirs(path);
        } else {
            Settings old(path);
            old.setIntegerForKey("GameSessionCount", 7);
            old.setStringForKey("name", "Ada");
            ASSERT_TRUE(old.flush());
            before = svctest::readFile(path);
            unreadable = std::make_unique<testsupport::UnreadableFile>(path);
        }
        pel::logcapture::clear();
        {
            Settings s(path);
            EXPECT_FALSE(s.loadedCorruptFile());
            EXPECT_EQ(s.size(), 0u);
            EXPECT_NE(s.whyNotSaving().find(c.logged), std::string::npos) << s.whyNotSaving();
            EXPECT_TRUE(pel::logcapture::contains(c.logged));
            EXPECT_FALSE(pel::logcapture::contains("corrupt"));
            // What first-launch code does: it writes and flushes, twice.
            s.setBoolForKey("isAfterFirstSession", true);
            s.setIntegerForKey("GameSessionCount", 0);
            EXPECT_FALSE(s.flush());
            s.setIntegerForKey("GameSessionCount", 1);
            EXPECT_FALSE(s.flush());
            EXPECT_EQ(pel::logcapture::count("changes are kept in memory only"), 1u);
            EXPECT_EQ(s.getIntegerForKey("GameSessionCount", -1), 1);
        }
        unreadable.reset();
        EXPECT_FALSE(svctest::exists(path + ".corrupt"));
        EXPECT_FALSE(svctest::exists(pel::atomicwrite::tempPathFor(path)));
        if (before.empty()) {
            EXPECT_TRUE(pel::FileUtils::getInstance()->isDirectoryExist(path));
        } else {
            EXPECT_EQ(svctest::readFile(path), before);
            EXPECT_EQ(Settings(path).getIntegerForKey("GameSessionCount", 0), 7);
        }
    }
}

// ---- a full disk -------------------------------------------------------------

// Makes `dir` a 64 KiB tmpfs, in a mount namespace of this process alone.
// False where the machine does not allow it.
bool mountSmallDisk(const std::string& dir) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    svctest::makeDirs(dir);
    return ::mount("pel-test", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

TEST_F(SettingsTest, AFullDiskDuringFlushKeepsTheOldFileAndTheValues) {
    // A real small disk where mounting is allowed; else a disk of 64 KiB
    // acted out through the file layer (a short write, then ENOSPC).
    for (const char* how : {"64 KiB tmpfs", "injected ENOSPC"}) {
        SCOPED_TRACE(how);
        const bool tmpfs = std::string(how) == "64 KiB tmpfs";
        const std::string disk = dir / (tmpfs ? "disk/" : "full/");
        if (tmpfs && !mountSmallDisk(disk)) {
            std::printf("(no tmpfs can be mounted here; the /dev/full case stands in)\n");
            continue;
        }
        svctest::makeDirs(disk);
        const std::string path = disk + Settings::kFileName;
        {
            Settings old(path);
            old.setIntegerForKey("GameSessionCount", 7);
            ASSERT_TRUE(old.flush());
        }
        const std::string before = svctest::readFile(path);
        Settings s(path);
        if (!tmpfs) pel::atomicwrite::simulateFullDisk(64 * 1024);
        pel::logcapture::clear();
        const std::string big(100 * 1024, 'v');  // more than the disk holds
        s.setStringForKey("photo", big);
        s.setIntegerForKey("GameSessionCount", 8);
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(pel::logcapture::contains("No space left on device"));
        EXPECT_EQ(svctest::readFile(path), before);
        EXPECT_FALSE(svctest::exists(pel::atomicwrite::tempPathFor(path)));
        EXPECT_TRUE(s.isDirty());
        EXPECT_EQ(s.getStringForKey("photo"), big);
        EXPECT_EQ(s.getIntegerForKey("GameSessionCount", 0), 8);
        // Once there is room again the next flush writes everything.
        pel::atomicwrite::setWriteFault(nullptr);
        s.setStringForKey("photo", "small");
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(Settings(path).getIntegerForKey("GameSessionCount", 0), 8);
        if (tmpfs) ::umount2(disk.c_str(), MNT_DETACH);
    }
}

TEST_F(SettingsTest, AFolderInTheTemporarysPlaceDoesNotStopTheFlushes) {
    svctest::makeDirs(pel::atomicwrite::tempPathFor(file()) + "/inside");
    for (int round = 1; round <= 3; ++round) {
        Settings s(file());
        s.setIntegerForKey("GameSessionCount", round);
        EXPECT_TRUE(s.flush()) << round;
        EXPECT_EQ(Settings(file()).getIntegerForKey("GameSessionCount", 0), round);
    }
    EXPECT_TRUE(svctest::exists(pel::atomicwrite::tempPathFor(file()) + "/inside"));
}

// ---- kills at random moments -------------------------------------------------

TEST_F(SettingsTest, KillsAtRandomMomentsOfRewritesLoseNothing) {
    // A child rewrites the file over and over, every key carrying the round
    // number; it is killed at a random moment. Every file it leaves must
    // read back whole: all keys, all from one round.
    struct Load {
        const char* name;
        size_t valueBytes;
        int kills;
        int maxDelayUs;
    };
    const int kKeys = 20;
#ifdef __SANITIZE_ADDRESS__
    const int kRounds = 1;  // a fork costs tens of milliseconds here
#else
    const int kRounds = 4;
#endif
    const Load loads[] = {
        {"small file", 8, 40 * kRounds, 3000},
        {"large file", 15000, 15 * kRounds, 20000},  // 20 x 15 KB = 300 KB
    };
    std::mt19937 rng(20261223);
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        TempDir d;
        const std::string path = d / Settings::kFileName;
        for (int kill = 0; kill < load.kills; ++kill) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                pel::logcapture::setEcho(false);
                Settings s(path);
                long round = s.getIntegerForKey("round", 0);
                for (bool first = true;; first = false) {
                    ++round;
                    std::string tail(load.valueBytes, char('a' + round % 26));
                    for (int k = 0; k < kKeys; ++k) s.setStringForKey("key" + std::to_string(k), tail);
                    s.setIntegerForKey("round", int(round));
                    s.flush();
                    if (first && ::write(ready[1], "r", 1) != 1) _exit(3);
                }
            }
            // Killed somewhere in the rewrites after the first one.
            char byte = 0;
            ::close(ready[1]);
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            ::usleep(std::uniform_int_distribution<int>(0, load.maxDelayUs)(rng));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));

            pel::logcapture::clear();
            Settings r(path);
            ASSERT_FALSE(r.loadedCorruptFile()) << "after kill " << kill;
            ASSERT_FALSE(pel::logcapture::contains("corrupt"));
            ASSERT_EQ(r.size(), size_t(kKeys + 1)) << "after kill " << kill;
            int round = r.getIntegerForKey("round", 0);
            std::string tail(load.valueBytes, char('a' + round % 26));
            for (int k = 0; k < kKeys; ++k) ASSERT_EQ(r.getStringForKey("key" + std::to_string(k)), tail);
        }
    }
}

}  // namespace
