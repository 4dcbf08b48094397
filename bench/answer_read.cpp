// Reading a 1 MiB configuration answer (hundreds of placements and of
// promoted games) through the client's whole reading path - JSON, the
// placement dictionary, the records, the sort, the delegate - against
// Jansson's bare json_loads of the same text. Rounds alternate between the
// two; the figure is the ratio of the medians. Icon downloads are counted,
// not sent.
//   answer-read-ratio: X (aim: 1.5)
#include <jansson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuiboHTTPServiceX.h"
#include "QuiboServiceDelegate.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace {

class NullDelegate : public QuiboServiceDelegate {
public:
    void onCrossPromoResponse(pel::Array* games, bool) override { count += games ? games->count() : 0; }
    void onAdMediationResponse(pel::Dictionary* d) override { count += d ? d->count() : 0; }
    size_t count = 0;
};

class NoDownloads : public QuiboHTTPServiceX {
public:
    static NoDownloads* make() {
        auto* s = new NoDownloads();
        s->autorelease();
        return s;
    }
    void downLoadImageWithParams(const char*, const char*) override {}
};

std::string bigAnswer() {
    std::string s = "{\"crossPromoMode\": false, \"adPlacementPriorities\": [";
    const char* tags[] = {"at_launch", "at_mid", "at_end"};
    const char* nets[] = {"ADMOB", "CHARTBOOST", "HEYZAP", "INMOBI", "LEADBOLT", "HOUSE_AD"};
    for (int p = 0; p < 600; ++p) {
        if (p) s += ",";
        s += "{\"adPlacementTag\": \"" + std::string(tags[p % 3]) + "_" + std::to_string(p) + "\", \"adPriorities\": [";
        for (int n = 0; n < 6; ++n) {
            if (n) s += ",";
            s += "{\"adNetworkName\": \"" + std::string(nets[n]) + "\", \"adTypeTag\": \"" +
                 (n % 2 ? "Banner" : "Interstitial") + "\", \"priority\": " + std::to_string((p * 7 + n) % 11) + "}";
        }
        s += "]}";
    }
    s += "], \"crossPromo\": {\"crossPromoDetails\": [";
    for (int g = 0; s.size() < (1u << 20) - 400; ++g) {
        if (g) s += ",";
        std::string name = "PromotedGame" + std::to_string(g);
        s += "{\"priority\": " + std::to_string((g * 37) % 101) + ", \"gameImpl\": {\"gameImplementationName\": \"" +
             name + "\", \"icon\": \"https://cdn.example/icons/" + name +
             ".png\", \"link\": \"market://details?id=com.example." + name +
             "\", \"gameImplementationKey\": \"00000000-0000-4000-8000-" + std::to_string(100000000000 + g) +
             "\", \"packageName\": \"com.example." + name + "\"}}";
    }
    s += "]}}";
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    pel::logcapture::setEcho(false);
    char tmpl[] = "/tmp/pel-bench-answer-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    pel::FileUtils::getInstance()->setWritablePath(tmpl);
    const std::string text = bigAnswer();
    std::fprintf(stderr, "answer-read: %zu bytes\n", text.size());

    NullDelegate delegate;
    std::vector<double> full, bare;
    const int rounds = 15;
    for (int r = 0; r < rounds * 2; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        if (r % 2 == 0) {
            NoDownloads* service = NoDownloads::make();
            service->setDelagate(&delegate);
            service->parseResponseFromFile(pel::String::create(text), 0);
            pel::AutoreleasePool::current().drain();
            pel::logcapture::clear();
            full.push_back(seconds(std::chrono::steady_clock::now() - t0));
        } else {
            json_error_t error;
            json_t* root = json_loads(text.c_str(), 0, &error);
            if (!root) return 1;
            json_decref(root);
            bare.push_back(seconds(std::chrono::steady_clock::now() - t0));
        }
    }
    std::fprintf(stderr, "answer-read: full path median %.2f ms (min %.2f, max %.2f); json_loads median %.2f ms (min %.2f, max %.2f)\n",
                 median(full) * 1e3, *std::min_element(full.begin(), full.end()) * 1e3,
                 *std::max_element(full.begin(), full.end()) * 1e3, median(bare) * 1e3,
                 *std::min_element(bare.begin(), bare.end()) * 1e3, *std::max_element(bare.begin(), bare.end()) * 1e3);
    std::printf("answer-read-ratio: %.2f (aim: 1.5)\n", median(full) / median(bare));
    std::string cmd = std::string("rm -rf ") + tmpl;
    return std::system(cmd.c_str()) == 0 && delegate.count > 0 ? 0 : 1;
}
