// Screenshots of small scenes through the director and the offscreen view:
// the node transform chain, tint and opacity, labels and progress timers.
// Each test leaves its frame as a PNG in the test's output folder.
#include "RenderTestSupport.h"

#include <algorithm>

#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/testing/Harness.h"
#include "pel/ui/Label.h"
#include "pel/ui/ProgressTimer.h"

using pel::Color3B;
using pel::Color4B;
using pel::Image;
using pel::RefPtr;
using pel::Vec2;

namespace {

const Color4B kBg(40, 40, 60, 255);

class SceneShotTest : public rendertest::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        view_ = pel::OffscreenView::create(200, 200);
        ASSERT_TRUE(view_);
        harness_ = std::make_unique<pel::testkit::Harness>(pel::Size(200, 200), view_.get());
        scene_ = pel::Scene::create();
        scene_->addChild(pel::LayerColor::create(kBg));
        rendertest::writePng(root_, "Images/red.png", rendertest::solidImage(20, 20, Color4B(255, 0, 0, 255)));
        rendertest::writePng(root_, "Images/white.png", rendertest::solidImage(20, 20, Color4B(255, 255, 255, 255)));
        rendertest::writePng(root_, "Images/green.png", rendertest::solidImage(20, 10, Color4B(0, 255, 0, 255)));
        rendertest::writePng(root_, "Images/yellow.png", rendertest::solidImage(20, 40, Color4B(255, 255, 0, 255)));
    }
    void TearDown() override {
        harness_.reset();
        view_.reset();
        AssetFixture::TearDown();
    }
    // Runs the scene for a frame and returns the frame, also saved as `name`.
    Image* shoot(const std::string& name) {
        if (!harness_->scene()) harness_->director()->runWithScene(scene_);
        harness_->step();
        EXPECT_TRUE(view_->saveFramePNG(rendertest::shotPath(name)));
        shot_ = view_->captureFrame();
        return shot_.get();
    }
    // Pixel at a world point (y up).
    Color4B at(float x, float y) { return shot_->getPixel(int(x), int(200 - 1 - y)); }

    std::unique_ptr<pel::OffscreenView> view_;
    std::unique_ptr<pel::testkit::Harness> harness_;
    pel::Scene* scene_ = nullptr;
    RefPtr<Image> shot_;
};

}  // namespace

