// A configuration-server client in a fresh data directory, with a recording
// delegate, a fake Java side (online by default) and helpers that deliver
// the HTTP answers as the frames would.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CrossPromo.h"
#include "DevServer.h"
#include "FakeJava.h"
#include "NetworkAdObj.h"
#include "QuiboHTTPServiceX.h"
#include "QuiboServiceDelegate.h"
#include "TempDir.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/services/FileUtils.h"
#include "pel/services/HttpClient.h"

namespace servertest {

constexpr const char* kAdsHandler = "com/rezarider/AdNetworks/AdsHandler";

// What the delegate was told, in order: "placements:none",
// "placements:at_launch=ADMOB/0/1/Interstitial,...;at_mid=..." or
// "games:NAME,NAME|super=0".
class RecordingDelegate : public QuiboServiceDelegate {
public:
    void onCrossPromoResponse(pel::Array* games, bool superCrossPromo) override {
        std::string s = "games:";
        if (!games) s += "null";
        for (size_t i = 0; games && i < games->count(); ++i)
            s += (i ? "," : "") + std::string(CrossPromo::text(games->at<CrossPromo>(i)->getName()));
        s += std::string("|super=") + (superCrossPromo ? "1" : "0");
        events.push_back(s);
        lastGames = games;
    }
    void onAdMediationResponse(pel::Dictionary* placements) override {
        events.push_back("placements:" + describe(placements));
        lastPlacements = placements;
    }
    static std::string describe(pel::Dictionary* placements) {
        if (!placements) return "none";
        std::string s;
        for (auto& [tag, obj] : *placements) {
            if (!s.empty()) s += ";";
            s += tag + "=";
            auto* list = static_cast<pel::Array*>(obj.get());
            for (size_t i = 0; i < list->count(); ++i) {
                auto* n = list->at<NetworkAdObj>(i);
                s += (i ? "," : "") + std::string(n->getAdName()) + "/" + std::to_string(n->getAdID()) + "/" +
                     std::to_string(n->getAdPriority()) + "/" + n->getAdType();
            }
        }
        return s;
    }
    std::vector<std::string> events;
    pel::RefPtr<pel::Array> lastGames;
    pel::RefPtr<pel::Dictionary> lastPlacements;
};

// The placements of the development server's own answer, as the delegate
// hears them.
constexpr const char* kDevServerPlacements =
    "placements:at_end=ADMOB/0/1/Interstitial,HOUSE_AD/1/2/Banner;"
    "at_launch=ADMOB/0/1/Interstitial,CHARTBOOST/1/2/Interstitial,ADMOB/2/1/Banner;"
    "at_mid=CHARTBOOST/0/1/Interstitial";
constexpr const char* kDevServerGames = "games:UnicornSalon,MermaidBakery,FairyGarden,PonyStables,SnowQueenSpa|super=0";

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// An answer text: the placements and the promoted games are given as JSON
// fragments so each test shows the part it is about.
inline std::string answer(const std::string& placements, const std::string& crossPromo,
                          const std::string& mode = "false") {
    return "{\"crossPromoMode\": " + mode + ", \"adPlacementPriorities\": " + placements +
           ", \"crossPromo\": " + crossPromo + "}";
}
inline std::string placement(const std::string& tag, const std::string& network, int priority = 1,
                             const std::string& type = "Interstitial") {
    return "{\"adPlacementTag\": \"" + tag + "\", \"adPriorities\": [{\"adNetworkName\": \"" + network +
           "\", \"adTypeTag\": \"" + type + "\", \"priority\": " + std::to_string(priority) + "}]}";
}
inline std::string game(const std::string& name, int priority, const std::string& icon) {
    return "{\"priority\": " + std::to_string(priority) + ", \"gameImpl\": {\"gameImplementationName\": \"" + name +
           "\", \"icon\": \"" + icon + "\", \"link\": \"market://details?id=com.example." + name +
           "\", \"gameImplementationKey\": \"k-" + name + "\", \"packageName\": \"com.example." + name + "\"}}";
}
inline std::string games(const std::vector<std::string>& items) {
    std::string s = "{\"crossPromoDetails\": [";
    for (size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
    return s + "]}";
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        pel::FileUtils::getInstance()->setWritablePath(data_.path());
        pel::FileUtils::getInstance()->setResourceDirectory("Images");
        java_.answerInt(kAdsHandler, "NetworkIsPresent", 2);
        fresh();
    }
    // A new service (its placement dictionary grows for its whole life) and
    // a delegate that has heard nothing yet.
    void fresh() {
        service_ = QuiboHTTPServiceX::create(&delegate_);
        service_->setDevMode(true);
        delegate_.events.clear();
    }
    void TearDown() override {
        // Undelivered answers would call into this test's service later.
        pel::HttpClient::destroyInstance();
        service_ = nullptr;
        pel::AutoreleasePool::current().drain();
        pel::FileUtils::destroyInstance();
        pel::logcapture::setEcho(true);
    }

    // Points the client at `server`.
    void use(const testsupport::DevServer& server) { service_->setDevelopmentUrl(server.base()); }

    // Delivers answers until no request is under way (icon downloads that
    // an answer starts included).
    void settle() {
        pel::HttpClient* c = pel::HttpClient::getInstance();
        for (int i = 0; i < 600 && c->pendingCount() > 0; ++i) {
            c->waitForResponse(0.05);
            c->dispatchResponses();
        }
        ASSERT_EQ(c->pendingCount(), 0u) << "answers still under way";
    }

    // Runs `fn` and returns what it wrote to stderr.
    template <class Fn>
    std::string stderrOf(Fn fn) {
        ::testing::internal::CaptureStderr();
        fn();
        return ::testing::internal::GetCapturedStderr();
    }

    // The request with the given key, settled, with what stderr got.
    std::string request(const char* key = "KEY-1", const char* email = "", const char* token = "") {
        return stderrOf([&] {
            service_->makeGameImplementationCall(key, email, token);
            settle();
        });
    }

    std::string cachePath() const { return data_ / "ads.data"; }
    bool logHas(const std::string& line) const {
        for (auto& l : pel::logcapture::lines())
            if (l == line) return true;
        return false;
    }

    testsupport::TempDir data_;
    testsupport::FakeJava java_;
    RecordingDelegate delegate_;
    pel::RefPtr<QuiboHTTPServiceX> service_;
};

}  // namespace servertest
