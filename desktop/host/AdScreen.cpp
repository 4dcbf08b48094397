#include "AdScreen.h"

#include <algorithm>
#include <cstdio>

#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Label.h"

namespace pel::host {

namespace {

constexpr const char* kFont = "Fonts/GROBOLD.ttf";
constexpr const char* kClosePicture = "QuiboHouseAds/Quibo_House_interstitial_close.png";
constexpr float kMinCloseSide = 96.0f;  // at the default frame's height of window points

Label* text(Node* parent, const std::string& s, float size, Vec2 at, Color3B colour, float width = 0) {
    Label* l = width > 0 ? Label::create(s, kFont, size, Size(width, 0), TextHAlignment::Center)
                         : Label::create(s, kFont, size);
    l->setPosition(at);
    l->setColor(colour);
    parent->addChild(l);
    return l;
}

}  // namespace

AdScreen::AdScreen() = default;
AdScreen::~AdScreen() { close(); }

Node* AdScreen::root() const { return root_.get(); }

bool AdScreen::open(const std::string& network, const std::string& what, bool closesByItself, Size win) {
    if (root_) return false;
    network_ = network;
    closesByItself_ = closesByItself;
    frames_ = 0;
    shownSecond_ = -1;

    // An ad's own look: a deep backdrop, a bright card, the network's name.
    LayerColor* backdrop = LayerColor::create(Color4B(38, 32, 84, 255), win.width, win.height);
    backdrop->setPosition(Vec2());
    root_ = backdrop;
    const float cardW = win.width * 0.84f, cardH = win.height * 0.56f;
    LayerColor* card = LayerColor::create(Color4B(255, 201, 77, 255), cardW, cardH);
    card->setPosition((win.width - cardW) * 0.5f, win.height * 0.2f);
    backdrop->addChild(card);
    // Sizes are design points of a window as high as the default frame
    // (1024): the window's points grow with the frame (a 1080x2340 phone has
    // 2340 of them).
    const float k = win.height / kDefaultFrameSize.height;
    // Texts keep to the scale of the width on a frame narrower than the
    // default one: a phone's screen is far narrower than its height suggests.
    const float t = std::min(k, win.width / kDefaultFrameSize.width);
    const Color3B ink(70, 36, 82), white(255, 255, 255), pale(200, 196, 240);
    text(backdrop, network, 76 * t, Vec2(win.width * 0.5f, win.height * 0.86f), white);
    text(backdrop, "simulated ad network", 30 * t, Vec2(win.width * 0.5f, win.height * 0.8f), pale);
    text(card, what, 56 * t, Vec2(cardW * 0.5f, cardH * 0.72f), ink, cardW * 0.9f);
    text(card, "An ad of " + network + " would fill this screen. The game is paused underneath.", 30 * t,
         Vec2(cardW * 0.5f, cardH * 0.38f), ink, cardW * 0.86f);
    countdown_ = text(backdrop, "", 30 * t, Vec2(win.width * 0.5f, win.height * 0.1f), pale, win.width * 0.9f);

    Sprite* close = Sprite::create(kClosePicture);
    const Size cs = close->getContentSize();
    const float side = std::max({cs.width, cs.height, 1.0f});
    const float minSide = kMinCloseSide * k;
    const float scale = side < minSide ? minSide / side : 1.0f;
    close->setScale(scale);
    const float half = 0.5f * side * scale;
    const Vec2 centre(win.width - half - 16 * k, win.height - half - 16 * k);
    close->setPosition(centre);
    close->setVisible(false);
    backdrop->addChild(close);
    closeButton_ = close;
    closeArea_ = Rect(centre.x - half, centre.y - half, 2 * half, 2 * half);
    updateCountdown();
    return true;
}

void AdScreen::close() {
    root_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
}

bool AdScreen::closeButtonShown() const { return root_ && frames_ >= kCloseButtonFrames; }

Rect AdScreen::closeButtonArea() const { return closeArea_; }

void AdScreen::updateCountdown() {
    if (!countdown_) return;
    const long limit = closesByItself_ ? kAutoCloseFrames : kCloseButtonFrames;
    const long second = std::max(0L, (limit - frames_ + kFramesPerSecond - 1) / kFramesPerSecond);  // rounded up
    if (second == shownSecond_) return;
    shownSecond_ = second;
    char line[96];
    if (closesByItself_)
        std::snprintf(line, sizeof line, "closes by itself in %ld s", second);
    else if (second > 0)
        std::snprintf(line, sizeof line, "you can close it in %ld s", second);
    else
        std::snprintf(line, sizeof line, "close it with the button at the top right");
    countdown_->setString(line);
}

bool AdScreen::tick() {
    if (!root_) return false;
    ++frames_;
    if (closeButton_) closeButton_->setVisible(closeButtonShown());
    if (closesByItself_ && frames_ >= kAutoCloseFrames) {
        close();
        return true;
    }
    updateCountdown();
    return false;
}

bool AdScreen::touchUp(Vec2 world) {
    if (!closeButtonShown() || !closeArea_.containsPoint(world)) return false;
    close();
    return true;
}

bool AdScreen::backKey() {
    if (!closeButtonShown()) return false;
    close();
    return true;
}

}  // namespace pel::host