TEST_F(SceneShotTest, TransformsTintAndOpacity) {
    pel::Sprite* diamond = pel::Sprite::create("red.png");
    diamond->setPosition(40, 160);
    diamond->setRotation(45);
    diamond->setScale(2);
    scene_->addChild(diamond);

    pel::Sprite* wide = pel::Sprite::create("white.png");
    wide->setPosition(150, 160);
    wide->setScale(3, 1);
    wide->setColor(Color3B(0, 0, 255));
    scene_->addChild(wide);

    pel::Sprite* faded = pel::Sprite::create("white.png");
    faded->setPosition(40, 100);
    faded->setOpacity(128);
    scene_->addChild(faded);

    // A transparent, tinted, rotated parent: its child turns with it but keeps
    // its own colour and opacity.
    pel::Node* arm = pel::Node::create();
    arm->setPosition(150, 100);
    arm->setRotation(90);
    arm->setOpacity(0);
    arm->setColor(Color3B(255, 0, 0));
    pel::Sprite* bar = pel::Sprite::create("green.png");
    bar->setAnchorPoint(Vec2(0, 0));
    arm->addChild(bar);
    scene_->addChild(arm);

    // z-order: drawn later although added first.
    pel::Sprite* top = pel::Sprite::create("red.png");
    top->setPosition(100, 20);
    scene_->addChild(top, 5);
    pel::Sprite* under = pel::Sprite::create("white.png");
    under->setPosition(100, 20);
    scene_->addChild(under, 1);

    ASSERT_TRUE(shoot("transforms.png"));
    EXPECT_COLOR_NEAR(at(40, 160), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(at(40 + 25, 160), Color4B(255, 0, 0, 255), 0);  // a diamond's tip
    EXPECT_COLOR_NEAR(at(40 + 19, 160 + 19), kBg, 0);                  // beside the tip
    EXPECT_COLOR_NEAR(at(125, 160), Color4B(0, 0, 255, 255), 0);       // stretched 3x
    EXPECT_COLOR_NEAR(at(150, 175), kBg, 0);
    EXPECT_COLOR_NEAR(at(40, 100), Color4B(148, 148, 158, 255), 2);    // half opacity
    EXPECT_COLOR_NEAR(at(155, 90), Color4B(0, 255, 0, 255), 0);        // turned down the right
    EXPECT_COLOR_NEAR(at(145, 90), kBg, 0);
    EXPECT_COLOR_NEAR(at(155, 102), kBg, 0);
    EXPECT_COLOR_NEAR(at(100, 20), Color4B(255, 0, 0, 255), 0);
}

TEST_F(SceneShotTest, ProgressBarFillsFromTheBottom) {
    struct Case { float percent; float filledTop; } cases[] = {{50, 20}, {0, 0}, {100, 40}, {25, 10}};
    auto* timer = pel::ProgressTimer::create(pel::Sprite::create("yellow.png"));
    timer->setType(pel::ProgressTimerType::Bar);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setPosition(100, 100);  // box 90..110 x 80..120
    scene_->addChild(timer);
    EXPECT_EQ(timer->getContentSize(), pel::Size(20, 40));
    for (auto& c : cases) {
        timer->setPercentage(c.percent);
        ASSERT_TRUE(shoot("progress-" + std::to_string(int(c.percent)) + ".png"));
        if (c.filledTop > 0) {
            EXPECT_COLOR_NEAR(at(100, 81), Color4B(255, 255, 0, 255), 0) << c.percent;
            EXPECT_COLOR_NEAR(at(100, 80 + c.filledTop - 1), Color4B(255, 255, 0, 255), 0) << c.percent;
            EXPECT_COLOR_NEAR(at(91, 81), Color4B(255, 255, 0, 255), 0) << "full width at " << c.percent;
        }
        if (c.filledTop < 40) {
            EXPECT_COLOR_NEAR(at(100, 80 + c.filledTop + 1), kBg, 0) << c.percent;
        }
    }
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}

TEST(ProgressTimerGeometryTest, BarRectangleByMidpointAndRate) {
    pel::Director::reset();
    struct Case {
        Vec2 mid, rate;
        float percent;
        pel::Rect expected;  // in a 100 x 50 box
    } cases[] = {
        {{0, 0}, {0, 1}, 50, {0, 0, 100, 25}},     // vertical from the bottom
        {{0, 1}, {0, 1}, 50, {0, 25, 100, 25}},    // vertical from the top
        {{0, 0}, {1, 0}, 30, {0, 0, 30, 50}},      // horizontal from the left
        {{1, 0}, {1, 0}, 30, {70, 0, 30, 50}},     // horizontal from the right
        {{0.5f, 0.5f}, {1, 1}, 50, {25, 12.5f, 50, 25}},  // both ways from the centre
        {{0, 0}, {0, 1}, 0, {0, 0, 100, 0}},
        {{0, 0}, {0, 0}, 10, {0, 0, 100, 50}},     // no axis changes: always whole
    };
    for (auto& c : cases) {
        pel::Sprite* s = pel::Sprite::create();
        s->setContentSize(pel::Size(100, 50));
        auto* t = pel::ProgressTimer::create(s);
        t->setType(pel::ProgressTimerType::Bar);
        t->setMidpoint(c.mid);
        t->setBarChangeRate(c.rate);
        t->setPercentage(c.percent);
        pel::Rect r = t->getBarRect();
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3) << c.percent;
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3) << c.percent;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3) << c.percent;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3) << c.percent;
    }
    pel::Director::reset();
}

TEST_F(SceneShotTest, RadialProgressSweepsClockwiseFromTwelve) {
    auto* timer = pel::ProgressTimer::create(pel::Sprite::create("white.png"));
    timer->setType(pel::ProgressTimerType::Radial);
    timer->setScale(4);  // 80 x 80 around (100, 100)
    timer->setPosition(100, 100);
    timer->setPercentage(25);
    scene_->addChild(timer);
    ASSERT_TRUE(shoot("radial-25.png"));
    EXPECT_COLOR_NEAR(at(120, 120), Color4B(255, 255, 255, 255), 0);  // upper right quarter
    EXPECT_COLOR_NEAR(at(80, 120), kBg, 0);
    EXPECT_COLOR_NEAR(at(120, 80), kBg, 0);
    timer->setPercentage(62.5f);  // up to the lower-left corner
    ASSERT_TRUE(shoot("radial-62.png"));
    EXPECT_COLOR_NEAR(at(120, 80), Color4B(255, 255, 255, 255), 0);
    EXPECT_COLOR_NEAR(at(90, 70), Color4B(255, 255, 255, 255), 0);
    EXPECT_COLOR_NEAR(at(70, 90), kBg, 0);
    EXPECT_COLOR_NEAR(at(80, 120), kBg, 0);
}

