#include "HouseIconsBannerLayer.h"

#include "BuildSettings.h"
#include "CrossPromo.h"
#include "CrossPromoX.h"
#include "GameManager.h"
#include "LinkOut.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/media/Texture.h"
#include "pel/scene/Director.h"
#include "pel/ui/MenuItem.h"

using namespace pel;

namespace {
constexpr float kHeightOfScreen = 0.1f;
constexpr float kFirstIconX = 0.1f, kIconStep = 0.22f, kIconY = 0.1f;
constexpr float kIconHeight = 0.8f;  // of the strip at most: icons of any size fit between its edges
constexpr int kMenuZ = 2;

const char* publisherPicture() {
    GameManager* gm = GameManager::sharedGameManager();
    const bool sibling = gm->promoPublisher == 2, portrait = gm->promoOrientation == 1;
    if (sibling) return portrait ? "CrossPromoX/cpx_banner_lorvanta_portrait.png"
                                 : "CrossPromoX/cpx_banner_lorvanta_landscape.png";
    return portrait ? "CrossPromoX/cpx_banner_rezarider_portrait.png" : "CrossPromoX/cpx_banner_rezarider_landscape.png";
}
}  // namespace

HouseIconsBannerLayer* HouseIconsBannerLayer::create() {
    auto* banner = new HouseIconsBannerLayer();
    if (!banner->initEmpty()) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

HouseIconsBannerLayer* HouseIconsBannerLayer::create(Array* games) {
    HouseIconsBannerLayer* banner = create();
    if (banner) banner->build(games);
    return banner;
}

bool HouseIconsBannerLayer::initEmpty() {
    if (!initWithColor(Color4B(0, 0, 0, 255))) return false;
    setTouchEnabled(true);
    items_ = Array::create();
    return true;
}

void HouseIconsBannerLayer::build(Array* games) {
    winSize_ = Director::getInstance()->getWinSize();
    setPosition(0, 0);
    games_ = games ? games : Array::create();
    setContentSize(Size(winSize_.width, winSize_.height * kHeightOfScreen));
    setPosition(0, 0);
    const Size size = getContentSize();

    ParticleSystem* sparkles = ParticleSystem::create("CrossPromoX/stars.plist");
    if (sparkles) {
        sparkles->setTexture(TextureCache::getInstance()->addImage("CrossPromoX/star.png"));
        sparkles->setAutoRemoveOnFinish(true);
        sparkles->setPosition(size.width * 0.05f, size.height * 0.5f);
        addChild(sparkles);
    }

    float x = size.width * kFirstIconX;
    for (size_t i = 0; i < games_->count(); ++i) {
        MenuItemImage* item =
            CrossPromoX::iconItem(games_.get(), i, this, menu_selector(HouseIconsBannerLayer::gameItemCallBack));
        if (!item) continue;
        const float iconH = item->getContentSize().height;
        if (iconH > kIconHeight * size.height) item->setScale(kIconHeight * size.height / iconH);
        item->setPosition(x, size.height * kIconY);
        items_->addObject(item);
        if (items_->count() == kMaxIcons) break;
        x += size.width * kIconStep;
    }
    if (items_->count() == 0) {
        const char* picture = publisherPicture();
        MenuItemImage* item =
            MenuItemImage::create(picture, picture, this, menu_selector(HouseIconsBannerLayer::publisherURLCallBack));
        if (item) {
            item->setAnchorPoint(Vec2(0, 0));
            item->setPosition(0, 0);
            items_->addObject(item);
        }
    }
    menu_ = Menu::createWithArray(items_.get());
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);
}

void HouseIconsBannerLayer::gameItemCallBack(Ref* sender) {
    CrossPromoX::openStorePage(games_.get(), sender, "Banner>MarketAppURL");
}

void HouseIconsBannerLayer::publisherURLCallBack(Ref*) {
    const bool sibling = GameManager::sharedGameManager()->promoPublisher == 2;
    const std::string publisher =
        sibling ? BuildSettings::CrossPromo::siblingStoreName() : BuildSettings::CrossPromo::makerStoreName();
    LinkOut::ask(LinkOut::address(std::string(BuildSettings::Game::storePublisherSearchPrefix()) + publisher,
                                  {"CrossPromoX", "Banner>MarketPubURL", publisher}));
}
