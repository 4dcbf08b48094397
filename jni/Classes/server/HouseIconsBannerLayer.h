// A black strip a tenth of the screen high and as wide as the screen with up
// to four icons of promoted games that are not installed, and sparkles at
// its left end. When every game is installed (or there is none), the
// publisher's banner picture stands in. Touching an icon or the publisher
// picture opens the store behind the parental gate.
#pragma once

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Scene.h"
#include "pel/ui/Menu.h"

class HouseIconsBannerLayer : public pel::LayerColor {
public:
    static constexpr int kMaxIcons = 4;

    static HouseIconsBannerLayer* create(pel::Array* games);
    // An empty banner: black, opaque, touches on.
    static HouseIconsBannerLayer* create();
    static HouseIconsBannerLayer* layer() { return create(); }

    void gameItemCallBack(pel::Ref* sender);
    void publisherURLCallBack(pel::Ref* sender);

    pel::Array* getGames() const { return games_.get(); }
    pel::Array* getItems() const { return items_.get(); }
    pel::Menu* getMenu() const { return menu_; }

private:
    HouseIconsBannerLayer() = default;
    bool initEmpty();
    void build(pel::Array* games);

    pel::Size winSize_;
    pel::RefPtr<pel::Array> games_;
    pel::RefPtr<pel::Array> items_;
    pel::Menu* menu_ = nullptr;
};
