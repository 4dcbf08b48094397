// The configuration-server facade: a shared object that owns the HTTP
// service, hands the game's delegate to it and starts the request. The ad
// service asks it whether super-cross-promotion mode is on.
#pragma once

#include <string>

#include "QuiboHTTPServiceX.h"
#include "QuiboServiceDelegate.h"
#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

class QuiboGRPServer : public pel::Ref {
public:
    // The shared facade, made through create() and retained on first use.
    static QuiboGRPServer* instance();
    // A new facade with its own HTTP service (autoreleased).
    static QuiboGRPServer* create();

    virtual bool init() { return true; }

    void setDevMode(bool on) { service_->setDevMode(on); }
    bool isDevMode() const { return service_->getIsDevMode(); }
    // The development base URL the dev mode asks (no trailing slash).
    void setDevelopmentUrl(const std::string& url) { service_->setDevelopmentUrl(url); }

    // Super-cross-promotion mode: only the "game_end" placement is served.
    bool isSuperCrossPromoMode() const { return service_->getSuperCrossPromoMode(); }
    void setSuperCrossPromoMode(bool on) { service_->setSuperCrossPromoMode(on); }
    pel::Dictionary* getAdPlacementData() const { return service_->getAdPlacementDictionay(); }
    pel::Array* getCrossPromoData() const { return service_->getCrossPromoList(); }

    // The delegate that receives the server's answers (not retained).
    void setAdDelegate(QuiboServiceDelegate* delegate) { service_->setDelagate(delegate); }
    // Starts the configuration request for the game implementation key with
    // the player's e-mail address and token; returns the facade. The answer
    // may reach the delegate before this returns (read from the cache).
    QuiboGRPServer* gameImplementationAPI(const char* key, const char* email, const char* token);

    QuiboHTTPServiceX* getService() const { return service_.get(); }

    static pel::RefPtr<QuiboGRPServer> quiboAdService;

protected:
    QuiboGRPServer();

private:
    pel::RefPtr<QuiboHTTPServiceX> service_;
};
