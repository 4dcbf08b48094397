// Menus and menu items through real touches and stepped frames.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>

#include "UiFixtures.h"
#include "pel/scene/Sprite.h"

namespace uitest {
namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = item(100, 50, Vec2(200, 300), "button");
        menu = Menu::create(button.get(), nullptr);
        layer->addChild(menu);
    }
    void TearDown() override {
        button = nullptr;
        menu = nullptr;
        UiTest::TearDown();
    }
    RefPtr<MenuItemSprite> button;  // covers x 150..250, y 275..325
    RefPtr<Menu> menu;
};

TEST_F(MenuTest, TapFiresOnTheEndOfTheTouchWithTheItemAsSender) {
    h->touchDown(Vec2(200, 300));
    h->step();
    EXPECT_EQ(clicks->count(), 0u) << "nothing fires while the finger is down";
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->getShownImage(), button->getSelectedImage());
    h->touchUp(Vec2(200, 300));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], button.get());
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->getShownImage(), button->getNormalImage());
    EXPECT_EQ(layer->began, 0u) << "a claimed touch never reaches the layer";
    EXPECT_EQ(layer->ended, 0u);
}

// Touch paths: where the finger goes down, where it travels, where it lifts.
struct Path {
    const char* name;
    std::vector<Vec2> points;  // down, moves..., up
    size_t fires;
    bool claimed;
};
inline void PrintTo(const Path& c, std::ostream* os) { *os << c.name; }

class MenuPathTest : public MenuTest, public ::testing::WithParamInterface<Path> {};

