#include "AdScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "pel/media/Texture.h"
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

// The screen's text sizes and widths for a window of `win` points. Sizes
// are design points of a window as high as the default frame (1024): the
// window's points grow with the frame (a 1080x2340 phone has 2340 of them).
// Texts keep to the scale of the width on a frame narrower than the default
// one: a phone's screen is far narrower than its height suggests.
struct Layout {
    explicit Layout(Size win)
        : k(win.height / kDefaultFrameSize.height), t(std::min(k, win.width / kDefaultFrameSize.width)),
          cardW(win.width * 0.84f), cardH(win.height * 0.56f) {}
    float k, t, cardW, cardH;
    float nameSize() const { return 76 * t; }
    float smallSize() const { return 30 * t; }
    float whatSize() const { return 56 * t; }
    float whatWidth() const { return cardW * 0.9f; }
    float aboutWidth() const { return cardW * 0.86f; }
};

// Every letter a network's name, what is shown and the screen's lines can
// hold, so that the warm-up's texts meet each glyph the screen draws.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,'-";
constexpr size_t kLetterCount = std::char_traits<char>::length(kLetters);
// The letters go in pieces of this many, a piece a step: a step makes at
// most this many glyphs (a fraction of a millisecond at the largest size).
constexpr size_t kPieceLetters = 8;
constexpr int kPieces = int((kLetterCount + kPieceLetters - 1) / kPieceLetters);
constexpr int kTextSizes = 3;

}  // namespace

AdScreen::AdScreen() = default;

int AdScreen::warmUpSteps() { return 1 + kTextSizes * kPieces + 2; }

bool AdScreen::warmUp(Size win) {
    if (root_ || warmed_ >= warmUpSteps()) return false;
    // Each step renders a little of what open() renders, at the screen's
    // sizes and layout: the first opens the font renderer (it loads with the
    // first text) and the font, then each size's glyphs come a few letters
    // a step, then a wrapped line pages in the wrapping. So the first ad's
    // frame opens no font and makes no glyph. The labels are dropped at
    // once: nothing is shown or kept but the fonts, and the close button's
    // picture, decoded last and kept in the cache.
    const Layout l(win);
    const int step = warmed_++;
    if (step == 0) {
        Label::create(".", kFont, l.smallSize());
    } else if (step <= kTextSizes * kPieces) {
        const float sizes[kTextSizes] = {l.nameSize(), l.whatSize(), l.smallSize()};
        const int piece = (step - 1) % kPieces;
        Label::create(std::string(kLetters).substr(size_t(piece) * kPieceLetters, kPieceLetters), kFont,
                      sizes[(step - 1) / kPieces]);
    } else if (step == kTextSizes * kPieces + 1) {
        Label::create("An ad would fill this screen.", kFont, l.smallSize(), Size(l.aboutWidth(), 0),
                      TextHAlignment::Center);
    } else {
        closePicture_ = TextureCache::getInstance()->addImage(kClosePicture);
    }
    return true;
}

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
    const Layout l(win);
    const float cardW = l.cardW, cardH = l.cardH;
    LayerColor* card = LayerColor::create(Color4B(255, 201, 77, 255), cardW, cardH);
    card->setPosition((win.width - cardW) * 0.5f, win.height * 0.2f);
    backdrop->addChild(card);
    const float k = l.k;
    const Color3B ink(70, 36, 82), white(255, 255, 255), pale(200, 196, 240);
    text(backdrop, network, l.nameSize(), Vec2(win.width * 0.5f, win.height * 0.86f), white);
    text(backdrop, "simulated ad network", l.smallSize(), Vec2(win.width * 0.5f, win.height * 0.8f), pale);
    text(card, what, l.whatSize(), Vec2(cardW * 0.5f, cardH * 0.72f), ink, l.whatWidth());
    text(card, "An ad of " + network + " would fill this screen. The game is paused underneath.", l.smallSize(),
         Vec2(cardW * 0.5f, cardH * 0.38f), ink, l.aboutWidth());
    countdown_ = text(backdrop, "", l.smallSize(), Vec2(win.width * 0.5f, win.height * 0.1f), pale, win.width * 0.9f);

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
