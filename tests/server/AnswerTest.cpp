// Reading the server's answer and the cache, part by part, with the one-step
// fallback: a bad network part is replaced by the cache's, a bad cache part
// ends with "none" or an empty list.
#include "ServerFixture.h"

using namespace servertest;

namespace {

// The cache every fallback case starts from: its own placements and games,
// so a report shows where it came from.
std::string cacheText() {
    return answer("[" + placement("at_launch", "VUNGLE", 3) + "]",
                  games({game("CacheGameB", 2, ""), game("CacheGameA", 1, "")}));
}
const char* const kCachePlacements = "placements:at_launch=VUNGLE/0/3/Interstitial";
const char* const kCacheGames = "games:CacheGameA,CacheGameB|super=0";

std::string goodPlacements() {
    return "[" + placement("at_launch", "ADMOB") + "," + placement("at_end", "CHARTBOOST", 2) + "]";
}
const char* const kAnswerPlacements = "placements:at_end=CHARTBOOST/0/2/Interstitial;at_launch=ADMOB/0/1/Interstitial";

}  // namespace

TEST_F(ServerTest, AGoodAnswerIsReportedAndCachedWithItsIconsDownloaded) {
    const std::string text = answer(goodPlacements(),
                                    games({game("Second", 2, "{base}/icons/cpx_icon_2.png"),
                                           game("First", 1, "{base}/icons/cpx_icon_1.png")}),
                                    "true");
    testsupport::DevServer server(text);
    use(server);
    std::string err = request();
    EXPECT_EQ(err, "");
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{kAnswerPlacements, "games:First,Second|super=1"}));
    EXPECT_TRUE(service_->getSuperCrossPromoMode());
    EXPECT_TRUE(logHas("crossPromoMode = TRUE"));
    // The cache holds the body exactly as the server sent it.
    std::string base = server.base();
    std::string expected = text;
    for (size_t at; (at = expected.find("{base}")) != std::string::npos;) expected.replace(at, 6, base);
    EXPECT_EQ(readText(cachePath()), expected);
    // The records: sorted by priority, local image paths in the writable directory.
    auto* first = service_->getCrossPromoList()->at<CrossPromo>(0);
    EXPECT_STREQ(CrossPromo::text(first->getLocalImagePath()), (data_ / "First.png").c_str());
    EXPECT_STREQ(CrossPromo::text(first->getMarketUrl()), "market://details?id=com.example.First");
    EXPECT_STREQ(CrossPromo::text(first->getPackageName()), "com.example.First");
    EXPECT_STREQ(CrossPromo::text(first->getGameImplementationKey()), "k-First");
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        pel::RefPtr<pel::Image> icon = pel::Image::createWithFile(data_ / (std::string(name) + ".png"));
        ASSERT_TRUE(icon);
        std::vector<uint8_t> bytes = pel::FileUtils::getInstance()->getFileData(data_ / (std::string(name) + ".png"));
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(pel::Image::detectFormat(bytes.data(), bytes.size()), pel::ImageFormat::PNG);
        EXPECT_EQ(bytes[25], 2) << "PNG colour type 2: RGB, no alpha";
    }
    EXPECT_EQ(pel::logcapture::count("Image saved successfully"), 2u);
}

TEST_F(ServerTest, ABadPartOfTheAnswerIsReplacedByTheCachedPart) {
    struct Case {
        const char* what;
        const char* mode;        // the server's misbehaviour switch
        std::string answerText;  // served in the normal mode
        std::vector<std::string> reports;
        std::string stderrText;  // exactly
    };
    const std::string goodGames = games({game("Net", 1, "")});
    const Case cases[] = {
        {"crossPromo not an object", "broken-crosspromo", "",
         {kDevServerPlacements, kCacheGames},
         ""},
        {"adPlacementPriorities not an array", "broken-placements", "",
         {kCachePlacements, kDevServerGames},
         "error: Ad Placement Priorities is not a valid JSON Array\n"},
        {"an empty crossPromoDetails", "normal", answer(goodPlacements(), games({})),
         {kAnswerPlacements, kCacheGames}, ""},
        {"crossPromoDetails not an array", "normal", answer(goodPlacements(), "{\"crossPromoDetails\": 7}"),
         {kAnswerPlacements, kCacheGames}, "error: Cross Promo Details is not a valid JSON Array\n"},
        {"a game without gameImpl", "normal", answer(goodPlacements(), games({"{\"priority\": 1}"})),
         {kAnswerPlacements, kCacheGames}, "error: commit data 1 is not an object\n"},
        {"a placement without adPriorities", "normal",
         answer("[" + placement("at_mid", "ADMOB") + ", {\"adPlacementTag\": \"at_end\"}]", goodGames),
         // What was stored before the failure stays.
         {"placements:at_launch=VUNGLE/0/3/Interstitial;at_mid=ADMOB/0/1/Interstitial", "games:Net|super=0"},
         "error: Ad Network Priorities is not a valid JSON Array\n"},
        {"a network entry that is not an object", "normal",
         answer("[{\"adPlacementTag\": \"at_end\", \"adPriorities\": [{}, 5]}]", goodGames),
         {kCachePlacements, "games:Net|super=0"}, "error: commit data 2 is not an object\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(cachePath(), cacheText());
        testsupport::DevServer server(c.answerText);
        server.setMode(c.mode);
        fresh();
        use(server);
        EXPECT_EQ(request(), c.stderrText);
        EXPECT_EQ(delegate_.events, c.reports);
        EXPECT_EQ(readText(cachePath()), cacheText()) << "the cache is rewritten only after a fully good answer";
        pel::HttpClient::destroyInstance();
    }
}

TEST_F(ServerTest, AnUnusableAnswerFallsBackToTheWholeCache) {
    struct Case {
        const char* what;
        const char* mode;
        std::string answerText;
        std::string stderrText;
    };
    const Case cases[] = {
        {"broken JSON", "broken-json", "", ""},  // "error: on line N: ...", N where the cut falls
        {"an HTTP error page", "http-error", "", "error: on line 1: '[' or '{' expected near '<'\n"},
        {"a root that is not an object", "normal", "[1, 2]", "error: root is not a valid JSON object\n"},
        {"404 for everything", "not-found", "", "error: Ad Placement Priorities is not a valid JSON Array\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(cachePath(), cacheText());
        testsupport::DevServer server(c.answerText);
        server.setMode(c.mode);
        fresh();
        use(server);
        std::string err = request();
        if (!c.stderrText.empty()) {
            EXPECT_EQ(err, c.stderrText);
        } else {
            EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << err;
        }
        EXPECT_EQ(delegate_.events, (std::vector<std::string>{kCachePlacements, kCacheGames}));
        EXPECT_EQ(readText(cachePath()), cacheText());
        pel::HttpClient::destroyInstance();
    }
}

TEST_F(ServerTest, TheServerStoppedMidSessionFallsBackToTheCache) {
    testsupport::DevServer server;
    use(server);
    request();
    const std::string cached = readText(cachePath());
    ASSERT_FALSE(cached.empty()) << "the first, good answer was cached";
    delegate_.events.clear();
    server.stop();
    EXPECT_EQ(request(), "error: on line 1: '[' or '{' expected near end of file\n");
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{kDevServerPlacements, kDevServerGames}));
    EXPECT_EQ(readText(cachePath()), cached);
}

TEST_F(ServerTest, ASlowServerStillAnswers) {
    testsupport::DevServer server;
    server.setMode("slow", 0.3);
    use(server);
    EXPECT_EQ(request(), "");
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{kDevServerPlacements, kDevServerGames}));
    EXPECT_FALSE(readText(cachePath()).empty());
}
