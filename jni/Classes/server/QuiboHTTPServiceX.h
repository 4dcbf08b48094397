// The configuration server's HTTP service: sends the game implementation
// request, reads the JSON answer (or the cached copy of the last good one)
// into the super-cross-promotion flag, the placement dictionary and the list
// of promoted games, tells the delegate, and downloads the promoted games'
// icons into the writable directory.
//
// Every failure falls back one step: a bad network answer, whole or in one
// part, is replaced by the same part read from the cache ("ads.data", or the
// bundled "SampleJson.txt" before any answer was kept); a bad cache reading
// tells the delegate "none" (placements) or an empty list (promoted games).
// Progress goes to the engine log ("SDK::..."), JSON errors to stderr
// ("error: ..."). The player's e-mail address and token never reach the log.
#pragma once

#include <string>

#include "IconFiles.h"
#include "QuiboServiceDelegate.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"

namespace pel {
class HttpClient;
class HttpResponse;
}  // namespace pel

struct json_t;

class QuiboHTTPServiceX : public pel::Ref {
public:
    // Cache reading modes.
    enum { kReadAll = 0, kReadPlacements = 1, kReadCrossPromo = 2 };

    // Dev mode off, both base URLs from the build settings, empty results
    // (autoreleased).
    static QuiboHTTPServiceX* create();
    static QuiboHTTPServiceX* create(QuiboServiceDelegate* delegate);

    virtual pel::Dictionary* getAdPlacementDictionay() const { return placements_.get(); }
    virtual void setAdPlacementDictionay(pel::Dictionary* d) { placements_ = d; }
    virtual pel::Array* getCrossPromoList() const { return crossPromoList_.get(); }
    virtual void setCrossPromoList(pel::Array* a) { crossPromoList_ = a; }
    virtual bool getSuperCrossPromoMode() const { return superCrossPromo_; }
    virtual void setSuperCrossPromoMode(bool on) { superCrossPromo_ = on; }
    virtual bool init() { return true; }

    // The list and the dictionary, made empty when there is none.
    pel::Array* getCrossPromoList();
    pel::Dictionary* getAdPlacementDictionay();

    // A delegate replaces the one before; none keeps it (not retained).
    void setDelagate(QuiboServiceDelegate* delegate);
    QuiboServiceDelegate* getDelagate();

    // The development base URL when dev mode is on, else the production one.
    const char* getURL() const;
    bool getIsDevMode() const { return devMode_; }
    void setDevMode(bool on) { devMode_ = on; }
    // The development base URL (no trailing slash); the build setting until set.
    void setDevelopmentUrl(const std::string& url) { devUrl_ = url; }

    // Key, e-mail address, token: the network check, then the request (or,
    // offline, the cache).
    void makeGameImplementationCall(const char* key, const char* email, const char* token);
    // Builds and sends the request: signed in (token not empty) the key
    // travels in a "GIK" header next to "Authorization", else in the path.
    void getGameImplementationDetails(const char* key, const char* email, const char* token);
    void onHttpResponseGameImplementation(pel::HttpClient* client, pel::HttpResponse* response);
    // The network answer's body, whatever its HTTP status: both parts, each
    // falling back to the cache; cached when both were good.
    void readNetworkAnswer(const std::string& body);

    // Reads the cache text in the given mode.
    void getGameImplementationFromFile(int mode);
    void parseResponseFromFile(pel::String* text, int mode);
    bool parseAdPlacementPriorities(json_t* placements, bool fromCache);
    bool parseCrossPromo(json_t* crossPromo, bool fromCache);
    // Ascending by priority, in place; equal priorities keep their order.
    pel::Array* sortPriorities(pel::Array* games);
    void sendCrossromoDelegate(pel::Array* games);
    void sendResponseCallBacksInCaseOfFailure(int mode);

    // Icon download: the picture (PNG, JPEG or TIFF) is stored as an RGB PNG
    // named after the game; only http and https addresses are fetched.
    virtual void downLoadImageWithParams(const char* url, const char* gameName);
    // Game thread: reports a download, whose picture the worker saved (or not) into `saved`.
    void onImageDownLoaded(pel::HttpResponse* response, const IconFiles::Saved& saved);

    // The request tag of the configuration request.
    static constexpr const char* kRequestTag = "gameImplementationAPI";

protected:
    QuiboHTTPServiceX();

private:
    bool devMode_ = false;
    std::string devUrl_;
    std::string prodUrl_;
    std::string email_;
    std::string token_;
    QuiboServiceDelegate* delegate_ = nullptr;
    pel::RefPtr<pel::Dictionary> placements_;
    pel::RefPtr<pel::Array> crossPromoList_;
    bool superCrossPromo_ = false;
};
