// Shared pieces of the menu and scroll view tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"

namespace uitest {

using namespace pel;

// A plain node of a given size (a stand-in for a picture).
inline Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// An item made of plain nodes, centred at `pos`.
inline MenuItemSprite* boxItem(float w, float h, Vec2 pos, const std::string& name) {
    MenuItemSprite* item = MenuItemSprite::create(box(w, h), box(w, h));
    item->setPosition(pos);
    item->setName(name);
    return item;
}

// A callback target that counts its calls and remembers the senders.
class Clicks : public Ref {
public:
    static Clicks* create() {
        auto* c = new Clicks();
        c->autorelease();
        return c;
    }
    void onClick(Ref* sender) { senders.push_back(sender); }
    std::vector<Ref*> senders;
    size_t count() const { return senders.size(); }
};

// A layer recording the all-at-once touches that reach it.
class TouchLog : public Layer {
public:
    static TouchLog* create() {
        auto* l = new TouchLog();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { began += t.size(); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { moved += t.size(); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { ended += t.size(); }
    size_t began = 0, moved = 0, ended = 0;
};

// A targeted layer that claims every touch (a touch-blocking backdrop).
class Blocker : public Layer {
public:
    static Blocker* create(int priority, bool swallow) {
        auto* l = new Blocker();
        l->init();
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallow);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*) override { ++claimed; return true; }
    int claimed = 0;
};

// A running scene with an all-at-once touch layer at the bottom; every test
// builds on top of it.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        logcapture::setEcho(false);
        logcapture::clear();
        h = std::make_unique<testkit::Harness>();
        scene = Scene::create();
        layer = TouchLog::create();
        scene->addChild(layer);
        clicks = Clicks::create();
        h->director()->runWithScene(scene);
        h->step();
        ASSERT_EQ(h->scene(), scene.get());
    }
    void TearDown() override {
        clicks = nullptr;
        layer = nullptr;
        scene = nullptr;
        h.reset();
    }

    // An item wired to `clicks`.
    MenuItemSprite* item(float w, float h_, Vec2 pos, const std::string& name = "item") {
        MenuItemSprite* it = boxItem(w, h_, pos, name);
        it->setTarget(clicks.get(), menu_selector(Clicks::onClick));
        return it;
    }

    std::unique_ptr<testkit::Harness> h;
    RefPtr<Scene> scene;
    RefPtr<TouchLog> layer;
    RefPtr<Clicks> clicks;
};

}  // namespace uitest