TEST_P(MenuPathTest, FiresOnlyWhenTheTouchEndsOnTheItem) {
    const Path& p = GetParam();
    h->touchDown(p.points.front());
    h->step();
    for (size_t i = 1; i + 1 < p.points.size(); ++i) {
        h->touchMove(p.points[i]);
        h->step();
    }
    h->touchUp(p.points.back());
    h->step();
    EXPECT_EQ(clicks->count(), p.fires);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(layer->began, p.claimed ? 0u : 1u);
    EXPECT_EQ(layer->ended, p.claimed ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MenuPathTest,
    ::testing::Values(
        Path{"Centre", {{200, 300}, {200, 300}}, 1, true},
        Path{"EdgeOfTheRect", {{150, 275}, {250, 325}}, 1, true},
        Path{"BeganOutside", {{149, 300}, {200, 300}, {200, 300}}, 0, false},
        Path{"MovedOffBeforeLifting", {{200, 300}, {400, 300}, {400, 300}}, 0, true},
        Path{"OffAndBackOn", {{200, 300}, {400, 300}, {210, 310}, {210, 310}}, 1, true},
        Path{"LiftedJustOutside", {{200, 300}, {200, 326}}, 0, true}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, SelectedLookFollowsTheFinger) {
    h->touchDown(Vec2(200, 300));
    EXPECT_TRUE(button->isSelected());
    h->touchMove(Vec2(400, 300));
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    h->touchMove(Vec2(220, 300));
    EXPECT_TRUE(button->isSelected());
    h->touchCancel(Vec2(220, 300));
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(clicks->count(), 0u) << "a cancelled touch fires nothing";
    EXPECT_FALSE(menu->isTrackingTouch());
}

// Whatever makes the menu refuse: no claim, and the touch goes on to the
// layer's all-at-once handlers.
struct Refusal {
    const char* name;
    void (*apply)(Menu* menu, MenuItem* item, Node* parent);
};
inline void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class MenuRefusalTest : public MenuTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MenuRefusalTest, RefusedTouchReachesTheLayer) {
    GetParam().apply(menu, button, layer);
    h->tap(Vec2(200, 300));
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(layer->began, 1u);
    EXPECT_EQ(layer->ended, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MenuRefusalTest,
    ::testing::Values(
        Refusal{"ItemDisabled", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); }},
        Refusal{"ItemInvisible", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); }},
        Refusal{"MenuDisabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
        Refusal{"MenuInvisible", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
        Refusal{"ParentInvisible", [](Menu*, MenuItem*, Node* p) { p->setVisible(false); }},
        Refusal{"MenuOffStage", [](Menu* m, MenuItem*, Node*) { m->removeFromParent(); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, DisabledItemShowsItsDisabledPictureAndNeverFires) {
    RefPtr<Node> off = box(100, 50);
    button->setDisabledImage(off);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownImage(), off.get());
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    button->activate();
    EXPECT_EQ(clicks->count(), 0u);
    button->setEnabled(true);
    EXPECT_EQ(button->getShownImage(), button->getNormalImage());
    EXPECT_FALSE(off->isVisible());
}

TEST_F(MenuTest, MenuDisabledDuringTheTouchFiresNothing) {
    h->touchDown(Vec2(200, 300));
    menu->setEnabled(false);
    EXPECT_FALSE(button->isSelected());
    h->touchUp(Vec2(200, 300));
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(layer->ended, 0u) << "the claim holds to the end of the touch";
    menu->setEnabled(true);
    h->tap(Vec2(200, 300));
    EXPECT_EQ(clicks->count(), 1u);
}

// The hit test runs in the item's own space, through every transform above it.
struct Transformed {
    const char* name;
    float menuScale;
    float itemRotation;  // degrees, clockwise
    float itemScale;
    Vec2 point;
    bool hits;
};
inline void PrintTo(const Transformed& c, std::ostream* os) { *os << c.name; }

class MenuHitTest : public MenuTest, public ::testing::WithParamInterface<Transformed> {};

TEST_P(MenuHitTest, HonoursScaleAndRotationOfItemAndParents) {
    const Transformed& t = GetParam();
    // The menu hangs under a scaled holder (scaled about the origin); the
    // item's centre lands on (384, 512) in the world.
    Node* holder = Node::create();
    holder->setScale(t.menuScale);
    layer->addChild(holder);
    menu->removeFromParent();
    holder->addChild(menu);
    button->setPosition(Vec2(384, 512) / t.menuScale);
    button->setRotation(t.itemRotation);
    button->setScale(t.itemScale);
    h->tap(t.point);
    EXPECT_EQ(clicks->count(), t.hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, MenuHitTest,
    ::testing::Values(
        // 100 x 50 item centred on (384, 512).
        Transformed{"PlainInside", 1, 0, 1, {430, 512}, true},
        Transformed{"PlainOutsideX", 1, 0, 1, {440, 512}, false},
        Transformed{"ParentScaledUpReaches", 2, 0, 1, {480, 512}, true},
        Transformed{"ParentScaledUpStops", 2, 0, 1, {490, 512}, false},
        Transformed{"ItemScaledDown", 1, 0, 0.5f, {430, 512}, false},
        Transformed{"RotatedQuarterTall", 1, 90, 1, {384, 555}, true},
        Transformed{"RotatedQuarterNarrow", 1, 90, 1, {420, 512}, false}),
    [](const ::testing::TestParamInfo<Transformed>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TopmostItemWinsWhenItemsOverlap) {
    RefPtr<MenuItemSprite> low = item(100, 50, Vec2(200, 300), "low");
    RefPtr<MenuItemSprite> high = item(100, 50, Vec2(200, 300), "high");
    menu->addChild(high, 5);
    menu->addChild(low, 1);
    h->tap(Vec2(200, 300));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], high.get());
}

TEST_F(MenuTest, OfTwoMenusAtTheSamePriorityTheLaterRegisteredIsAskedFirst) {
    RefPtr<MenuItemSprite> second = item(100, 50, Vec2(200, 300), "second");
    layer->addChild(Menu::create({second.get()}));
    h->tap(Vec2(200, 300));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], second.get());

    // Re-entering the first menu registers it again: now it is the later one.
    RefPtr<Menu> keep = menu;
    menu->removeFromParentAndCleanup(false);
    layer->addChild(menu);
    h->tap(Vec2(200, 300));
    ASSERT_EQ(clicks->count(), 2u);
    EXPECT_EQ(clicks->senders[1], button.get());
}

// A swallowing targeted layer at the menus' priority: registration order
// decides who is asked first.
TEST_F(MenuTest, SwallowingBackdropRegisteredAfterTheMenuBlocksIt) {
    RefPtr<Blocker> backdrop = Blocker::create(TouchDispatcher::kMenuPriority, true);
    scene->addChild(backdrop, 10);
    h->tap(Vec2(200, 300));
    EXPECT_EQ(backdrop->claimed, 1);
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(layer->began, 0u);

    // A menu entering after the backdrop is asked before it.
    RefPtr<MenuItemSprite> front = item(100, 50, Vec2(200, 300), "front");
    backdrop->addChild(Menu::create({front.get()}));
    h->tap(Vec2(200, 300));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], front.get());
    EXPECT_EQ(backdrop->claimed, 1);
}

