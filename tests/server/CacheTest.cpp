// Reading the cached answer: its modes, its failures (the delegate hears
// "none" or an empty list, never a second fallback), and the file itself.
#include <sys/stat.h>
#include <unistd.h>

#include "FileOperation.h"
#include "OtherUser.h"
#include "ServerFixture.h"

using namespace servertest;

TEST_F(ServerTest, CacheReadingsReportWhatTheTextHolds) {
    struct Case {
        const char* what;
        std::string text;
        int mode;
        std::vector<std::string> reports;
        std::string stderrText;
    };
    const std::string twoGames = games({game("B", 2, ""), game("A", 1, ""), game("C", 2, "")});
    const std::string onePlacement = "[" + placement("at_mid", "ADMOB") + "]";
    const Case cases[] = {
        {"every part", answer(onePlacement, twoGames), 0,
         {"placements:at_mid=ADMOB/0/1/Interstitial", "games:A,B,C|super=0"}, ""},
        {"placements only", answer(onePlacement, twoGames), 1, {"placements:at_mid=ADMOB/0/1/Interstitial"}, ""},
        {"promoted games only", answer(onePlacement, twoGames), 2, {"games:A,B,C|super=0"}, ""},
        {"broken placements array in mode 0: none, and no games report", answer("{}", twoGames), 0,
         {"placements:none"}, "error: Ad Placement Priorities is not a valid JSON Array\n"},
        {"broken placements array in mode 2 is not read", answer("{}", twoGames), 2, {"games:A,B,C|super=0"}, ""},
        {"the same tag twice: the second wins",
         answer("[" + placement("at_end", "ADMOB") + "," + placement("at_end", "VUNGLE", 4) + "]", twoGames), 1,
         {"placements:at_end=VUNGLE/0/4/Interstitial"}, ""},
        {"an empty crossPromoDetails gives an empty list", answer(onePlacement, games({})), 2, {"games:|super=0"}, ""},
        {"no crossPromo gives an empty list", "{\"adPlacementPriorities\": []}", 0,
         {"placements:", "games:|super=0"}, ""},
        {"a broken game gives an empty list", answer(onePlacement, games({game("A", 1, ""), "[]"})), 2,
         {"games:|super=0"}, "error: commit data 2 is not an object\n"},
        {"a placement that is not an object", answer("[3]", twoGames), 1, {"placements:none"},
         "error: commit data 1 is not an object\n"},
        {"not JSON", "{\"crossPromoMode\": ", 0, {"placements:none", "games:|super=0"},
         "error: on line 1: unexpected token near end of file\n"},
        {"not an object", "[1]", 2, {"games:|super=0"}, "error: root is not a valid JSON object\n"},
        {"missing or mistyped texts and priorities read as empty and 0",
         answer("[{\"adPlacementTag\": 5, \"adPriorities\": [{\"adNetworkName\": null, \"priority\": \"7\"}]}]",
                games({})),
         1, {"placements:=/0/0/"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXPECT_EQ(stderrOf([&] { service_->parseResponseFromFile(pel::String::create(c.text), c.mode); }),
                  c.stderrText);
        EXPECT_EQ(delegate_.events, c.reports);
    }
}

TEST_F(ServerTest, NoTextGivesTheFailureReportsOfTheMode) {
    const std::vector<std::string> expected[] = {
        {"placements:none", "games:|super=0"}, {"placements:none"}, {"games:|super=0"}};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        fresh();
        service_->parseResponseFromFile(nullptr, mode);
        EXPECT_EQ(delegate_.events, expected[mode]);
    }
}

TEST_F(ServerTest, CrossPromoModeChangesOnlyForAJsonBoolean) {
    struct Case {
        const char* value;
        bool before, after;
    };
    const Case cases[] = {{"true", false, true},  {"false", true, false}, {"\"true\"", false, false},
                          {"\"false\"", true, true}, {"1", false, false},   {"null", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fresh();
        service_->setSuperCrossPromoMode(c.before);
        service_->parseResponseFromFile(pel::String::create(answer("[]", games({}), c.value)), 0);
        EXPECT_EQ(service_->getSuperCrossPromoMode(), c.after);
    }
}

TEST_F(ServerTest, WithoutADelegateAnswersAreStoredAndNobodyIsTold) {
    pel::RefPtr<QuiboHTTPServiceX> lone = QuiboHTTPServiceX::create();
    lone->setDelagate(nullptr);
    EXPECT_TRUE(logHas("SDK::TEST::delegate not fine"));
    lone->parseResponseFromFile(
        pel::String::create(answer("[" + placement("at_end", "ADMOB") + "]", games({game("A", 1, "")}))), 0);
    lone->parseResponseFromFile(nullptr, 0);
    EXPECT_EQ(lone->getAdPlacementDictionay()->count(), 1u);
    EXPECT_EQ(lone->getCrossPromoList()->count(), 1u);
    EXPECT_EQ(lone->getDelagate(), nullptr);
    EXPECT_TRUE(logHas("SDK::TEST::Null delegate returning"));
}

TEST_F(ServerTest, TheCacheFileReadsBackExactlyAndFallsBackToTheBundledAnswer) {
    const std::string sample = readText(std::string(PEL_DEFAULT_ASSET_ROOT) + "/SampleJson.txt");
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(FileOperation::readFile(), sample) << "no cache yet";
    FileOperation::saveToFile("{\"x\": 1}");
    EXPECT_EQ(FileOperation::readFile(), "{\"x\": 1}");
    // A directory in the cache's place is no cache either.
    ASSERT_EQ(::unlink(cachePath().c_str()), 0);
    ASSERT_EQ(::mkdir(cachePath().c_str(), 0755), 0);
    EXPECT_EQ(FileOperation::readFile(), sample);
}

// A cache over its bound (a 3 MiB file, made sparse) reads like a missing
// one, with a line naming the bound, and is left as it is for the next good
// answer to replace; an answer over the bound is never written.
TEST_F(ServerTest, ACacheOverItsBoundReadsLikeAMissingOne) {
    const std::string sample = readText(std::string(PEL_DEFAULT_ASSET_ROOT) + "/SampleJson.txt");
    FileOperation::saveToFile("{\"x\": 1}");
    ASSERT_EQ(::truncate(cachePath().c_str(), 3 << 20), 0);
    pel::logcapture::clear();
    EXPECT_EQ(FileOperation::readFile(), sample);
    EXPECT_TRUE(pel::logcapture::contains("SDK::cache " + cachePath() +
                                          " refused: over the bound of 2097152 bytes (outside::kCacheBytes)"));
    struct stat st;
    ASSERT_EQ(::stat(cachePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 3 << 20);

    FileOperation::saveToFile("{\"x\": 1}");
    FileOperation::saveToFile(std::string(3 << 20, ' '));
    EXPECT_TRUE(pel::logcapture::contains("SDK::cache not written: 3145728 bytes, over the bound of 2097152"));
    EXPECT_EQ(FileOperation::readFile(), "{\"x\": 1}");
}

// A cache file that exists but cannot be read reads like a missing one. As
// root every file is readable, so the reading then runs in a child process
// that has given up root; the cache and the bundled answer it falls back to
// are laid out here, where that user may reach them.
TEST_F(ServerTest, AnUnreadableCacheReadsLikeAMissingOne) {
    testsupport::TempDir assets(testsupport::TempDir::kOpenToEveryUser);
    testsupport::TempDir data(testsupport::TempDir::kOpenToEveryUser);
    const std::string bundled = answer("[]", games({game("Bundled", 1, "")}));
    writeText(assets / "SampleJson.txt", bundled);
    testsupport::openToEveryUser(assets / "SampleJson.txt");
    pel::FileUtils::getInstance()->setAssetRoot(assets.path());
    pel::FileUtils::getInstance()->setWritablePath(data.path());
    FileOperation::saveToFile("{\"x\": 1}");
    ASSERT_EQ(FileOperation::readFile(), "{\"x\": 1}");
    ASSERT_EQ(::chmod((data / "ads.data").c_str(), 0), 0);
    EXPECT_EQ(testsupport::resultAsOtherUser([&] { return FileOperation::readFile() == bundled ? 0 : 1; }), 0);
}

TEST_F(ServerTest, BundledAnswerIsCompleteAndValid) {
    fresh();
    EXPECT_EQ(stderrOf([&] { service_->getGameImplementationFromFile(0); }), "");
    ASSERT_EQ(delegate_.events.size(), 2u);
    EXPECT_NE(delegate_.events[0].find("at_launch="), std::string::npos);
    EXPECT_NE(delegate_.events[0].find("at_mid="), std::string::npos);
    EXPECT_NE(delegate_.events[0].find("at_end="), std::string::npos);
    EXPECT_GE(service_->getCrossPromoList()->count(), 3u);
    pel::HttpClient::destroyInstance();  // its icon addresses lead nowhere here
}
