// A game run in which every way out of the app can be reached: the
// cross-promotion manager fresh, a fake Java side that declares the leaving
// methods (so their arguments are recorded), the house ads taken down after
// each test, and a watch on every leaving call.
#pragma once

#include <memory>
#include <string>

#include "CrossPromoFixture.h"
#include "GateSupport.h"
#include "LeavingWatch.h"
#include "LinkOut.h"
#include "QuiboHouseAdsX.h"

namespace leavingtest {

class LeavingTest : public crosspromotest::CrossPromoTest {
public:
    // `n` promoted games, not installed, with store links (Game1..GameN).
    static pel::Array* promotedGames(int n) { return records(n); }

protected:
    void SetUp() override {
        CrossPromoTest::SetUp();
        for (const char* m : {"rateApp", "viralShare", "GASendScreenMeasure", "saveScreenshotToGallery"})
            java_.declare(crosspromotest::kAdsHandler, m);
        watch_ = std::make_unique<testsupport::LeavingWatch>(gametest::GameTest::java_);
    }
    void TearDown() override {
        watch_.reset();
        QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_hideHouseInterstitialAd();
        QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_hideHouseBannerAd();
        CrossPromoTest::TearDown();
    }
    testsupport::LeavingWatch& watch() { return *watch_; }

    std::unique_ptr<testsupport::LeavingWatch> watch_;
};

}  // namespace leavingtest