TEST_F(MenuTest, BackdropRegisteredBeforeTheMenuDoesNotBlockIt) {
    RefPtr<Menu> keep = menu;
    menu->removeFromParent();
    RefPtr<Blocker> backdrop = Blocker::create(TouchDispatcher::kMenuPriority, true);
    scene->addChild(backdrop, 10);
    backdrop->addChild(menu);
    h->tap(Vec2(200, 300));
    EXPECT_EQ(clicks->count(), 1u);
    EXPECT_EQ(backdrop->claimed, 0);
    h->tap(Vec2(600, 600));
    EXPECT_EQ(backdrop->claimed, 1) << "away from the items the backdrop gets the touch";
    EXPECT_EQ(layer->began, 0u);
}

TEST_F(MenuTest, MenuInsideAnItemIsAskedBeforeTheItemsMenu) {
    // A close button on a large picture item (both menus at the same priority).
    RefPtr<MenuItemSprite> picture = item(400, 400, Vec2(384, 512), "picture");
    RefPtr<MenuItemSprite> close = item(40, 40, Vec2(380, 380), "close");
    picture->addChild(Menu::create({close.get()}));
    scene->addChild(Menu::create({picture.get()}), 20);
    h->tap(close->convertToWorldSpace(Vec2(20, 20)));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], close.get());
    h->tap(Vec2(384, 512));
    ASSERT_EQ(clicks->count(), 2u);
    EXPECT_EQ(clicks->senders[1], picture.get());
}

TEST_F(MenuTest, OneTouchAtATime) {
    RefPtr<MenuItemSprite> other = item(100, 50, Vec2(500, 300), "other");
    menu->addChild(other);
    h->touchDown(Vec2(200, 300), 1);
    h->touchDown(Vec2(500, 300), 2);
    EXPECT_FALSE(other->isSelected());
    EXPECT_EQ(layer->began, 1u) << "the second finger is not the menu's";
    h->touchUp(Vec2(500, 300), 2);
    h->touchUp(Vec2(200, 300), 1);
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], button.get());
}

TEST_F(MenuTest, CallbackWhoseTargetDiedIsSkippedWithALogLine) {
    {
        RefPtr<Clicks> doomed = adopt(new Clicks());
        button->setTarget(doomed, menu_selector(Clicks::onClick));
    }
    button->setName("orphan");
    h->tap(Vec2(200, 300));
    EXPECT_TRUE(logcapture::contains("MenuItem: the target of item 'orphan' is gone"));
    EXPECT_EQ(clicks->count(), 0u);
}

// A scene layer as the target: Ref is one of several bases, so the member
// pointer must reach the right object.
class Screen : public Layer {
public:
    static Screen* create() {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        return s;
    }
    void onPlay(Ref* sender) { seenThis = this; seenSender = sender; }
    Screen* seenThis = nullptr;
    Ref* seenSender = nullptr;
};

TEST_F(MenuTest, LayerTargetsGetTheirMemberCalledOnThemselves) {
    RefPtr<Screen> screen = Screen::create();
    button->setTarget(screen, menu_selector(Screen::onPlay));
    h->tap(Vec2(200, 300));
    EXPECT_EQ(screen->seenThis, screen.get());
    EXPECT_EQ(screen->seenSender, button.get());
    EXPECT_EQ(button->getTarget(), static_cast<Ref*>(screen.get()));
}

TEST_F(MenuTest, FunctionCallbacksReceiveTheSender) {
    Ref* seen = nullptr;
    button->setCallback([&](Ref* sender) { seen = sender; });
    h->tap(Vec2(200, 300));
    EXPECT_EQ(seen, button.get());
    EXPECT_EQ(clicks->count(), 0u) << "the function replaces the target callback";
}

// Lifetimes: a menu or its scene going away in the middle of a touch.
TEST_F(MenuTest, MenuRemovedDuringATouchFiresNothingAndDoesNotCrash) {
    h->touchDown(Vec2(200, 300));
    menu->removeFromParent();
    menu = nullptr;
    button = nullptr;
    h->step();
    h->touchMove(Vec2(210, 300));
    h->touchUp(Vec2(210, 300));
    h->step();
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(h->director()->getTouchDispatcher()->activeTouchCount(), 0u);
}

