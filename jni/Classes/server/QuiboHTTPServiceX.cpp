#include "QuiboHTTPServiceX.h"

#include <jansson.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "BuildSettings.h"
#include "CrossPromo.h"
#include "FileOperation.h"
#include "IconFiles.h"
#include "NetworkAdObj.h"
#include "OutsideBounds.h"
#include "QuiboReachabilityX.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/services/FileUtils.h"
#include "pel/services/HttpClient.h"

namespace {

constexpr int kNetworkPresent = 2;
constexpr double kConnectTimeoutSeconds = 60;
constexpr const char* kWebProtocols = "http,https";  // the only schemes fetched

// JSON errors go to the standard error stream, one line each.
void jsonError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void jsonError(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
}

// A member as text: "" when missing or not a string.
const char* textOf(json_t* object, const char* key) {
    json_t* v = json_object_get(object, key);
    const char* s = json_is_string(v) ? json_string_value(v) : nullptr;
    return s ? s : "";
}

// A member as an int: 0 when missing or not an integer; clamped to int.
int intOf(json_t* object, const char* key) {
    json_t* v = json_object_get(object, key);
    if (!json_is_integer(v)) return 0;
    json_int_t n = json_integer_value(v);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

// The build's key is a secret: logs show only its first four characters.
std::string masked(const std::string& secret) {
    if (secret.size() <= 4) return "****";
    return secret.substr(0, 4) + "****";
}

}  // namespace

QuiboHTTPServiceX::QuiboHTTPServiceX()
    : devUrl_(BuildSettings::Game::serverDevelopmentUrl()),
      prodUrl_(BuildSettings::Game::serverProductionUrl()),
      placements_(pel::Dictionary::create()),
      crossPromoList_(pel::Array::create()) {}

QuiboHTTPServiceX* QuiboHTTPServiceX::create() {
    auto* service = new QuiboHTTPServiceX();
    service->init();
    service->autorelease();
    return service;
}

QuiboHTTPServiceX* QuiboHTTPServiceX::create(QuiboServiceDelegate* delegate) {
    QuiboHTTPServiceX* service = create();
    service->setDelagate(delegate);
    return service;
}

pel::Array* QuiboHTTPServiceX::getCrossPromoList() {
    if (!crossPromoList_) crossPromoList_ = pel::Array::create();
    return crossPromoList_.get();
}

pel::Dictionary* QuiboHTTPServiceX::getAdPlacementDictionay() {
    if (!placements_) placements_ = pel::Dictionary::create();
    return placements_.get();
}

void QuiboHTTPServiceX::setDelagate(QuiboServiceDelegate* delegate) {
    if (delegate) {
        delegate_ = delegate;
        pel::log("SDK::TEST::delegate is fine");
    } else {
        pel::log("SDK::TEST::delegate not fine");
    }
}

QuiboServiceDelegate* QuiboHTTPServiceX::getDelagate() {
    pel::log(delegate_ ? "SDK::TEST::delegate is fine and returtning" : "SDK::TEST::Null delegate returning");
    return delegate_;
}

const char* QuiboHTTPServiceX::getURL() const { return devMode_ ? devUrl_.c_str() : prodUrl_.c_str(); }

// --- request -----------------------------------------------------------------

void QuiboHTTPServiceX::makeGameImplementationCall(const char* key, const char* email, const char* token) {
    if (QuiboReachabilityX::ReturnNetworkStatus() == kNetworkPresent) {
        getGameImplementationDetails(key, email, token);
    } else {
        getGameImplementationFromFile(kReadAll);
    }
}

void QuiboHTTPServiceX::getGameImplementationDetails(const char* key, const char* email, const char* token) {
    const std::string k = key ? key : "";
    const std::string t = token ? token : "";
    std::string url;
    std::vector<std::string> headers;
    if (!t.empty()) {
        pel::log("SDK::Game Center Singned In ");
        email_ = email ? email : "";
        token_ = t;
        url = std::string(getURL()) + "/rest/game/impl";
        headers = {"Authorization:" + t, "GIK:" + k};
    } else {
        pel::log("SDK::User not signed in");
        url = std::string(getURL()) + "/rest/game/impl/" + k;
    }
    pel::log("SDK::GIK: %s", masked(k).c_str());
    std::string shownUrl = t.empty() ? std::string(getURL()) + "/rest/game/impl/" + masked(k) : url;
    pel::log("SDK::urlString: %s", shownUrl.c_str());

    pel::HttpRequest* request = pel::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(pel::HttpRequest::Type::GET);
    request->setHeaders(headers);
    request->setTag(kRequestTag);
    request->setAllowedProtocols(kWebProtocols);
    request->setMaxResponseBytes(outside::kAnswerBytes);
    request->setResponseCallback(this, httpresponse_selector(QuiboHTTPServiceX::onHttpResponseGameImplementation));
    pel::HttpClient* client = pel::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(request);
}

// --- network answer ------------------------------------------------------------

void QuiboHTTPServiceX::onHttpResponseGameImplementation(pel::HttpClient*, pel::HttpResponse* response) {
    pel::log("SDK::Http Response Game Implementation");
    if (!response) {
        getGameImplementationFromFile(kReadAll);
        return;
    }
    // An answer that stopped at its bound, or was cut off after its status,
    // is read as no answer at all - refused as a broken one is (the cache
    // stands in) and never kept, whatever part of it arrived.
    const long code = response->getResponseCode();
    if (response->isOverBound()) {
        pel::log("SDK::answer refused: %s (outside::kAnswerBytes)", response->getErrorBuffer());
        readNetworkAnswer("");
        return;
    }
    if (!response->isSucceed() && code >= 200 && code < 300) {
        pel::log("SDK::answer cut off: %s", response->getErrorBuffer());
        readNetworkAnswer("");
        return;
    }
    readNetworkAnswer(response->getResponseDataString());
}

void QuiboHTTPServiceX::readNetworkAnswer(const std::string& body) {
    json_error_t error;
    json_t* root = json_loadb(body.data(), body.size(), 0, &error);
    if (!root) {
        getGameImplementationFromFile(kReadAll);
        jsonError("error: on line %d: %s\n", error.line, error.text);
        return;
    }
    if (!json_is_object(root)) {
        getGameImplementationFromFile(kReadAll);
        jsonError("error: root is not a valid JSON object\n");
        json_decref(root);
        return;
    }
    json_t* mode = json_object_get(root, "crossPromoMode");
    if (json_is_boolean(mode)) {
        superCrossPromo_ = json_is_true(mode);
        pel::log("crossPromoMode = %s", superCrossPromo_ ? "TRUE" : "FALSE");
    }

    pel::log("SDK::ADMEDIATION PARSING");
    bool placementsGood = false;
    json_t* placements = json_object_get(root, "adPlacementPriorities");
    if (json_is_array(placements)) {
        placementsGood = parseAdPlacementPriorities(placements, false);
    } else {
        pel::log("SDK::adPlacementPriorities data not find");
        jsonError("error: Ad Placement Priorities is not a valid JSON Array\n");
        getGameImplementationFromFile(kReadPlacements);
    }

    pel::log("SDK::CROSS PROMO PARSING");
    bool crossPromoGood = false;
    json_t* crossPromo = json_object_get(root, "crossPromo");
    if (json_is_object(crossPromo)) {
        crossPromoGood = parseCrossPromo(crossPromo, false);
    } else {
        getGameImplementationFromFile(kReadCrossPromo);
    }

    if (placementsGood && crossPromoGood) {
        pel::log("SDK::Saving Server Response : %s", body.c_str());
        FileOperation::saveToFile(body);
    }
    json_decref(root);
}

// --- cache -------------------------------------------------------------------

void QuiboHTTPServiceX::getGameImplementationFromFile(int mode) {
    pel::log("SDK::Reading game implementation From File");
    parseResponseFromFile(pel::String::create(FileOperation::readFile()), mode);
}

void QuiboHTTPServiceX::parseResponseFromFile(pel::String* text, int mode) {
    if (!text) {
        sendResponseCallBacksInCaseOfFailure(mode);
        return;
    }
    json_error_t error;
    json_t* root = json_loadb(text->str().data(), text->str().size(), 0, &error);
    if (!root) {
        jsonError("error: on line %d: %s\n", error.line, error.text);
        sendResponseCallBacksInCaseOfFailure(mode);
        return;
    }
    if (!json_is_object(root)) {
        jsonError("error: root is not a valid JSON object\n");
        sendResponseCallBacksInCaseOfFailure(mode);
        json_decref(root);
        return;
    }
    json_t* crossPromoMode = json_object_get(root, "crossPromoMode");
    if (json_is_boolean(crossPromoMode)) {
        superCrossPromo_ = json_is_true(crossPromoMode);
        pel::log("crossPromoMode = %s", superCrossPromo_ ? "TRUE" : "FALSE");
    }

    if (mode == kReadAll || mode == kReadPlacements) {
        json_t* placements = json_object_get(root, "adPlacementPriorities");
        if (json_is_array(placements)) {
            parseAdPlacementPriorities(placements, true);
        } else {
            jsonError("error: Ad Placement Priorities is not a valid JSON Array\n");
            if (delegate_) {
                pel::log("SDK::Sending Ad Mediation Delegate");
                delegate_->onAdMediationResponse(nullptr);
            }
            json_decref(root);
            return;
        }
    }
    if (mode == kReadAll || mode == kReadCrossPromo) {
        pel::log("SDK::CROSS PROMO PARSING");
        json_t* crossPromo = json_object_get(root, "crossPromo");
        if (json_is_object(crossPromo)) {
            parseCrossPromo(crossPromo, true);
        } else {
            sendCrossromoDelegate(pel::Array::create());
        }
    }
    json_decref(root);
}

// --- parts -------------------------------------------------------------------

bool QuiboHTTPServiceX::parseAdPlacementPriorities(json_t* placements, bool fromCache) {
    pel::log("SDK::Inside parseAdPlacementPriorities");
    pel::log("SDK::adPlacementPriorities data find");
    bool ok = true;
    for (size_t i = 0; ok && i < json_array_size(placements); ++i) {
        json_t* placement = json_array_get(placements, i);
        if (!json_is_object(placement)) {
            pel::log("SDK::adPlacementPriorities data not find 1");
            jsonError("error: commit data %d is not an object\n", static_cast<int>(i + 1));
            ok = false;
            break;
        }
        pel::log("SDK::adPlacementPriorities data find 1");
        const char* tag = textOf(placement, "adPlacementTag");
        pel::log("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), tag);
        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            pel::log("SDK::adNetworks data not find");
            jsonError("error: Ad Network Priorities is not a valid JSON Array\n");
            ok = false;
            break;
        }
        pel::log("SDK::adNetworks data find");
        const size_t count = json_array_size(networks);
        pel::Array* entries = pel::Array::createWithCapacity(count);
        for (size_t d = 0; d < count; ++d) {
            json_t* network = json_array_get(networks, d);
            if (!json_is_object(network)) {
                jsonError("error: commit data %d is not an object\n", static_cast<int>(d + 1));
                ok = false;
                break;
            }
            const char* name = textOf(network, "adNetworkName");
            const char* type = textOf(network, "adTypeTag");
            int priority = intOf(network, "priority");
            pel::log("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", static_cast<int>(d), name, priority,
                     type);
            entries->addObject(NetworkAdObj::create(name, static_cast<int>(d), priority, type));
        }
        if (ok) getAdPlacementDictionay()->setObject(entries, tag);
    }
    if (!ok) {
        // Arrays stored before the failure stay in the dictionary.
        if (fromCache) {
            if (delegate_) delegate_->onAdMediationResponse(nullptr);
        } else {
            getGameImplementationFromFile(kReadPlacements);
        }
        return false;
    }
    pel::log("SDK::Done Parsing Ad Mediation");
    if (delegate_) {
        pel::log("SDK::TEST::Sending Ad Mediation Delegate");
        delegate_->onAdMediationResponse(getAdPlacementDictionay());
    } else {
        pel::log("SDK::TEST::No Ad Mediation Delegate set");
    }
    return true;
}

bool QuiboHTTPServiceX::parseCrossPromo(json_t* crossPromo, bool fromCache) {
    json_t* details = json_object_get(crossPromo, "crossPromoDetails");
    bool ok = json_is_array(details) && json_array_size(details) > 0;
    if (!ok) {
        pel::log("SDK::cross Promo Details tag empty");
        if (!json_is_array(details)) jsonError("error: Cross Promo Details is not a valid JSON Array\n");
    }
    const size_t n = ok ? json_array_size(details) : 0;
    pel::RefPtr<pel::Array> games = pel::Array::createWithCapacity(n);
    if (ok) {
        pel::log("SDK::cross promo array size %i", static_cast<int>(n));
        const std::string writableDir = pel::FileUtils::getInstance()->getWritablePath();
        for (size_t i = 0; i < n; ++i) {
            json_t* detail = json_array_get(details, i);
            if (!json_is_object(detail)) {
                pel::log("SDK::cross Promo Details object empty == %i", static_cast<int>(i));
                jsonError("error: commit data %d is not an object\n", static_cast<int>(i + 1));
                ok = false;
                break;
            }
            int priority = intOf(detail, "priority");
            json_t* game = json_object_get(detail, "gameImpl");
            if (!json_is_object(game)) {
                pel::log("SDK::Game Implementation Details object empty == %i", static_cast<int>(i));
                jsonError("error: commit data %d is not an object\n", static_cast<int>(i + 1));
                ok = false;
                break;
            }
            const char* name = textOf(game, "gameImplementationName");
            const char* icon = textOf(game, "icon");
            const char* link = textOf(game, "link");
            const char* key = textOf(game, "gameImplementationKey");
            const char* packageName = textOf(game, "packageName");
            const std::string localPath = IconFiles::localImagePath(name, writableDir);
            games->addObject(CrossPromo::create(priority, name, icon, localPath.c_str(), link, key, packageName));
            // The record's texts, read where they came from: asking the
            // record would make each an engine string.
            pel::log("SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, Package Name : %s",
                     name, icon, localPath.c_str(), link, packageName);
            downLoadImageWithParams(icon, name);
        }
    }
    if (!ok) {
        // A partly built list is dropped; downloads already started go on.
        if (fromCache) {
            sendCrossromoDelegate(pel::Array::create());
        } else {
            getGameImplementationFromFile(kReadCrossPromo);
        }
        return false;
    }
    pel::log("SDK::coss Promo Games Array %i", static_cast<int>(games->count()));
    setCrossPromoList(sortPriorities(games.get()));
    pel::log("SDK::Going to send delegate");
    if (delegate_) {
        pel::log("SDK::TEST::Sending Delegate");
        sendCrossromoDelegate(crossPromoList_.get());
    }
    return true;
}

pel::Array* QuiboHTTPServiceX::sortPriorities(pel::Array* games) {
    if (!games) return games;
    // A stable sort gives what the passes of swapping neighbours whose next
    // priority is strictly smaller give - ascending, equal priorities in
    // their order - without the square of the list's length.
    // Each record's priority is read once; the records are held here while
    // the array's places are written.
    std::vector<std::pair<int, pel::RefPtr<CrossPromo>>> sorted;
    sorted.reserve(games->count());
    for (size_t i = 0; i < games->count(); ++i) {
        CrossPromo* game = games->at<CrossPromo>(i);
        sorted.emplace_back(game->getPriority(), game);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sorted.size(); ++i) games->replaceObjectAtIndex(i, sorted[i].second.get());
    for (const auto& entry : sorted) pel::log("priority List %i", entry.first);
    return games;
}

void QuiboHTTPServiceX::sendCrossromoDelegate(pel::Array* games) {
    if (!delegate_) return;
    delegate_->onCrossPromoResponse(games, superCrossPromo_);
    pel::log("SDK::Done Sending Delegate");
}

void QuiboHTTPServiceX::sendResponseCallBacksInCaseOfFailure(int mode) {
    if (!delegate_) return;
    if (mode == kReadAll || mode == kReadPlacements) delegate_->onAdMediationResponse(nullptr);
    if (mode == kReadAll || mode == kReadCrossPromo) sendCrossromoDelegate(pel::Array::create());
}

// --- icons -------------------------------------------------------------------

void QuiboHTTPServiceX::downLoadImageWithParams(const char* url, const char* gameName) {
    const std::string name = gameName ? gameName : "";
    pel::log("gameName == %s", name.c_str());
    if (IconFiles::safeFileName(name).empty()) {
        pel::log("SDK::no icon for \"%s\": the name gives no file name", name.c_str());
        return;
    }
    // The picture is decoded and saved on the client's worker, within the
    // icon bounds, so a large or slow one costs the game no frame; what it
    // came to waits in `saved` for the callback.
    auto saved = std::make_shared<IconFiles::Saved>();
    const std::string path = IconFiles::localImagePath(name);
    pel::HttpRequest* request = pel::HttpRequest::create();
    request->setUrl(url ? url : "");
    request->setRequestType(pel::HttpRequest::Type::GET);
    request->setTag(name);
    request->setAllowedProtocols(kWebProtocols);
    request->setMaxWireBytes(outside::kIconWireBytes);
    request->setMaxResponseBytes(outside::kIconBytes);
    request->setBodyProcessor([saved, path](std::vector<char>& body) {
        *saved = IconFiles::saveDownloaded(body, path);
        body.clear();
        body.shrink_to_fit();
    });
    pel::RefPtr<QuiboHTTPServiceX> self(this);
    request->setResponseCallback([self, saved](pel::HttpClient*, pel::HttpResponse* response) {
        self->onImageDownLoaded(response, *saved);
    });
    pel::HttpClient::getInstance()->send(request);
}

void QuiboHTTPServiceX::onImageDownLoaded(pel::HttpResponse* response, const IconFiles::Saved& saved) {
    if (!response) {
        pel::log("No Response");
        return;
    }
    pel::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        pel::log("response failed");
        pel::log("error buffer: %s", response->getErrorBuffer());
        if (response->isOverBound())
            pel::log("SDK::icon %s refused: %s (outside::kIconWireBytes, outside::kIconBytes)", response->getTag(),
                     response->getErrorBuffer());
        return;
    }
    const std::string fileName = IconFiles::safeFileName(response->getTag());
    pel::log("name == %s", (fileName + ".png").c_str());
    pel::log("image saved writable path %s", IconFiles::localImagePath(response->getTag()).c_str());
    if (saved.refused)
        pel::log("SDK::icon %s refused: %s (outside::kIconSide)", response->getTag(), saved.why.c_str());
    else if (!saved.saved)
        pel::log("SDK::icon %s not saved: %s", response->getTag(), saved.why.c_str());
    // Saved atomically: a failed save (a broken picture, a full disk) leaves
    // the earlier icon as it was.
    pel::log(saved.saved ? "Image saved successfully" : "Image saved unsuccessfully");
}