TEST_F(SceneShotTest, LabelsRenderTintedText) {
    pel::Label* title = pel::Label::create("Pelmora", "Arial", 32);
    title->setPosition(100, 150);
    title->setColor(Color3B(255, 200, 0));
    scene_->addChild(title);
    pel::Label* boxed = pel::Label::create("Hi", "Marker Felt", 20, pel::Size(180, 40),
                                           pel::TextHAlignment::Right, pel::TextVAlignment::Bottom);
    boxed->setAnchorPoint(Vec2(0, 0));
    boxed->setPosition(10, 40);
    scene_->addChild(boxed);
    ASSERT_TRUE(shoot("labels.png"));

    EXPECT_NE(title->getFontPath().find("fonts/Roboto-Bold.ttf"), std::string::npos);
    pel::Size ts = title->getContentSize();
    EXPECT_GT(ts.width, 80);
    EXPECT_GT(ts.height, 25);
    EXPECT_LT(ts.height, 60);
    EXPECT_EQ(boxed->getContentSize(), pel::Size(180, 40));
    // Somewhere in the title's box the text shows in its tint.
    auto brightest = [&](float x0, float y0, float x1, float y1) {
        Color4B best = kBg;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) {
                Color4B c = at(x, y);
                if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
            }
        return best;
    };
    EXPECT_COLOR_NEAR(brightest(100 - ts.width / 2, 150 - ts.height / 2, 100 + ts.width / 2, 150 + ts.height / 2),
                      Color4B(255, 200, 0, 255), 10);
    // Right/bottom alignment: ink near the box's lower-right corner, none at its left.
    EXPECT_COLOR_NEAR(brightest(150, 40, 190, 62), Color4B(255, 255, 255, 255), 10);
    EXPECT_COLOR_NEAR(brightest(10, 40, 120, 80), kBg, 0);
}

// An outlined label draws its outline's colour round the glyphs and its own
// text over it; the same label without one has no such pixel.
TEST_F(SceneShotTest, AnOutlinedLabelRingsItsTextInTheOutlineColour) {
    pel::Label* plain = pel::Label::create("Hi", "Arial", 32);
    plain->setPosition(50, 100);
    scene_->addChild(plain);
    pel::Label* outlined = pel::Label::create("Hi", "Arial", 32);
    outlined->setPosition(150, 100);
    outlined->setOutline(Color3B(255, 0, 0), 3);
    scene_->addChild(outlined);
    ASSERT_TRUE(shoot("outlined-label.png"));
    auto count = [&](float cx, bool (*pick)(Color4B)) {
        int n = 0;
        for (float y = 70; y < 130; ++y)
            for (float x = cx - 45; x < cx + 45; ++x) n += pick(at(x, y));
        return n;
    };
    auto red = [](Color4B c) { return c.r > 200 && c.g < 60 && c.b < 80; };
    auto white = [](Color4B c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    EXPECT_EQ(count(50, red), 0);
    EXPECT_GT(count(150, red), 100);
    EXPECT_GT(count(150, white), 50);  // the text itself is on top
}

TEST_F(SceneShotTest, LabelSizeFontsAndFallback) {
    pel::Label* l = pel::Label::create("abc", "Helvetica", 20);
    float w3 = l->getContentSize().width;
    l->setString("abcabc");
    EXPECT_GT(l->getContentSize().width, w3 * 1.8f);
    l->setFontSize(40);
    EXPECT_GT(l->getContentSize().height, 40);
    l->setString("");
    EXPECT_EQ(l->getContentSize(), pel::Size());
    EXPECT_EQ(l->getTexture(), nullptr);
    l->setString("x\ny");
    float twoLines = l->getContentSize().height;
    l->setString("x");
    EXPECT_GT(twoLines, l->getContentSize().height * 1.5f);

    EXPECT_EQ(pel::Label::fontFileForName("Arial"), "fonts/Roboto-Bold.ttf");
    EXPECT_EQ(pel::Label::fontFileForName("Fonts/GROBOLD.ttf"), "Fonts/GROBOLD.ttf");
    pel::logcapture::clear();
    pel::Label* missing = pel::Label::create("ok", "Fonts/nothere.ttf", 20);
    EXPECT_TRUE(pel::logcapture::contains("nothere.ttf"));
    EXPECT_NE(missing->getFontPath().find("fonts/Roboto-Bold.ttf"), std::string::npos);
    EXPECT_GT(missing->getContentSize().width, 0);

    // A font file that is there but does not open: the bundled font, one log
    // line however many labels ask for it.
    rendertest::writeText(root_, "Fonts/broken.ttf", "not a font at all");
    pel::logcapture::clear();
    for (const char* text : {"first", "second"}) {
        pel::Label* broken = pel::Label::create(text, "Fonts/broken.ttf", 20);
        EXPECT_NE(broken->getFontPath().find("fonts/Roboto-Bold.ttf"), std::string::npos) << text;
        EXPECT_GT(broken->getContentSize().width, 0) << text;
        EXPECT_TRUE(broken->getTexture()) << text;
    }
    EXPECT_EQ(pel::logcapture::count("broken.ttf"), 1u);
    EXPECT_TRUE(pel::logcapture::contains("using fonts/Roboto-Bold.ttf"));
}

TEST_F(SceneShotTest, CaptureScreenDrawsTheRunningScene) {
    pel::Sprite* s = pel::Sprite::create("red.png");
    s->setPosition(10, 10);
    scene_->addChild(s);
    ASSERT_TRUE(shoot("capture.png"));
    RefPtr<Image> cap = pel::captureScreen();
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->getWidth(), 200);
    EXPECT_COLOR_NEAR(cap->getPixel(10, 189), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(cap->getPixel(100, 100), kBg, 0);
}
