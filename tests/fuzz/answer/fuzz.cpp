// The configuration answer on any text: the first byte picks the path (the
// network answer, or a cache reading in mode 0, 1 or 2), the rest is the
// text. Network answers fall back to the cache, which is the bundled
// answer, a cache left by an earlier good answer, or removed; icon
// downloads are recorded, never sent. Whatever the text, the delegate
// hears at most one report of each part per reading.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CrossPromo.h"
#include "QuiboHTTPServiceX.h"
#include "QuiboServiceDelegate.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace {

class CountingDelegate : public QuiboServiceDelegate {
public:
    void onCrossPromoResponse(pel::Array* games, bool) override {
        ++games_;
        for (size_t i = 0; games && i < games->count(); ++i) {
            auto* g = games->at<CrossPromo>(i);
            // Every record's icon file lies in the writable directory.
            std::string path = CrossPromo::text(g->getLocalImagePath());
            if (!path.empty() && (path.rfind(dir_, 0) != 0 || path.find('/', dir_.size()) != std::string::npos ||
                                  path.find("..", dir_.size()) != std::string::npos))
                std::abort();
        }
    }
    void onAdMediationResponse(pel::Dictionary*) override { ++placements_; }
    int games_ = 0, placements_ = 0;
    std::string dir_;
};

class QuietService : public QuiboHTTPServiceX {
public:
    static QuietService* make() {
        auto* s = new QuietService();
        s->autorelease();
        return s;
    }
    void downLoadImageWithParams(const char*, const char*) override { ++downloads; }
    int downloads = 0;
};

const std::string& folder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/pel-fuzz-answer-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        pel::FileUtils::getInstance()->setWritablePath(tmpl);
        return pel::FileUtils::getInstance()->getWritablePath();
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pel::logcapture::setEcho(false);
    pel::logcapture::clear();
    const std::string dir = folder();
    if (size == 0) return 0;
    const int path = data[0] % 4;
    // Bit 2: start without a cache (the bundled answer stands in).
    if (data[0] & 4) ::unlink((dir + "ads.data").c_str());
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CountingDelegate delegate;
    delegate.dir_ = dir;
    {
        QuietService* service = QuietService::make();
        service->setDelagate(&delegate);
        if (path == 0) service->readNetworkAnswer(text);
        else service->parseResponseFromFile(pel::String::create(text), path - 1);
        // A part is reported by the reading or by its one fallback, never both.
        if (delegate.placements_ > 1 || delegate.games_ > 1) std::abort();
        if (path == 2 && delegate.games_ != 0) std::abort();
        if (path == 3 && delegate.placements_ != 0) std::abort();
    }
    pel::AutoreleasePool::current().drain();
    return 0;
}
