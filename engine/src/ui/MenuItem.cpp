#include "pel/ui/MenuItem.h"

#include "pel/base/Log.h"
#include "pel/scene/Sprite.h"

namespace pel {

// --- MenuItem -------------------------------------------------------------------

MenuItem::MenuItem() {
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
}

MenuItem* MenuItem::create() {
    return create(nullptr, nullptr);
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    if (!item->initWithTarget(target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTarget(target, selector);
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCallback(std::move(callback));
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    hasTarget_ = target != nullptr;
    selector_ = selector;
    callback_ = nullptr;
}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
    target_ = nullptr;
    hasTarget_ = false;
    selector_ = nullptr;
}

void MenuItem::activate() {
    if (!enabled_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    if (callback_) {
        Callback fn = callback_;  // the callback may replace itself
        fn(this);
        return;
    }
    if (!selector_) return;
    Ref* target = target_.get();
    if (!target) {
        if (hasTarget_) {
            log("MenuItem: the target of item '%s' is gone; callback skipped", getName().c_str());
        } else {
            log("MenuItem: item '%s' has a callback but no target; callback skipped",
                getName().c_str());
        }
        return;
    }
    RefPtr<Ref> keepTarget(target);
    (target->*selector_)(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

// --- MenuItemSprite -----------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNodes(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target,
                                       SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setTarget(target, selector);
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled) {
    if (!initWithTarget(nullptr, nullptr)) return false;
    if (!normal) log("MenuItemSprite: no normal image given");
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* node) {
    if (slot.get() == node) return;
    RefPtr<Node> old = slot;
    slot = node;
    // The same node may fill several slots; it is a child once.
    if (old && old != normal_ && old != selectedImage_ && old != disabled_ && old->getParent() == this) {
        removeChild(old, true);
    }
    if (node && node->getParent() != this) {
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        Node::addChild(node);
    }
}

void MenuItemSprite::placeImage(Node* node) {
    if (!node) return;
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
}

void MenuItemSprite::setNormalImage(Node* node) {
    replaceImage(normal_, node);
    setContentSize(node ? node->getContentSize() : Size());
    placeImage(normal_);
    placeImage(selectedImage_);
    placeImage(disabled_);
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* node) {
    replaceImage(selectedImage_, node);
    placeImage(selectedImage_);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* node) {
    replaceImage(disabled_, node);
    placeImage(disabled_);
    updateImages();
}

Node* MenuItemSprite::getShownImage() const {
    if (!enabled_ && disabled_) return disabled_.get();
    if (enabled_ && selected_ && selectedImage_) return selectedImage_.get();
    return normal_.get();
}

void MenuItemSprite::updateImages() {
    Node* shown = getShownImage();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (n) n->setOpacity(o);
    }
}

void MenuItemSprite::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (n) n->setColor(c);
    }
}

// --- MenuItemImage -------------------------------------------------------------------

namespace {
Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create() {
    return create(std::string(), std::string(), std::string(), nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile) {
    return create(normalFile, selectedFile, std::string(), nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Ref* target, SEL_MenuHandler selector) {
    return create(normalFile, selectedFile, std::string(), target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target,
                                     SEL_MenuHandler selector) {
    auto* item = new MenuItemImage();
    if (!item->initWithFiles(normalFile, selectedFile, disabledFile)) {
        delete item;
        return nullptr;
    }
    item->setTarget(target, selector);
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    MenuItemImage* item = create(normalFile, selectedFile, disabledFile, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile) {
    if (!initWithTarget(nullptr, nullptr)) return false;
    setNormalImage(spriteOrNull(normalFile));
    setSelectedImage(spriteOrNull(selectedFile));
    setDisabledImage(spriteOrNull(disabledFile));
    return true;
}

void MenuItemImage::setNormalImageFile(const std::string& file) { setNormalImage(spriteOrNull(file)); }
void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(spriteOrNull(file)); }
void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(spriteOrNull(file)); }

// --- MenuItemLabel -------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* item = create(label);
    if (item) item->setTarget(target, selector);
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label) {
    if (!initWithTarget(nullptr, nullptr)) return false;
    if (!label) log("MenuItemLabel: no label given");
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_.get() == label) return;
    if (label_ && label_->getParent() == this) removeChild(label_, true);
    label_ = label;
    if (label_) {
        if (label_->getParent()) label_->removeFromParentAndCleanup(false);
        normalColor_ = label_->getColor();
        Node::addChild(label_);
    }
    updateSizeFromLabel();
    updateLook();
}

void MenuItemLabel::updateSizeFromLabel() {
    if (!label_) {
        Node::setContentSize(Size());
        return;
    }
    Node::setContentSize(label_->getContentSize());
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
}

void MenuItemLabel::updateLook() {
    if (!label_) return;
    if (!enabled_) label_->setColor(disabledColor_);
    else if (selected_) label_->setColor(selectedColor_);
    else label_->setColor(normalColor_);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemLabel::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    normalColor_ = c;
    updateLook();
}

void MenuItemLabel::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    if (label_) label_->setOpacity(o);
}

}  // namespace pel
