// The configuration request as the development server sees it: its two
// forms and headers, the network check in front of it, and what never
// reaches the log.
#include "BuildSettings.h"
#include "CrossPromoX.h"
#include "GameManager.h"
#include "QuiboGRPServer.h"
#include "ServerFixture.h"
#include "pel/services/Settings.h"

using namespace servertest;

namespace {

struct FormCase {
    const char* what;
    const char* email;
    const char* token;
    const char* requestLog;  // the server's record of the request
};

}  // namespace

TEST_F(ServerTest, RequestFormsAndHeadersAsTheServerSawThem) {
    const FormCase cases[] = {
        {"not signed in: key in the path, no headers", "", "",
         R"({"method": "GET", "path": "/rest/game/impl/KEY-1", "GIK": null, "Authorization": null})"},
        {"signed in: key and token in headers", "player@example.org", "tok-123",
         R"({"method": "GET", "path": "/rest/game/impl", "GIK": "KEY-1", "Authorization": "tok-123"})"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::DevServer server("", {"KEY-1", c.token[0] ? c.token : ""});
        use(server);
        pel::logcapture::clear();
        request("KEY-1", c.email, c.token);
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests()[0], c.requestLog);
        EXPECT_EQ(pel::HttpClient::getInstance()->getTimeoutForConnect(), 60);
        // The answer was good: the delegate heard of both parts.
        ASSERT_GE(delegate_.events.size(), 2u);
        EXPECT_NE(delegate_.events[0], "placements:none");
        delegate_.events.clear();
        // Neither the token nor the e-mail address, nor the whole key, is logged.
        for (const std::string& line : pel::logcapture::lines()) {
            if (c.token[0]) {
                EXPECT_EQ(line.find(c.token), std::string::npos) << line;
            }
            if (c.email[0]) {
                EXPECT_EQ(line.find(c.email), std::string::npos) << line;
            }
            EXPECT_EQ(line.find("KEY-1"), std::string::npos) << line;
        }
        EXPECT_TRUE(logHas(c.token[0] ? "SDK::Game Center Singned In " : "SDK::User not signed in"));
        EXPECT_TRUE(logHas("SDK::GIK: KEY-****"));
        pel::HttpClient::destroyInstance();
    }
}

TEST_F(ServerTest, DevModeChoosesTheBaseUrl) {
    service_->setDevMode(false);
    EXPECT_STREQ(service_->getURL(), BuildSettings::Game::serverProductionUrl());
    EXPECT_EQ(std::string(service_->getURL()).rfind("https://", 0), 0u) << "production is an https address";
    service_->setDevMode(true);
    service_->setDevelopmentUrl("http://127.0.0.1:1");
    EXPECT_STREQ(service_->getURL(), "http://127.0.0.1:1");
}

TEST_F(ServerTest, WithoutANetworkNothingIsSentAndTheCacheIsRead) {
    struct Case {
        const char* what;
        bool methodPresent;
        int status;
    };
    const Case cases[] = {{"status 0", true, 0}, {"status 1", true, 1}, {"the Java method missing", false, 0}};
    testsupport::DevServer server;
    use(server);
    writeText(cachePath(), answer("[" + placement("at_launch", "VUNGLE") + "]", games({})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FakeJava java;  // replaces the fixture's Java side
        if (c.methodPresent) java.answerInt(kAdsHandler, "NetworkIsPresent", c.status);
        delegate_.events.clear();
        request();
        EXPECT_TRUE(server.requests().empty());
        // The cache's placements, and its (empty, hence failing) games part.
        EXPECT_EQ(delegate_.events,
                  (std::vector<std::string>{"placements:at_launch=VUNGLE/0/1/Interstitial", "games:|super=0"}));
    }
}

TEST_F(ServerTest, GameManagerStartsTheRequestOnceAndLogsTheReports) {
    testsupport::DevServer server;
    pel::Settings::resetForPath(data_.path());
    GameManager::destroyForTesting();
    GameManager* gm = GameManager::sharedGameManager();
    QuiboGRPServer* facade = QuiboGRPServer::instance();
    facade->setDevMode(true);
    facade->setDevelopmentUrl(server.base());
    gm->serverKickOffPending = true;
    stderrOf([&] {
        gm->initiateQuiboGRPSDK();
        gm->initiateQuiboGRPSDK();
        settle();
    });
    EXPECT_EQ(server.requests().size(), 1u + 5u) << "one configuration request and the five icons";
    EXPECT_EQ(gm->grpServer, facade);
    EXPECT_FALSE(gm->serverKickOffPending);
    EXPECT_EQ(pel::logcapture::count("SDK::TEST::initiateQuiboGRPSDK()"), 1u);
    EXPECT_TRUE(logHas("GRPSDK::Delegate Received"));
    EXPECT_TRUE(logHas("GRPSDK::SuperCrossPromo Value : False"));
    EXPECT_TRUE(logHas("SDK::Ad Mediation Dictionary Received"));
    ASSERT_NE(CrossPromoX::sharedCrossPromoX()->getServerGames(), nullptr);
    EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->getServerGames()->count(), 5u);
    EXPECT_FALSE(facade->isSuperCrossPromoMode());

    CrossPromoX::CPX_setGamesItemsOnResponse(nullptr);
    QuiboGRPServer::quiboAdService = nullptr;
    GameManager::destroyForTesting();
    pel::Settings::resetForPath("");
}
