// A game run with the cross-promotion manager fresh, a fake Java side that
// records analytics, store openings and install questions, and helpers that
// make promoted-game records and answer the parental gate with touches.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CrossPromo.h"
#include "CrossPromoX.h"
#include "FakeJava.h"
#include "GameFixture.h"
#include "QuiboGRPServer.h"
#include "QuiboParentalGateX.h"
#include "SceneQueries.h"
#include "LinkOut.h"
#include "ServerEntry.h"
#include "pel/services/HttpClient.h"

namespace crosspromotest {

constexpr const char* kAdsHandler = "com/rezarider/AdNetworks/AdsHandler";
constexpr const char* kActivity = "org/pelmora/engine/PelActivity";

class CrossPromoTest : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        CrossPromoX::sharedCrossPromoX()->resetForTesting();
        for (const char* m : {"GASendEvent", "GASendScreenMeasure", "isApplicationInstalled"})
            java_.declare(kAdsHandler, m);
        java_.answerInt(kAdsHandler, "NetworkIsPresent", 2);
        java_.declare(kActivity, "openURL");
    }
    void TearDown() override {
        pel::HttpClient::destroyInstance();
        CrossPromoX::sharedCrossPromoX()->resetForTesting();
        QuiboGRPServer::quiboAdService = nullptr;
        ServerEntry::resetForTesting();
        gametest::GameTest::TearDown();
    }

    // `n` records named Game1..GameN whose icons are the built-in pictures
    // (or `missing` for the ones listed), packages com.example.gameK.
    static pel::Array* records(int n, std::set<int> missing = {}) {
        pel::Array* a = pel::Array::create();
        for (int k = 1; k <= n; ++k) {
            std::string icon = missing.count(k) ? "/nonexistent/icon" + std::to_string(k) + ".png"
                                                : "CrossPromoX/cpx_icon_" + std::to_string((k - 1) % 10 + 1) + ".png";
            a->addObject(CrossPromo::create(k, ("Game" + std::to_string(k)).c_str(), icon.c_str(), icon.c_str(),
                                            ("market://details?id=com.example.game" + std::to_string(k)).c_str(), "",
                                            ("com.example.game" + std::to_string(k)).c_str()));
        }
        return a;
    }

    // Answers the gate on screen with touches: its expected answer, then Done.
    void answerGate(bool correctly = true) {
        QuiboParentalGateX* gate = LinkOut::current();
        ASSERT_NE(gate, nullptr) << "no parental gate open";
        h().stepSeconds(1.6f);  // it has dropped in
        std::string digits = std::to_string(correctly ? gate->expectedAnswer : gate->expectedAnswer + 1);
        for (char d : digits) {
            if (d == '0' && gate->entryText() == "0") continue;
            h().tap(pel::testkit::Harness::worldOf(gate->digitKeys->at<pel::Node>(static_cast<size_t>(d - '0'))));
        }
        // Done is the command menu's second key.
        h().tap(pel::testkit::Harness::worldOf(gate->commandMenu->getChildren()[1].get()));
        h().step();
    }

    std::vector<std::string> opened() const { return java_.callsOf("PelActivity.openURL"); }
    std::vector<std::string> events() const { return java_.callsOf("AdsHandler.GASendEvent"); }

    testsupport::FakeJava java_;
};

}  // namespace crosspromotest
