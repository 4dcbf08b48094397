// A full-window node of menu items that takes touches.
//
// The menu is placed by its lower-left corner and sized to the window. While
// on stage it is a targeted, swallowing touch handler at
// TouchDispatcher::kMenuPriority. It claims a touch only when the touch
// begins on a visible, enabled item and the menu is enabled and shown (it
// and every ancestor visible); the item under the finger shows its selected
// look, and the item is activated when the touch ends on it. A cancelled
// touch activates nothing. One touch at a time.
//
// Items inside a scroll view (any TouchInterceptor ancestor) share their
// touches with it: a drag that scrolls cancels the item.
#pragma once

#include <initializer_list>

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Scene.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/TouchInterceptor.h"

namespace pel {

class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    // Null-terminated list of items.
    static Menu* create(MenuItem* item, ...);
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(Array* items);
    static Menu* createWithItem(MenuItem* item) { return create({item}); }
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;

    // Items are placed by their centre in the menu's space.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder) override { addChild(child, zOrder, child ? child->getTag() : -1); }
    void addChild(Node* child) override { addChild(child, child ? child->getZOrder() : 0); }
    void removeChild(Node* child, bool cleanup = true) override;

    // A disabled menu claims no touch (and drops the one it is following).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Kept for layer-style callers: the same as setEnabled.
    void setTouchEnabled(bool enabled) override { setEnabled(enabled); }

    // Stacks the items around the centre of the menu, first item on top /
    // on the left, `padding` points between neighbours.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The topmost visible, enabled item under the world point, or null.
    MenuItem* itemAt(const Vec2& world);
    // The item the finger is on now (shown selected), or null.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    bool isTrackingTouch() const { return state_ != State::Waiting; }
    // True while the menu is registered with the touch dispatcher.
    bool isRegisteredForTouches() const { return registered_; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Menu() = default;
    // Every create() ends here: a new menu of these items, autoreleased.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    enum class State { Waiting, Tracking, HandedOver };

    bool isShown() const;  // this and every ancestor visible
    void select(MenuItem* item);
    void clearTracking();  // back to Waiting: nothing selected, no touch kept
    void stopTracking();   // clearTracking(), and the scroll view hears of the cancel
    TouchInterceptor* interceptor() const;

    bool enabled_ = true;
    bool registered_ = false;
    State state_ = State::Waiting;
    int touchId_ = -1;
    RefPtr<Touch> touch_;
    RefPtr<MenuItem> selected_;
    WeakPtr<Node> interceptorNode_;
};

}  // namespace pel
