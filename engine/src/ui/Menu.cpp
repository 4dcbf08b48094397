#include "pel/ui/Menu.h"

#include <cstdarg>

#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Director.h"

namespace pel {

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu* Menu::create() {
    return create(std::initializer_list<MenuItem*>{});
}

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* it = item; it; it = va_arg(args, MenuItem*)) items.push_back(it);
    va_end(args);
    return createWithItems(items);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(Array* items) {
    std::vector<MenuItem*> list;
    if (items) {
        for (const auto& obj : *items) {
            auto* item = dynamic_cast<MenuItem*>(obj.get());
            if (item) list.push_back(item);
            else log("Menu: createWithArray skips an object that is not a menu item");
        }
    }
    return createWithItems(list);
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    setPosition(Vec2());
    enabled_ = true;
    state_ = State::Waiting;
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

Menu::~Menu() {
    // Registration keeps the menu alive, so a registered menu never gets here;
    // this covers a dispatcher torn down around it.
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Menu: addChild with a null item ignored");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && selected_.get() == child) {
        selected_->unselected();
        selected_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_ && state_ == State::Tracking) {
        // Keep the claim (the dispatcher still sends the rest of the touch)
        // but show and fire nothing.
        select(nullptr);
    }
}

void Menu::onEnter() {
    // Registered before the children enter: a menu inside one of the items
    // (a close button on a picture item) registers later and is asked first.
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (dispatcher && !registered_) {
        dispatcher->addTargetedDelegate(this, TouchDispatcher::kMenuPriority, true, this);
        registered_ = true;
    }
    Layer::onEnter();
}

void Menu::onExit() {
    stopTracking();
    if (registered_) {
        TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
        registered_ = false;
        if (dispatcher) dispatcher->removeDelegate(this);
    }
    Layer::onExit();
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& world) {
    sortChildrenIfNeeded();
    const auto& children = getChildren();
    // Topmost first: the last drawn is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

TouchInterceptor* Menu::interceptor() const {
    Node* owner = interceptorNode_.get();
    return owner ? dynamic_cast<TouchInterceptor*>(owner) : nullptr;
}

void Menu::select(MenuItem* item) {
    if (selected_.get() == item) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::clearTracking() {
    select(nullptr);
    state_ = State::Waiting;
    touchId_ = -1;
    touch_ = nullptr;
    interceptorNode_ = nullptr;
}

void Menu::stopTracking() {
    RefPtr<Touch> touch = touch_;
    TouchInterceptor* icpt = state_ != State::Waiting ? interceptor() : nullptr;
    RefPtr<Node> icptKeep(interceptorNode_.get());
    clearTracking();
    // The rest of this touch will not come through here any more.
    if (icpt && touch) icpt->descendantTouchCancelled(touch);
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!touch || state_ != State::Waiting) return false;
    if (!isRunning() || !enabled_ || !isShown()) return false;
    const Vec2 world = touch->getLocation();
    if (!TouchInterceptor::allAboveAllow(this, world)) return false;
    MenuItem* item = itemAt(world);
    if (!item) return false;
    state_ = State::Tracking;
    touchId_ = touch->getID();
    touch_ = touch;
    Node* owner = nullptr;
    TouchInterceptor* icpt = TouchInterceptor::nearestAbove(this, &owner);
    interceptorNode_ = owner;
    select(item);
    if (icpt) icpt->descendantTouchBegan(touch);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!touch || touch->getID() != touchId_ || state_ == State::Waiting) return;
    TouchInterceptor* icpt = interceptor();
    if (state_ == State::HandedOver) {
        if (icpt) icpt->descendantTouchMoved(touch);
        return;
    }
    if (icpt && icpt->descendantTouchMoved(touch)) {
        // The drag scrolls: the item under the finger is not pressed after all.
        select(nullptr);
        state_ = State::HandedOver;
        return;
    }
    const Vec2 world = touch->getLocation();
    MenuItem* item = nullptr;
    if (enabled_ && isShown() && TouchInterceptor::allAboveAllow(this, world)) item = itemAt(world);
    select(item);
}

void Menu::onTouchEnded(Touch* touch) {
    if (!touch || touch->getID() != touchId_ || state_ == State::Waiting) return;
    RefPtr<Menu> keep(this);
    const bool handedOver = state_ == State::HandedOver;
    TouchInterceptor* icpt = interceptor();
    RefPtr<Node> icptKeep(interceptorNode_.get());
    // The item under the finger where it lifts (the last move may lie
    // elsewhere: the end has a location of its own).
    RefPtr<MenuItem> item;
    const Vec2 world = touch->getLocation();
    if (!handedOver && enabled_ && isShown() && TouchInterceptor::allAboveAllow(this, world)) {
        item = itemAt(world);
    }
    clearTracking();
    if (icpt) icpt->descendantTouchEnded(touch);
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!touch || touch->getID() != touchId_ || state_ == State::Waiting) return;
    TouchInterceptor* icpt = interceptor();
    RefPtr<Node> icptKeep(interceptorNode_.get());
    clearTracking();
    if (icpt) icpt->descendantTouchCancelled(touch);
}

// --- layout ----------------------------------------------------------------------

namespace {
std::vector<Node*> itemsOf(const Node* menu) {
    std::vector<Node*> out;
    for (const auto& child : menu->getChildren()) {
        if (dynamic_cast<MenuItem*>(child.get())) out.push_back(child.get());
    }
    return out;
}
}  // namespace

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    std::vector<Node*> items = itemsOf(this);
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (Node* n : items) total += n->getContentSize().height * n->getScaleY();
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    float y = centre.y + total * 0.5f;
    for (Node* n : items) {
        float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(Vec2(centre.x, y - h * 0.5f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    std::vector<Node*> items = itemsOf(this);
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (Node* n : items) total += n->getContentSize().width * n->getScaleX();
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    float x = centre.x - total * 0.5f;
    for (Node* n : items) {
        float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(Vec2(x + w * 0.5f, centre.y));
        x += w + padding;
    }
}

}  // namespace pel
