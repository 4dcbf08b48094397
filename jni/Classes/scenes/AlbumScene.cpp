#include "AlbumScene.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Album.h"
#include "BackgroundWorker.h"
#include "DressPicture.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "MainMenuScene.h"
#include "SoundManager.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/scene/Director.h"

using namespace pel;

namespace {

const char* const kThumbFrame = "Images/9_Album/thumb_frame.png";
// Design pixels (on the 768x1024 background).
constexpr float kCellW = 190, kCellH = 240;
constexpr float kGridBottom = 0.1f, kGridTop = 0.82f;  // of the background's height
constexpr float kTitleY = 0.9f;

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Reads and decodes a PNG file (worker thread): false when it does not.
bool decodeFile(const std::string& path, Pixels& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return false;
    // A thumbnail is small: anything far larger is not one.
    PictureLimits limits;
    limits.maxSide = 4 * Album::kThumbHeight;
    limits.maxPixels = uint64_t(limits.maxSide) * limits.maxSide;
    std::string error;
    return Image::decodePixels(bytes.data(), bytes.size(), limits, out.width, out.height, out.rgba, error);
}

// Scales `node` to fit a box of w x h (points).
void fitInto(Node* node, float w, float h) {
    const Size s = node->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    node->setScale(std::min(w / s.width, h / s.height));
}

}  // namespace

AlbumScene::AlbumScene() : loader_(std::make_unique<BackgroundWorker>()) {}

AlbumScene::~AlbumScene() {
    // Thumbnails nobody will see are not read; the one being read finishes.
    loader_->dropQueued();
}

AlbumScene* AlbumScene::create() { return make<AlbumScene>(); }

Scene* AlbumScene::scene() { return wrap(create()); }

bool AlbumScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Album Screen");
    setKeypadEnabled(true);
    setBackground("Images/9_Album/bg_album.png");
    k_ = backgroundSize.height / GameManager::kDesignHeight;
    cells = Array::create();

    const float W = backgroundSize.width, H = backgroundSize.height;
    const float visW = std::min(W, Director::getInstance()->getWinSize().width);
    const float left = 0.5f * (W - visW);

    Label* title = Label::create("My Dresses", "Fonts/GROBOLD.ttf", 52.0f / Director::getInstance()->getContentScaleFactor());
    title->setColor(Color3B(0x5A, 0x2D, 0x5C));
    title->setPosition(left + 0.5f * visW + 50 * k_, kTitleY * H);
    background->addChild(title, 5);

    backButtonItem = MenuItemImage::create("Images/BaseScene/button_back.png", "Images/BaseScene/button_back.png", this,
                                           menu_selector(AlbumScene::backTapped));
    backButtonItem->setScale(0.75f);
    backButtonItem->setName("album-back");
    backButtonItem->setPosition(left + 70 * k_, kTitleY * H);
    Menu* top = Menu::create({backButtonItem});
    top->setPosition(Vec2());
    background->addChild(top, 20);

    buildGrid();
    scheduleUpdate();
    return true;
}

