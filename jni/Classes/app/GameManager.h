// The one global object of the game: the catalog, the dress being made, the
// chosen princess and the flags several scenes and services share. Also the
// server client's delegate.
#pragma once

#include "Character.h"
#include "Player.h"
#include "QuiboServiceDelegate.h"
#include "pel/base/Containers.h"
#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"

namespace pel {
class Menu;
}
class QuiboGRPServer;

class GameManager : public pel::Ref, public QuiboServiceDelegate {
public:
    static GameManager* sharedGameManager();
    virtual bool init();
    ~GameManager() override;

    void onCrossPromoResponse(pel::Array* games, bool superCrossPromo) override;
    void onAdMediationResponse(pel::Dictionary* placements) override;

    void getData();
    bool checkAfterFisrtSession();
    bool launchRateUsAutoPopUp();
    void initiateQuiboGRPSDK();

    // The frame the scenes are drawn for, in pixels: the backgrounds' size.
    static constexpr float kDesignWidth = 768, kDesignHeight = 1024;
    // Design pixels scaled to the window's width / height.
    static float getWidthAdjustedPoint(float v);
    static float getHeightAdjustedPoint(float v);
    // The director's content scale on a frame of this size, set at start:
    // the design height over the frame's height.
    static float contentScaleFor(const pel::Size& frame) { return kDesignHeight / frame.height; }

    // Tests and the desktop host start a new run in the same process.
    static void destroyForTesting();

    bool isAfterFirstSession = false;
    bool rateUsChecked = false;
    bool isSoundOff = false;
    int promoPublisher = 1;
    int promoOrientation = 1;
    int iconsBannerPosition = 1;
    bool gameCompleted = false;
    bool gameServicesDisabled = true;
    bool showPromoAfterLoading = false;
    bool isGameplayScene = false;
    bool serverKickOffPending = false;
    pel::WeakPtr<pel::Menu> activeMenu;  // the running scene's button menu; null once it is gone
    pel::RefPtr<Player> player;
    int endSceneVisits = 0;
    pel::RefPtr<pel::Array> cloths;
    pel::RefPtr<pel::Array> threads;
    pel::RefPtr<pel::Array> patterns;
    pel::RefPtr<pel::Array> embellishments;
    pel::RefPtr<pel::Array> stones;
    pel::RefPtr<pel::Array> jewellery;
    pel::RefPtr<pel::Array> characters;
    pel::RefPtr<pel::Array> tiaras;
    pel::RefPtr<Character> selectedCharacter;
    QuiboGRPServer* grpServer = nullptr;  // the server facade once the request started

private:
    GameManager() = default;
    static GameManager* m_mySingleton;
};
