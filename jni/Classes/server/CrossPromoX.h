// The cross-promotion manager: a shared layer that is never put on screen.
// It keeps the promoted games the configuration server delivered, knows the
// built-in list that stands in when the server's list is missing or its icons
// are not all on disk, makes the loading scene, the promotion scenes and the
// icons banner from one list or the other, and carries the game-services
// sign-in answer and the hiding of the banner that the ad service asks for.
#pragma once

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/ui/MenuItem.h"

class BaseScene;
class LoadingScene;
class FreeGamePromoScene;
class PlayGameScene;
class HouseIconsBannerLayer;

class CrossPromoX : public pel::Layer {
public:
    // Created on first use, never destroyed.
    static CrossPromoX* sharedCrossPromoX();

    bool init() override;

    // The loading scene that goes on to `next` afterwards, remembered as the
    // one waiting for the server's list; the caller runs it.
    LoadingScene* CPX_showLoadingScene(BaseScene* next);
    // The loading scene is going away.
    void CPX_releaseLoading();
    FreeGamePromoScene* CPX_showFreeGamePromoScene(BaseScene* next);
    // The promoted-games scene on the built-in list, or on the server's when
    // getGameItemsFromServer() gives one.
    PlayGameScene* CPX_showPlayGameScene(BaseScene* next);
    PlayGameScene* CPX_showPlayGameSceneFromServer(BaseScene* next);
    // A new icons banner sliding in (the caller adds it to its scene).
    HouseIconsBannerLayer* CPX_showHouseIconsBanner();
    HouseIconsBannerLayer* CPX_showHouseIconsBannerFromServer();

    // The game services reported a sign-in result (connected or failed).
    static void CPX_onSignedInResponse();
    // Hides the icons banner, but only during gameplay scenes; the banner
    // stays where it is.
    static void CPX_hideHouseIconsBanner();
    // The server's list of promoted games (kept; replaces the one before);
    // a waiting loading scene moves on.
    static void CPX_setGamesItemsOnResponse(pel::Array* games);
    pel::Array* getServerGames() const { return serverGames_.get(); }

    // The server's list when the icon of every one of its games loads (an
    // empty list passes), else null.
    pel::Array* getGameItemsFromServer() const;
    // The built-in list of CrossPromo records, made anew at each call.
    static pel::Array* getGameItemsFromLocal();
    // What the "FromServer" forms show: the server's list, or the built-in one.
    pel::Array* gamesToShow() const;

    bool hasSignedInResponse() const { return signedInResponse_; }
    LoadingScene* getWaitingLoadingScene() const { return waitingLoading_; }

    // The icons banner made last (observed, not kept); none before.
    pel::Node* getHouseIconsBanner() const { return iconsBanner_.get(); }
    void setHouseIconsBanner(pel::Node* banner) { iconsBanner_ = banner; }

    // The scenes' picture for the game manager's publisher and orientation:
    // `promoPublisher` 1 the maker's, else the sibling publisher's;
    // `promoOrientation` 2 landscape, else portrait.
    static const char* scenePicture(const char* makerPortrait, const char* makerLandscape,
                                    const char* siblingPortrait, const char* siblingLandscape);

    // The icon item of the record at `index` of `games`, tagged with the
    // index and anchored at its bottom-left corner; null when the game is
    // installed (or its picture cannot be made).
    static pel::MenuItemImage* iconItem(pel::Array* games, size_t index, pel::Ref* target,
                                        pel::SEL_MenuHandler selector);
    // The store page of the record at the touched item's tag, behind the
    // parental gate; the analytics event (category "CrossPromoX", `action`,
    // the package name) goes with it. A record without a store link: nothing.
    static void openStorePage(pel::Array* games, pel::Ref* touchedItem, const char* action);

    // Back to the state of a new manager (tests start each case from it).
    static void resetForTesting();

private:
    HouseIconsBannerLayer* slideIn(HouseIconsBannerLayer* banner);

    pel::WeakPtr<pel::Node> iconsBanner_;
    pel::RefPtr<pel::Array> serverGames_;
    LoadingScene* waitingLoading_ = nullptr;  // not retained; it tells us when it goes
    bool signedInResponse_ = false;
};