void AlbumScene::buildGrid() {
    ++generation_;
    if (grid) grid->removeFromParent();
    grid = nullptr;
    gridMenu = nullptr;
    if (emptyLabel) emptyLabel->removeFromParent();
    emptyLabel = nullptr;
    cells->removeAllObjects();
    cellIds.clear();
    cellPictures.clear();
    drawn_ = 0;

    const float W = backgroundSize.width, H = backgroundSize.height;
    const float visW = std::min(W, Director::getInstance()->getWinSize().width);
    const std::vector<Album::Dress>& dresses = Album::getInstance()->dresses();
    if (dresses.empty()) {
        emptyLabel = Label::create("No dresses yet", "Fonts/GROBOLD.ttf", 44.0f / Director::getInstance()->getContentScaleFactor());
        emptyLabel->setColor(Color3B(0x5A, 0x2D, 0x5C));
        emptyLabel->setPosition(0.5f * W, 0.5f * H);
        background->addChild(emptyLabel, 5);
        return;
    }

    const float cw = kCellW * k_, ch = kCellH * k_;
    const int cols = std::max(2, std::min(3, static_cast<int>((visW - 20 * k_) / cw)));
    const int rows = static_cast<int>((dresses.size() + cols - 1) / cols);
    const Size view(cols * cw, (kGridTop - kGridBottom) * H);
    const float contentH = std::max(view.height, rows * ch);

    grid = ScrollView::create(view);
    grid->setDirection(ScrollDirection::Vertical);
    grid->setBounceable(true);
    grid->setPosition(0.5f * (W - view.width), kGridBottom * H);
    grid->setContentSize(Size(view.width, contentH));
    grid->setName("album-grid");
    background->addChild(grid, 10);

    gridMenu = Menu::create();
    gridMenu->setPosition(Vec2());
    grid->addChild(gridMenu);
    for (size_t i = 0; i < dresses.size(); ++i) {
        MenuItemImage* cell = MenuItemImage::create(kThumbFrame, kThumbFrame, this, menu_selector(AlbumScene::cellTapped));
        const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        cell->setPosition((col + 0.5f) * cw, contentH - (row + 0.5f) * ch);
        cell->setTag(static_cast<int>(i));
        gridMenu->addChild(cell);
        cells->addObject(cell);
        cellIds.push_back(dresses[i].id);
        cellPictures.push_back(nullptr);
    }
    grid->setContentOffset(grid->minContainerOffset());  // the newest at the top
    for (size_t i = 0; i < dresses.size(); ++i) loadThumbnail(i);
}

void AlbumScene::loadThumbnail(size_t index) {
    const Album::Dress& dress = Album::getInstance()->dresses()[index];
    if (!dress.hasPhoto) {
        // Nothing to read: the princess wearing it, drawn now.
        Node* picture = pictureForCell(index);
        if (picture) ++drawn_;
        return;
    }
    const std::string path = Album::getInstance()->thumbPath(dress.id);
    const unsigned generation = generation_;
    loader_->post([this, path, index, generation]() -> BackgroundWorker::Answer {
        auto px = std::make_shared<Pixels>();
        const bool ok = decodeFile(path, *px);
        return [this, px, ok, index, generation, path] {
            if (generation != generation_ || index >= cells->count()) return;
            if (!ok) {
                log("album: can not read %s; the dress is drawn from its choices", path.c_str());
                if (pictureForCell(index)) ++drawn_;
                return;
            }
            Image* image = Image::createWithPixels(px->width, px->height, std::move(px->rgba));
            Texture* texture = image ? Texture::createWithImage(image) : nullptr;
            Sprite* thumb = texture ? Sprite::createWithTexture(texture) : nullptr;
            if (!thumb) return;
            auto* cell = cells->at<MenuItemImage>(index);
            const Size c = cell->getContentSize();
            thumb->setPosition(0.5f * c.width, 0.5f * c.height);
            fitInto(thumb, c.width - 26 * k_, c.height - 26 * k_);
            cell->addChild(thumb, -1);
            cellPictures[index] = thumb;
            ++drawn_;
        };
    });
}

Node* AlbumScene::pictureForCell(size_t index) const {
    const Album::Dress& dress = Album::getInstance()->dresses()[index];
    Sprite* princess = DressPicture::princess(dress.choices);
    if (!princess) return nullptr;
    auto* cell = cells->at<MenuItemImage>(index);
    const Size c = cell->getContentSize();
    princess->setPosition(0.5f * c.width, 0.5f * c.height);
    fitInto(princess, c.width - 30 * k_, c.height - 30 * k_);
    cell->addChild(princess, -1);
    const_cast<AlbumScene*>(this)->cellPictures[index] = princess;
    return princess;
}

bool AlbumScene::visibleThumbnailsDrawn() const {
    if (!grid) return true;
    for (size_t i = 0; i < cells->count(); ++i)
        if (grid->isNodeVisible(cells->at<Node>(i)) && !cellPictures[i]) return false;
    return true;
}

void AlbumScene::update(float) { loader_->deliver(); }

// ---------------------------------------------------------------- the large view

void AlbumScene::cellTapped(Ref* sender) {
    auto* cell = dynamic_cast<Node*>(sender);
    if (!cell || !grid || !grid->isNodeVisible(cell) || largeView) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    showLarge(static_cast<size_t>(cell->getTag()));
}