TEST_F(MenuTest, SceneReplacedDuringATouchDoesNotCrash) {
    h->touchDown(Vec2(200, 300));
    menu = nullptr;
    button = nullptr;
    layer = nullptr;
    scene = nullptr;
    h->director()->replaceScene(Scene::create());
    h->step(2);
    h->touchUp(Vec2(200, 300));
    h->step();
    EXPECT_EQ(clicks->count(), 0u);
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu) {
    long before = Ref::liveObjects();
    button->setCallback([this](Ref*) {
        menu->removeFromParent();
        menu = nullptr;
        button = nullptr;
    });
    h->tap(Vec2(200, 300));
    EXPECT_EQ(menu.get(), nullptr);
    h->step();
    EXPECT_LT(Ref::liveObjects(), before) << "menu and item are freed once the touch is done";
    h->tap(Vec2(200, 300));
    EXPECT_EQ(layer->began, 1u);
}

TEST_F(MenuTest, RegistrationFollowsTheStage) {
    TouchDispatcher* d = h->director()->getTouchDispatcher();
    EXPECT_TRUE(d->hasDelegate(menu.get()));
    RefPtr<Menu> loose = Menu::create();
    EXPECT_FALSE(d->hasDelegate(loose.get()));
    menu->removeFromParent();
    EXPECT_FALSE(d->hasDelegate(menu.get()));
    EXPECT_FALSE(menu->isRegisteredForTouches());
}

// --- building and layout ------------------------------------------------------------

TEST_F(MenuTest, FactoriesTakeTheirItemsInOrder) {
    RefPtr<MenuItemSprite> a = item(10, 10, Vec2(), "a"), b = item(10, 10, Vec2(), "b"), c = item(10, 10, Vec2(), "c");
    Array* arr = Array::create();
    arr->addObject(a);
    arr->addObject(Integer::create(3));  // not an item: skipped
    arr->addObject(b);
    struct Case {
        const char* name;
        Menu* (*make)(MenuItem*, MenuItem*, MenuItem*, Array*);
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"variadic", [](MenuItem* x, MenuItem* y, MenuItem* z, Array*) { return Menu::create(x, y, z, nullptr); },
         {"a", "b", "c"}},
        {"list", [](MenuItem* x, MenuItem*, MenuItem* z, Array*) { return Menu::create({x, z}); }, {"a", "c"}},
        {"array", [](MenuItem*, MenuItem*, MenuItem*, Array* ar) { return Menu::createWithArray(ar); }, {"a", "b"}},
        {"empty", [](MenuItem*, MenuItem*, MenuItem*, Array*) { return Menu::create(); }, {}},
    };
    for (const Case& cs : cases) {
        Menu* m = cs.make(a, b, c, arr);
        ASSERT_NE(m, nullptr) << cs.name;
        std::vector<std::string> got;
        for (auto& child : m->getChildren()) got.push_back(child->getName());
        EXPECT_EQ(got, cs.names) << cs.name;
        EXPECT_EQ(m->getContentSize(), Size(768, 1024)) << cs.name;
        EXPECT_EQ(m->getPosition(), Vec2()) << cs.name;
        EXPECT_TRUE(m->isIgnoreAnchorPointForPosition()) << cs.name;
        m->removeAllChildren();
    }
}

TEST_F(MenuTest, ItemsArePlacedByTheirCentre) {
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    Rect box = button->getBoundingBox();
    EXPECT_EQ(box, Rect(150, 275, 100, 50));
    EXPECT_EQ(testkit::Harness::worldOf(button), Vec2(200, 300));
}

TEST_F(MenuTest, AlignItemsAroundTheMenuCentre) {
    RefPtr<MenuItemSprite> a = item(100, 40, Vec2(), "a"), b = item(60, 20, Vec2(), "b");
    Menu* m = Menu::create({a.get(), b.get()});
    m->alignItemsVerticallyWithPadding(10);
    // Total height 40 + 10 + 20 = 70 around y = 512: a spans 547..507, b 497..477.
    EXPECT_EQ(a->getPosition(), Vec2(384, 527));
    EXPECT_EQ(b->getPosition(), Vec2(384, 487));
    m->alignItemsHorizontallyWithPadding(10);
    // Total width 100 + 10 + 60 = 170 around x = 384: a 299..399, b 409..469.
    EXPECT_EQ(a->getPosition(), Vec2(349, 512));
    EXPECT_EQ(b->getPosition(), Vec2(439, 512));
    b->setScale(2);  // scaled items take their scaled room
    m->alignItemsHorizontallyWithPadding(0);
    // 100 + 120 = 220: a 274..374, b 374..494.
    EXPECT_EQ(a->getPosition(), Vec2(324, 512));
    EXPECT_EQ(b->getPosition(), Vec2(434, 512));
}

TEST_F(MenuTest, OneNodeCanBeNormalAndSelectedPicture) {
    RefPtr<Node> picture = box(80, 80);
    MenuItemSprite* it = MenuItemSprite::create(picture, picture);
    EXPECT_EQ(it->getChildrenCount(), 1u);
    it->selected();
    EXPECT_TRUE(picture->isVisible());
    it->unselected();
    EXPECT_TRUE(picture->isVisible());
    it->setSelectedImage(box(80, 80));
    EXPECT_EQ(it->getChildrenCount(), 2u) << "the shared picture stays as the normal one";
    EXPECT_EQ(picture->getParent(), it);
}

TEST_F(MenuTest, FadeAndTintReachThePictures) {
    button->setOpacity(0);
    button->setColor(Color3B(10, 20, 30));
    for (Node* n : {button->getNormalImage(), button->getSelectedImage()}) {
        EXPECT_EQ(n->getOpacity(), 0);
        EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    }
}

TEST_F(MenuTest, LabelItemTintsWhileSelectedAndGreysWhenDisabled) {
    RefPtr<Node> text = box(120, 30);
    text->setColor(Color3B(250, 240, 230));
    RefPtr<MenuItemLabel> label = MenuItemLabel::create(text, clicks, menu_selector(Clicks::onClick));
    label->setPosition(Vec2(500, 700));
    label->setSelectedColor(Color3B(1, 2, 3));
    menu->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(120, 30));
    h->touchDown(Vec2(500, 700));
    EXPECT_EQ(text->getColor(), Color3B(1, 2, 3));
    h->touchUp(Vec2(500, 700));
    EXPECT_EQ(text->getColor(), Color3B(250, 240, 230));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], label.get());
    label->setEnabled(false);
    EXPECT_EQ(text->getColor(), label->getDisabledColor());
    text->setContentSize(Size(200, 30));
    label->updateSizeFromLabel();
    EXPECT_EQ(label->getContentSize(), Size(200, 30));
}

TEST_F(MenuTest, ImageItemWithMissingFilesStillWorks) {
    MenuItemImage* img = MenuItemImage::create("no/such/picture.png", "", clicks, menu_selector(Clicks::onClick));
    ASSERT_NE(img, nullptr);
    EXPECT_NE(img->getNormalImage(), nullptr);
    EXPECT_EQ(img->getSelectedImage(), nullptr);
    EXPECT_EQ(img->getContentSize(), Size());
    img->activate();
    EXPECT_EQ(clicks->count(), 1u);
}

// Writes a w x h PNG to a temporary file and removes it at the end.
class TempPng {
public:
    TempPng(int w, int h) {
        char name[] = "/tmp/pel-ui-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = std::string(name) + ".png";
        std::remove(name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 50, 50, 255));
            ok_ = IMG_SavePNG(s, path_.c_str()) == 0;
            SDL_FreeSurface(s);
        }
    }
    ~TempPng() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

TEST_F(MenuTest, ImageItemTakesItsSizeFromThePictureFile) {
    TempPng normal(120, 60), pressed(130, 70);
    ASSERT_TRUE(normal.ok() && pressed.ok());
    MenuItemImage* img = MenuItemImage::create(normal.path(), pressed.path(), clicks, menu_selector(Clicks::onClick));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getContentSize(), Size(120, 60));
    EXPECT_EQ(img->getSelectedImage()->getContentSize(), Size(130, 70));
    // The larger pressed picture stays centred on the item.
    EXPECT_EQ(img->getSelectedImage()->getBoundingBox(), Rect(-5, -5, 130, 70));
    img->setPosition(Vec2(600, 800));
    menu->addChild(img);
    h->tap(Vec2(659, 829));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], img);
    h->tap(Vec2(661, 800));
    EXPECT_EQ(clicks->count(), 1u);
}

TEST_F(MenuTest, NullItemsAreIgnored) {
    menu->addChild(nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_TRUE(logcapture::contains("Menu: addChild with a null item ignored"));
    EXPECT_NE(MenuItemSprite::create(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace uitest