void AlbumScene::showLarge(size_t index) {
    if (index >= cellIds.size() || largeView) return;
    const Album::Dress* dress = Album::getInstance()->find(cellIds[index]);
    if (!dress) return;
    largeId = dress->id;
    if (gridMenu) gridMenu->setEnabled(false);
    if (grid) grid->setTouchEnabled(false);

    const float W = backgroundSize.width, H = backgroundSize.height;
    const float visW = std::min(W, Director::getInstance()->getWinSize().width);
    Node* holder = Node::create();
    holder->setContentSize(backgroundSize);
    background->addChild(holder, 50);
    LayerColor* dim = LayerColor::create(Color4B(90, 45, 92, 110), W, H);
    holder->addChild(dim, 0);

    Sprite* card = Sprite::create("Images/9_Album/card.png");
    card->setPosition(0.5f * W, 0.5f * H);
    const float fit = std::min(1.0f, (visW - 24 * k_) / card->getContentSize().width);
    holder->addChild(card, 1);
    const Size c = card->getContentSize();

    largePrincess = DressPicture::princess(dress->choices);
    if (largePrincess) {
        largePrincess->setPosition(0.32f * c.width, 0.48f * c.height);
        fitInto(largePrincess, 0.56f * c.width, 0.86f * c.height);
        card->addChild(largePrincess, 1);
    }
    Sprite* frame = Sprite::create("Images/9_Album/photo_frame.png");
    frame->setPosition(0.76f * c.width, 0.7f * c.height);
    card->addChild(frame, 3);
    if (index < cellPictures.size() && cellPictures[index] && dress->hasPhoto) {
        // The photo's thumbnail, already decoded, in the frame's window.
        Sprite* photo = Sprite::createWithTexture(cellPictures[index]->getTexture());
        photo->setPosition(frame->getPosition());
        const Size f = frame->getContentSize();
        fitInto(photo, f.width - 24 * k_, f.height - 24 * k_);
        card->addChild(photo, 2);
    }
    removeButton = MenuItemImage::create("Images/9_Album/button_remove.png", "Images/9_Album/button_remove.png", this,
                                         menu_selector(AlbumScene::removeTapped));
    removeButton->setName("album-remove");
    removeButton->setPosition(0.76f * c.width, 0.33f * c.height);
    closeButton = MenuItemImage::create("Images/9_Album/button_close.png", "Images/9_Album/button_close.png", this,
                                        menu_selector(AlbumScene::closeTapped));
    closeButton->setName("album-close");
    closeButton->setPosition(0.76f * c.width, 0.16f * c.height);
    Menu* menu = Menu::create({removeButton, closeButton});
    menu->setPosition(Vec2());
    card->addChild(menu, 4);

    card->setScale(0.2f * fit);
    card->runAction(EaseBackOut::create(ScaleTo::create(0.3f, fit)));
    largeView = holder;
}

void AlbumScene::closeLarge() {
    if (!largeView) return;
    if (parentalGate) {
        parentalGate->removeFromParent();
        parentalGate = nullptr;
    }
    largeView->removeFromParent();
    largeView = nullptr;
    largePrincess = nullptr;
    removeButton = closeButton = nullptr;
    largeId.clear();
    if (gridMenu) gridMenu->setEnabled(true);
    if (grid) grid->setTouchEnabled(true);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void AlbumScene::askToRemove() {
    if (!largeView || parentalGate) return;
    QuiboParentalGateX* gate = QuiboParentalGateX::create(this, callfuncO_selector(AlbumScene::removeConfirmed),
                                                          callfuncO_selector(AlbumScene::removeCancelled));
    if (!gate) return;
    gate->setScale(1.18f);
    parentalGate = gate;
    addChild(gate, 60);
}

void AlbumScene::removeConfirmed(Ref*) {
    const std::string id = largeId;
    parentalGate = nullptr;  // it slides away by itself
    closeLarge();
    if (!id.empty() && Album::getInstance()->remove(id)) buildGrid();
}

void AlbumScene::goBack() {
    SoundManager::sharedSoundManager()->playButtonClick();
    fadeTo(MainMenuScene::scene());
}

void AlbumScene::keyBackClicked() {
    if (parentalGate && parentalGate->getParent()) {
        parentalGate->removeFromParentWithAnimation(nullptr);
        parentalGate = nullptr;
        return;
    }
    if (largeView) {
        closeLarge();
        return;
    }
    goBack();
}
