// The SDL renderer through the offscreen view: coordinates, texture regions,
// blending, clipping, uploads across renderer re-creation; textures, the
// texture cache and sprite sizes.
#include "RenderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>

#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/media/ImageCodec.h"
#include "pel/media/Texture.h"
#include "pel/platform/Backends.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"

using pel::Color4B;
using pel::Image;
using pel::Quad;
using pel::Rect;
using pel::RefPtr;
using pel::Texture;
using pel::Vec2;

namespace {

Quad box(float x, float y, float w, float h) {
    return Quad{{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
}

const Color4B kBlack(0, 0, 0, 255);

class RendererTest : public rendertest::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        view_ = pel::OffscreenView::create(40, 40);
        ASSERT_TRUE(view_);
        r_ = view_->getRenderer();
    }
    void TearDown() override {
        view_.reset();
        AssetFixture::TearDown();
    }
    Color4B px(int x, int y) {
        RefPtr<Image> img = view_->captureFrame();
        return img->getPixel(x, y);
    }
    std::unique_ptr<pel::OffscreenView> view_;
    pel::Renderer* r_ = nullptr;
};

// Top half red, bottom half blue (rows run top-down in the picture).
Texture* twoToneTexture() {
    Image* img = Image::create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img->setPixel(x, y, y < 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255));
    return Texture::createWithImage(img);
}

}  // namespace

TEST_F(RendererTest, WorldPointsAreYUpFromTheBottomLeft) {
    EXPECT_EQ(r_->frameSize(), pel::Size(40, 40));
    r_->beginFrame(kBlack);
    r_->drawSolid(box(0, 0, 10, 10), Color4B(0, 255, 0, 255));
    r_->endFrame();
    EXPECT_COLOR_NEAR(px(5, 35), Color4B(0, 255, 0, 255), 0);  // bottom-left in pixels
    EXPECT_COLOR_NEAR(px(5, 5), kBlack, 0);
    EXPECT_COLOR_NEAR(px(15, 35), kBlack, 0);
    EXPECT_EQ(r_->drawCalls(), 1);
}

TEST_F(RendererTest, TextureRegionsAreTakenFromTheTopLeftOfThePicture) {
    RefPtr<Texture> t = twoToneTexture();
    r_->beginFrame(kBlack);
    r_->drawTexture(t, Rect(0, 0, 4, 4), box(0, 0, 20, 20), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
    r_->drawTexture(t, Rect(0, 0, 4, 2), box(20, 20, 20, 20), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
    r_->endFrame();
    // Whole picture at the bottom-left: its top (red) is higher up on screen.
    EXPECT_COLOR_NEAR(px(10, 24), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(px(10, 36), Color4B(0, 0, 255, 255), 0);
    // The top-half region only: all red.
    EXPECT_COLOR_NEAR(px(30, 4), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(px(30, 16), Color4B(255, 0, 0, 255), 0);
    EXPECT_EQ(r_->drawCalls(), 2);
}

TEST_F(RendererTest, TintOpacityAndBlendModes) {
    RefPtr<Texture> white = Texture::createWithImage(rendertest::solidImage(2, 2, Color4B(255, 255, 255, 255)));
    r_->beginFrame(Color4B(100, 0, 0, 255));
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(0, 0, 10, 10), Color4B(0, 255, 0, 255), pel::BlendMode::Alpha);
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(10, 0, 10, 10), Color4B(255, 255, 255, 128), pel::BlendMode::Alpha);
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(20, 0, 10, 10), Color4B(0, 100, 0, 255), pel::BlendMode::Additive);
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(30, 0, 10, 10), Color4B(0, 0, 255, 0), pel::BlendMode::Alpha);
    r_->endFrame();
    EXPECT_COLOR_NEAR(px(5, 35), Color4B(0, 255, 0, 255), 1);      // tinted
    EXPECT_COLOR_NEAR(px(15, 35), Color4B(178, 128, 128, 255), 3);  // half over the red clear colour
    EXPECT_COLOR_NEAR(px(25, 35), Color4B(100, 100, 0, 255), 2);    // added
    EXPECT_COLOR_NEAR(px(35, 35), Color4B(100, 0, 0, 255), 0);      // invisible: skipped
    EXPECT_EQ(r_->drawCalls(), 3);
}

TEST_F(RendererTest, NestedClipsIntersectAndPopBack) {
    r_->beginFrame(kBlack);
    r_->pushClip(Rect(0, 0, 20, 20));
    r_->pushClip(Rect(10, 10, 20, 20));
    r_->drawSolid(box(0, 0, 40, 40), Color4B(255, 0, 0, 255));
    r_->popClip();
    r_->drawSolid(box(0, 0, 40, 40), Color4B(0, 0, 255, 128));
    r_->pushClip(Rect(30, 30, 5, 5));
    r_->pushClip(Rect(0, 0, 5, 5));  // no overlap: nothing draws
    r_->drawSolid(box(0, 0, 40, 40), Color4B(0, 255, 0, 255));
    r_->popClip();
    r_->popClip();
    r_->popClip();
    r_->drawSolid(box(38, 38, 2, 2), Color4B(255, 255, 255, 255));
    r_->endFrame();
    EXPECT_COLOR_NEAR(px(15, 25), Color4B(127, 0, 128, 255), 2);  // inner clip: red, then half blue
    EXPECT_COLOR_NEAR(px(5, 35), Color4B(0, 0, 128, 255), 2);     // outer clip only: blue
    EXPECT_COLOR_NEAR(px(25, 15), kBlack, 0);                     // outside both
    EXPECT_COLOR_NEAR(px(2, 37), Color4B(0, 0, 128, 255), 2);     // the empty clip drew nothing
    EXPECT_COLOR_NEAR(px(39, 0), Color4B(255, 255, 255, 255), 0);  // clip stack empty again
}

TEST_F(RendererTest, TexturesUploadAgainAfterTheRendererIsRecreated) {
    rendertest::writePng(root_, "Images/t.png", rendertest::solidImage(4, 4, Color4B(0, 200, 0, 255)));
    Texture* t = pel::TextureCache::getInstance()->addImage("t.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getBackend(), nullptr);  // lazily uploaded
    r_->beginFrame(kBlack);
    r_->drawTexture(t, Rect(0, 0, 4, 4), box(0, 0, 40, 40), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
    r_->endFrame();
    EXPECT_NE(t->getBackend(), nullptr);
    view_->reloadRendererState();
    EXPECT_EQ(t->getBackend(), nullptr);  // dropped with the old renderer
    r_ = view_->getRenderer();
    r_->beginFrame(kBlack);
    r_->drawTexture(t, Rect(0, 0, 4, 4), box(0, 0, 40, 40), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
    r_->endFrame();
    EXPECT_COLOR_NEAR(px(20, 20), Color4B(0, 200, 0, 255), 0);

    // A texture uploaded by one renderer draws in another one too.
    auto other = pel::OffscreenView::create(8, 8);
    pel::Renderer* r2 = other->getRenderer();
    r2->beginFrame(kBlack);
    r2->drawTexture(t, Rect(0, 0, 4, 4), box(0, 0, 8, 8), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
    r2->endFrame();
    RefPtr<Image> shot = other->captureFrame();
    EXPECT_COLOR_NEAR(shot->getPixel(4, 4), Color4B(0, 200, 0, 255), 0);
    other.reset();
    EXPECT_TRUE(view_->saveFramePNG(root_ + "frame.png"));
}

TEST_F(RendererTest, ContentSizeFollowsTheContentScaleFactor) {
    rendertest::writePng(root_, "Images/p.png", rendertest::solidImage(100, 50, Color4B(1, 1, 1, 255)));
    struct Case { float factor; float w, h; } cases[] = {{1.0f, 100, 50}, {0.8f, 125, 62.5f}, {0.5f, 200, 100}};
    for (auto& c : cases) {
        pel::Director::getInstance()->setContentScaleFactor(c.factor);
        Texture* t = pel::TextureCache::getInstance()->addImage("p.png");
        ASSERT_TRUE(t);
        EXPECT_FLOAT_EQ(t->getContentSize().width, c.w) << c.factor;
        EXPECT_FLOAT_EQ(t->getContentSize().height, c.h) << c.factor;
        pel::Sprite* s = pel::Sprite::create("p.png");
        EXPECT_FLOAT_EQ(s->getContentSize().width, c.w) << c.factor;
        EXPECT_FLOAT_EQ(s->getContentSize().height, c.h) << c.factor;
        EXPECT_EQ(t->getPixelsWide(), 100);
    }
}

TEST_F(RendererTest, SpritesFromMissingFilesAreEmptyButUsable) {
    pel::Sprite* s = pel::Sprite::create("nope/missing.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), pel::Size());
    EXPECT_TRUE(pel::logcapture::contains("missing.png"));
    rendertest::writePng(root_, "Images/a.png", rendertest::solidImage(6, 4, Color4B(1, 1, 1, 255)));
    rendertest::writePng(root_, "Images/b.png", rendertest::solidImage(3, 9, Color4B(1, 1, 1, 255)));
    s->setTexture("a.png");
    EXPECT_EQ(s->getContentSize(), pel::Size(6, 4));
    s->setTexture("gone.png");  // keeps the current picture
    EXPECT_EQ(s->getContentSize(), pel::Size(6, 4));
    Texture* b = pel::TextureCache::getInstance()->addImage("b.png");
    s->setDisplayFrame(b);
    EXPECT_TRUE(s->isFrameDisplayed(b));
    EXPECT_EQ(s->getContentSize(), pel::Size(3, 9));
    s->setTextureRect(Rect(0, 0, 3, 3));
    EXPECT_EQ(s->getContentSize(), pel::Size(3, 3));
}

TEST_F(RendererTest, CacheSharesTexturesAndDropsUnusedOnes) {
    auto* cache = pel::TextureCache::getInstance();
    rendertest::writePng(root_, "Images/Scene/a.png", rendertest::solidImage(2, 2, Color4B(1, 1, 1, 255)));
    rendertest::writePng(root_, "Images/Scene/b.png", rendertest::solidImage(2, 2, Color4B(1, 1, 1, 255)));
    Texture* a1 = cache->addImage("Scene/a.png");
    Texture* a2 = cache->addImage("Images/Scene/a.png");  // same file, other spelling
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(cache->textureForKey("Scene/a.png"), a1);
    EXPECT_EQ(cache->addImage("Scene/none.png"), nullptr);
    RefPtr<pel::Sprite> keeper = pel::Sprite::create("Scene/b.png");
    EXPECT_EQ(cache->count(), 2u);
    pel::AutoreleasePool::current().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u);  // a.png had no user
    EXPECT_EQ(cache->textureForKey("Scene/a.png"), nullptr);
    EXPECT_NE(cache->textureForKey("Scene/b.png"), nullptr);
    keeper = nullptr;
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(RendererTest, SceneReplacementDropsTexturesOfTheOldScene) {
    auto* cache = pel::TextureCache::getInstance();
    auto* d = pel::Director::getInstance();
    d->setOpenGLView(view_.get());
    rendertest::writePng(root_, "Images/one.png", rendertest::solidImage(2, 2, Color4B(1, 1, 1, 255)));
    rendertest::writePng(root_, "Images/two.png", rendertest::solidImage(2, 2, Color4B(1, 1, 1, 255)));
    pel::Scene* first = pel::Scene::create();
    first->addChild(pel::Sprite::create("one.png"));
    d->runWithScene(first);
    d->mainLoop(1 / 60.0f);
    EXPECT_NE(cache->textureForKey("one.png"), nullptr);
    pel::Scene* second = pel::Scene::create();
    second->addChild(pel::Sprite::create("two.png"));
    d->replaceScene(second);
    for (int i = 0; i < 3; ++i) d->mainLoop(1 / 60.0f);
    EXPECT_EQ(cache->textureForKey("one.png"), nullptr);
    EXPECT_NE(cache->textureForKey("two.png"), nullptr);
}

// A picture's pixels are mapped apart from the heap, the second's as much as
// the first's (an allocator that kept the first's freed block would serve
// the second from its heap), so that the pictures of a scene that has gone
// hand their pages back to the system.
TEST_F(RendererTest, DroppedPicturesHandTheirPagesBack) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    auto* cache = pel::TextureCache::getInstance();
    constexpr size_t kPicture = size_t(1024) * 1024 * 4;
    for (const char* name : {"Images/Big/one.png", "Images/Big/two.png"}) {
        rendertest::writePng(root_, name, rendertest::solidImage(1024, 1024, Color4B(9, 9, 9, 255)));
        pel::AutoreleasePool::current().drain();
        const size_t before = mallinfo2().hblkhd;
        ASSERT_NE(cache->addImage(name), nullptr);
        EXPECT_GE(mallinfo2().hblkhd, before + kPicture) << name << ": its pixels come from the heap";
        pel::AutoreleasePool::current().drain();
        cache->removeUnusedTextures();
        EXPECT_LT(mallinfo2().hblkhd, before + kPicture) << name << ": its pixels stay mapped";
    }
#endif
}

// Draws of one texture and blend mode go to SDL together; whatever splits a
// run (another texture, blend mode or a solid, a clip) keeps the order in
// which later draws cover earlier ones.
TEST_F(RendererTest, RunsOfOneTextureAndBlendModeAreSubmittedTogetherInOrder) {
    auto* sdl = static_cast<pel::SdlRenderer*>(r_);
    sdl->setDrawShortcuts(false);  // upright solids would be filled into the frame, not handed to SDL
    RefPtr<Texture> tone = twoToneTexture();
    RefPtr<Texture> white = Texture::createWithImage(rendertest::solidImage(2, 2, Color4B(255, 255, 255, 255)));
    const Rect red(0, 0, 4, 2), blue(0, 2, 4, 2);
    const Color4B opaque(255, 255, 255, 255);
    r_->beginFrame(kBlack);
    // One run: red then blue over its right half.
    r_->drawTexture(tone, red, box(0, 0, 20, 10), opaque, pel::BlendMode::Alpha);
    r_->drawTexture(tone, blue, box(10, 0, 20, 10), opaque, pel::BlendMode::Alpha);
    EXPECT_EQ(sdl->submissions(), 0);  // still gathered
    // Another texture, then the first again: three runs, each over the last.
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(0, 10, 20, 10), Color4B(0, 255, 0, 255), pel::BlendMode::Alpha);
    r_->drawTexture(tone, red, box(10, 10, 20, 10), opaque, pel::BlendMode::Alpha);
    // Same texture, other blend mode: green added over red.
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(0, 20, 10, 10), Color4B(255, 0, 0, 255), pel::BlendMode::Alpha);
    r_->drawTexture(white, Rect(0, 0, 2, 2), box(0, 20, 10, 10), Color4B(0, 255, 0, 255), pel::BlendMode::Additive);
    // A solid, then a clipped draw of the same solid colour run.
    r_->drawSolid(box(20, 20, 20, 20), Color4B(0, 0, 255, 255));
    r_->pushClip(Rect(30, 30, 10, 10));
    r_->drawSolid(box(20, 20, 20, 20), Color4B(255, 255, 0, 255));
    r_->popClip();
    r_->endFrame();
    EXPECT_EQ(r_->drawCalls(), 8);
    EXPECT_EQ(sdl->submissions(), 7);
    EXPECT_COLOR_NEAR(px(5, 35), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(px(15, 35), Color4B(0, 0, 255, 255), 0);  // blue drawn after red
    EXPECT_COLOR_NEAR(px(25, 35), Color4B(0, 0, 255, 255), 0);
    EXPECT_COLOR_NEAR(px(5, 25), Color4B(0, 255, 0, 255), 0);
    EXPECT_COLOR_NEAR(px(15, 25), Color4B(255, 0, 0, 255), 0);  // red drawn after green
    EXPECT_COLOR_NEAR(px(5, 15), Color4B(255, 255, 0, 255), 1);  // red, then green added
    EXPECT_COLOR_NEAR(px(25, 15), Color4B(0, 0, 255, 255), 0);   // outside the clip
    EXPECT_COLOR_NEAR(px(35, 5), Color4B(255, 255, 0, 255), 0);  // inside it
}

// Triangles joining a run of quads, and a longer run of quads in the next
// frame, still go to SDL as one call each, drawn in order.
TEST_F(RendererTest, TrianglesAmongQuadsStayInOneRunInOrder) {
    auto* sdl = static_cast<pel::SdlRenderer*>(r_);
    sdl->setDrawShortcuts(false);  // one texture for every tint
    RefPtr<Texture> white = Texture::createWithImage(rendertest::solidImage(2, 2, Color4B(255, 255, 255, 255)));
    const Rect all(0, 0, 2, 2);
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    r_->beginFrame(kBlack);
    r_->drawTexture(white, all, box(0, 0, 20, 40), red, pel::BlendMode::Alpha);
    const pel::TexVertex band[6] = {{{10, 0}, {0, 2}},  {{30, 0}, {2, 2}},  {{10, 40}, {0, 0}},
                                    {{30, 0}, {2, 2}},  {{30, 40}, {2, 0}}, {{10, 40}, {0, 0}}};
    r_->drawTriangles(white, band, 6, green, pel::BlendMode::Alpha);
    r_->drawTexture(white, all, box(20, 0, 20, 40), blue, pel::BlendMode::Alpha);
    r_->endFrame();
    EXPECT_EQ(sdl->submissions(), 1);
    EXPECT_COLOR_NEAR(px(5, 20), red, 0);
    EXPECT_COLOR_NEAR(px(15, 20), green, 0);  // the triangles over the first quad
    EXPECT_COLOR_NEAR(px(25, 20), blue, 0);   // the last quad over the triangles
    EXPECT_COLOR_NEAR(px(35, 20), blue, 0);

    // Ten stripes, each over the right half of the one before.
    r_->beginFrame(kBlack);
    for (int i = 0; i < 10; ++i)
        r_->drawTexture(white, all, box(float(i * 4), 0, 8, 40), i % 2 ? green : red, pel::BlendMode::Alpha);
    r_->endFrame();
    EXPECT_EQ(sdl->submissions(), 1);
    for (int i = 0; i < 10; ++i) EXPECT_COLOR_NEAR(px(i * 4 + 2, 20), i % 2 ? green : red, 0) << "stripe " << i;
    EXPECT_COLOR_NEAR(px(38, 20), green, 0);  // the last stripe's right half
}

// A texture released while its draws are still gathered is drawn before SDL
// frees its copy.
TEST_F(RendererTest, ATextureReleasedMidRunIsDrawnFirst) {
    r_->beginFrame(kBlack);
    {
        RefPtr<Texture> t = Texture::createWithImage(rendertest::solidImage(2, 2, Color4B(0, 200, 0, 255)));
        r_->drawTexture(t, Rect(0, 0, 2, 2), box(0, 0, 40, 40), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
        pel::AutoreleasePool::current().drain();
    }
    r_->endFrame();
    EXPECT_COLOR_NEAR(px(20, 20), Color4B(0, 200, 0, 255), 0);
}

// On the software renderer tinted draws use copies with the tint baked in
// and opaque pictures skip blending: a frame of tinted, rotated, scaled,
// half-transparent and added pictures over an opaque background stays
// within 3/255 of the same frame drawn without those shortcuts.
TEST_F(RendererTest, SoftwareShortcutsDrawWhatThePlainPathDraws) {
    auto view = pel::OffscreenView::create(96, 96);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    Image* bgImg = Image::create(48, 48);
    Image* discImg = Image::create(16, 16);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) bgImg->setPixel(x, y, Color4B(uint8_t(x * 5), uint8_t(y * 5), uint8_t(200 - x - y), 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int dx = x - 8, dy = y - 8, a = std::max(0, 255 - (dx * dx + dy * dy) * 4);
            discImg->setPixel(x, y, Color4B(uint8_t(255 - x * 9), 240, uint8_t(y * 15), uint8_t(a)));
        }
    RefPtr<Texture> bg = Texture::createWithImage(bgImg), disc = Texture::createWithImage(discImg);
    auto rotated = [](float cx, float cy, float h, float deg) {
        float c = std::cos(deg * 0.0174533f) * h, s = std::sin(deg * 0.0174533f) * h;
        return Quad{{cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx - c - s, cy - s + c}, {cx + c - s, cy + s + c}};
    };
    auto frame = [&] {
        r->beginFrame(kBlack);
        r->drawTexture(bg, Rect(0, 0, 48, 48), box(0, 0, 96, 96), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
        r->drawTexture(bg, Rect(8, 8, 16, 16), box(60, 60, 30, 30), Color4B(90, 200, 255, 255), pel::BlendMode::Alpha);
        r->drawTexture(bg, Rect(0, 0, 48, 48), box(4, 50, 40, 40), Color4B(255, 255, 255, 128), pel::BlendMode::Alpha);
        r->drawTexture(disc, Rect(0, 0, 16, 16), box(10, 10, 40, 40), Color4B(200, 120, 60, 255), pel::BlendMode::Alpha);
        r->drawTexture(disc, Rect(0, 0, 16, 16), rotated(60, 30, 18, 33), Color4B(30, 250, 160, 190), pel::BlendMode::Alpha);
        r->drawTexture(disc, Rect(0, 0, 16, 16), box(40, 40, 24, 24), Color4B(120, 80, 255, 255), pel::BlendMode::Additive);
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame();
    r->setDrawShortcuts(true);
    for (int i = 0; i < 3; ++i) frame();  // the tints are steady from the second frame on
    RefPtr<Image> fast = frame();
    EXPECT_EQ(r->tintedCopies(), 0);  // the turned disc is drawn into the frame with its tint
    EXPECT_EQ(r->sizedCopies(), 5);   // the upright ones
    int worst = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 3);
}

// Upright pictures use copies stretched to the size they are drawn at on the
// software renderer: a noisy picture (where a column or a row taken wrong
// shows at once) scaled up and down, from a part of it, tinted, half
// transparent, reaching past the frame's edges and cut by a clip, draws
// what SDL's own stretching draws, within 3/255. A size drawn in one frame
// only makes no copy, and is drawn with SDL's very pixels.
TEST_F(RendererTest, SizedCopiesDrawWhatSdlsStretchingDraws) {
    auto view = pel::OffscreenView::create(120, 100);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    Image* noiseImg = Image::create(37, 23);
    Image* spotImg = Image::create(13, 11);
    unsigned seed = 7;
    auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) noiseImg->setPixel(x, y, Color4B(next(), next(), next(), 255));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) spotImg->setPixel(x, y, Color4B(next(), next(), next(), next()));
    RefPtr<Texture> noise = Texture::createWithImage(noiseImg), spot = Texture::createWithImage(spotImg);
    auto frame = [&](float grow) {
        r->beginFrame(kBlack);
        r->drawTexture(noise, Rect(0, 0, 37, 23), box(-31.5f, -20.25f, 190.7f, 141.3f), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);
        r->drawTexture(noise, Rect(3, 5, 17, 9), box(10.3f, 12.6f, 41.2f + grow, 27.9f), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(60.2f, 8.7f, 31.6f, 47.1f), Color4B(230, 140, 90, 255),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(1, 2, 9, 7), box(70.9f, 50.1f, 8.4f, 6.2f), Color4B(255, 255, 255, 170),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(95.5f, 70.5f, 40.0f, 40.0f), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Additive);
        r->pushClip(Rect(20, 60, 50, 30));
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(12.4f, 55.3f, 44.1f, 39.9f), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);  // cut by the clip
        r->drawTexture(spot, Rect(2, 1, 10, 9), box(30.2f, 65.7f, 21.3f, 17.4f), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);  // inside it
        r->popClip();
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    auto differing = [](Image* a, Image* b) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                n += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return n;
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame(0);
    r->setDrawShortcuts(true);
    RefPtr<Image> first = frame(0);
    EXPECT_EQ(r->sizedCopies(), 0);
    EXPECT_EQ(differing(plain, first), 0);
    for (int i = 0; i < 2; ++i) frame(0);
    RefPtr<Image> fast = frame(0);
    EXPECT_EQ(r->sizedCopies(), 6);
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > worst) worst = d, wx = x, wy = y;
        }
    EXPECT_LE(worst, 3) << "at " << wx << "," << wy;
    // A part growing every frame keeps SDL's stretching.
    for (int i = 0; i < 4; ++i) frame(float(i + 1));
    EXPECT_EQ(r->sizedCopies(), 6);
}

// An untinted upright picture on the software renderer draws SDL's very
// pixels in every frame: the first (its part stretched for the draw), the
// second (its sized copy made from the first frame's stretch, or afresh
// when the stretch found no room in the copies' budget) and after; plain,
// faded, added, opaque, from a part, reaching past the frame's edges, and
// cut by a clip (which SDL stretches to the part the clip leaves, inside
// the frame, and cuts after stretching past its edges).
TEST_F(RendererTest, UntintedUprightPicturesDrawSdlsPixelsFromTheFirstFrameOn) {
    auto view = pel::OffscreenView::create(90, 70);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    // The same two pictures, each time new to the renderer.
    RefPtr<Texture> noise, spot;
    auto freshPictures = [&] {
        Image* noiseImg = Image::create(29, 19);
        Image* spotImg = Image::create(13, 11);
        unsigned seed = 5;
        auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 29; ++x) noiseImg->setPixel(x, y, Color4B(next(), next(), next(), 255));
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 13; ++x) {
                const uint8_t a = next();
                spotImg->setPixel(x, y, Color4B(next(), next(), next(), x < 2 ? 0 : a));
            }
        noise = Texture::createWithImage(noiseImg);
        spot = Texture::createWithImage(spotImg);
    };
    freshPictures();
    const Color4B white(255, 255, 255, 255);
    auto frame = [&] {
        r->beginFrame(Color4B(40, 30, 20, 255));
        r->drawTexture(noise, Rect(0, 0, 29, 19), box(-12.5f, -8.25f, 110.7f, 83.3f), white, pel::BlendMode::Alpha);
        r->drawTexture(noise, Rect(3, 2, 17, 9), box(10.3f, 12.6f, 31.2f, 17.9f), Color4B(255, 255, 255, 150),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(40.2f, 8.7f, 31.6f, 47.1f), white, pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(1, 2, 9, 7), box(60.9f, 40.1f, 40.4f, 36.2f), Color4B(255, 255, 255, 170),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(5.5f, 35.5f, 24.0f, 30.0f), white, pel::BlendMode::Additive);
        r->pushClip(Rect(15.5f, 20.2f, 47.3f, 31.6f));
        r->drawTexture(noise, Rect(2, 1, 23, 15), box(9.7f, 14.1f, 37.9f, 29.3f), white, pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(44.4f, 30.6f, 27.2f, 25.5f), Color4B(255, 255, 255, 120),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(20.1f, 40.3f, 9.0f, 30.0f), white, pel::BlendMode::Additive);
        r->popClip();
        r->pushClip(Rect(0, 0, 30, 20));
        r->drawTexture(spot, Rect(0, 0, 13, 11), box(-9.2f, -6.6f, 33.3f, 21.5f), white, pel::BlendMode::Alpha);
        r->popClip();
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame();
    for (size_t budget : {size_t(64) << 20, size_t(1)}) {
        SCOPED_TRACE(budget == 1 ? "no room for stretches" : "room for stretches");
        freshPictures();
        r->setCopyBudget(budget);
        r->setDrawShortcuts(true);
        const int copies = r->sizedCopies();
        for (int i = 0; i < 3; ++i) {
            RefPtr<Image> fast = frame();
            int differing = 0, wx = -1, wy = -1;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 90; ++x) {
                    const Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
                    if ((a.r != b.r || a.g != b.g || a.b != b.b) && differing++ == 0) wx = x, wy = y;
                }
            EXPECT_EQ(differing, 0) << "frame " << i << ", first at " << wx << "," << wy;
        }
        EXPECT_EQ(r->sizedCopies() - copies, 5);
    }
}

// Turned pictures are drawn straight into the software frame: turned at
// several angles, sheared, scaled up and down, from a part of a noisy
// picture (a texel taken wrong shows at once), tinted, half transparent,
// added, opaque, with a transparent window passed over, reaching past the
// frame's edges and cut by a clip, they give the very pixels of SDL's own
// triangles.
TEST_F(RendererTest, TurnedPicturesDrawWhatSdlsTrianglesDraw) {
    auto view = pel::OffscreenView::create(130, 110);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    Image* noiseImg = Image::create(37, 23);
    Image* spotImg = Image::create(13, 11);
    unsigned seed = 11;
    auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) noiseImg->setPixel(x, y, Color4B(next(), next(), next(), 255));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
            const uint8_t a = next();
            spotImg->setPixel(x, y, Color4B(next(), next(), next(), x == 3 ? 0 : a));
        }
    // A frame: half transparent noise around a fully transparent window,
    // which turned draws pass over without reading.
    Image* windowImg = Image::create(29, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 29; ++x) {
            const bool window = x >= 5 && x < 23 && y >= 4 && y < 17;
            const uint8_t a = next();
            windowImg->setPixel(x, y, Color4B(next(), next(), next(), window ? 0 : uint8_t(a | 1)));
        }
    RefPtr<Texture> noise = Texture::createWithImage(noiseImg), spot = Texture::createWithImage(spotImg),
                    window = Texture::createWithImage(windowImg);
    // A w x h quad centred on (cx, cy), turned by `deg`, its upper side
    // pushed sideways by `shear`.
    auto turned = [](float cx, float cy, float w, float h, float deg, float shear = 0) {
        const float c = std::cos(deg * 0.0174533f), s = std::sin(deg * 0.0174533f);
        auto at = [&](float x, float y) { return Vec2(cx + x * c - y * s, cy + x * s + y * c); };
        return Quad{at(-w / 2, -h / 2), at(w / 2, -h / 2), at(-w / 2 + shear, h / 2), at(w / 2 + shear, h / 2)};
    };
    const Color4B white(255, 255, 255, 255);
    struct Case {
        Texture* tex;
        Rect part;
        Quad quad;
        Color4B color;
        pel::BlendMode blend;
    };
    const Case cases[] = {
        {noise, Rect(0, 0, 37, 23), turned(40.3f, 50.7f, 150.2f, 90.6f, 17), white, pel::BlendMode::Alpha},  // opaque, past the edges
        {noise, Rect(3, 5, 17, 9), turned(90.5f, 30.2f, 40.4f, 25.1f, 123), Color4B(90, 200, 255, 255), pel::BlendMode::Alpha},
        {noise, Rect(0, 0, 37, 23), turned(30.1f, 80.6f, 20.3f, 11.7f, -35), Color4B(255, 255, 255, 140), pel::BlendMode::Alpha},
        {spot, Rect(0, 0, 13, 11), turned(70.7f, 60.3f, 60.2f, 47.9f, 33), white, pel::BlendMode::Alpha},
        {spot, Rect(1, 2, 9, 7), turned(100.2f, 85.8f, 31.3f, 22.6f, 200, 6.5f), Color4B(230, 140, 90, 170),
         pel::BlendMode::Alpha},  // sheared
        {spot, Rect(0, 0, 13, 11), turned(60.4f, 20.9f, 44.4f, 30.2f, -70), Color4B(120, 80, 255, 255), pel::BlendMode::Additive},
        {spot, Rect(0, 0, 13, 11), turned(125.5f, 5.5f, 40.0f, 40.0f, 45), white, pel::BlendMode::Alpha},  // a corner of the frame
        {window, Rect(0, 0, 29, 21), turned(65.3f, 55.1f, 330.6f, 240.2f, 8), white,
         pel::BlendMode::Alpha},  // large enough to look for the window, past the edges
        {window, Rect(0, 0, 29, 21), turned(65.3f, 55.1f, 110.6f, 80.2f, 8), white, pel::BlendMode::Alpha},
        {window, Rect(0, 0, 29, 21), turned(50.8f, 60.4f, 70.1f, 95.3f, -97, 9.5f), Color4B(200, 255, 120, 160),
         pel::BlendMode::Alpha},  // sheared, tinted, faded
        {window, Rect(3, 2, 22, 16), turned(80.2f, 45.7f, 13.3f, 9.8f, 170), white, pel::BlendMode::Alpha},  // shrunk
        {window, Rect(0, 0, 29, 21), turned(90.6f, 70.2f, 90.9f, 60.3f, 271), Color4B(255, 90, 60, 255),
         pel::BlendMode::Additive},
    };
    auto frame = [&] {
        r->beginFrame(Color4B(10, 20, 30, 255));
        for (const Case& c : cases) r->drawTexture(c.tex, c.part, c.quad, c.color, c.blend);
        r->pushClip(Rect(20, 30, 55, 40));
        r->drawTexture(spot, Rect(0, 0, 13, 11), turned(45.2f, 52.4f, 70.3f, 55.8f, 61), white, pel::BlendMode::Alpha);
        r->drawTexture(noise, Rect(2, 2, 30, 18), turned(60.6f, 40.1f, 30.2f, 20.4f, 10), Color4B(255, 255, 255, 200),
                       pel::BlendMode::Alpha);
        r->drawTexture(window, Rect(0, 0, 29, 21), turned(40.4f, 45.9f, 80.7f, 60.2f, 24), white, pel::BlendMode::Alpha);
        r->popClip();
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame();
    r->setDrawShortcuts(true);
    RefPtr<Image> fast = frame();
    EXPECT_EQ(r->tintedCopies(), 0);
    EXPECT_EQ(r->sizedCopies(), 0);
    int differing = 0, wx = -1, wy = -1;
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 130; ++x) {
            Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                if (differing++ == 0) wx = x, wy = y;
            }
        }
    EXPECT_EQ(differing, 0) << "first at " << wx << "," << wy;
}

// On the software renderer an opaque picture over the whole frame stands
// for the frame's clear; a picture that leaves a pixel row or column
// uncovered, lets the frame show through, or comes after another draw
// leaves the clear colour where it shows, as without the shortcut.
TEST_F(RendererTest, AnOpaquePictureOverTheWholeFrameStandsForTheClear) {
    auto* r = static_cast<pel::SdlRenderer*>(r_);
    Image* img = Image::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img->setPixel(x, y, Color4B(uint8_t(30 * x), uint8_t(30 * y), 90, 255));
    RefPtr<Texture> pic = Texture::createWithImage(img);
    RefPtr<Texture> dot = Texture::createWithImage(rendertest::solidImage(2, 2, Color4B(250, 250, 0, 255)));
    const Color4B clear(200, 10, 220, 255);
    struct Case {
        const char* what;
        Quad quad;
        uint8_t opacity;
        bool dotFirst;
    };
    const Case cases[] = {
        {"over the whole frame", box(-3.5f, -2.25f, 47.0f, 45.0f), 255, false},
        {"exactly the frame", box(0, 0, 40, 40), 255, false},
        {"a column short", box(0, 0, 39, 40), 255, false},
        {"a row short", box(0, 1, 40, 39), 255, false},
        {"half transparent", box(0, 0, 40, 40), 128, false},
        {"after another draw", box(0, 0, 40, 40), 255, true},
    };
    for (const Case& c : cases) {
        auto frame = [&] {
            r->beginFrame(clear);
            if (c.dotFirst) r->drawTexture(dot, Rect(0, 0, 2, 2), box(5, 5, 4, 4), Color4B(255, 255, 255, 255),
                                           pel::BlendMode::Alpha);
            r->drawTexture(pic, Rect(0, 0, 8, 8), c.quad, Color4B(255, 255, 255, c.opacity), pel::BlendMode::Alpha);
            r->endFrame();
            return RefPtr<Image>(view_->captureFrame());
        };
        r->setDrawShortcuts(false);
        // Yesterday's frame is white, so a clear left out shows.
        r->beginFrame(Color4B(255, 255, 255, 255));
        r->endFrame();
        RefPtr<Image> plain = frame();
        r->setDrawShortcuts(true);
        for (int i = 0; i < 3; ++i) frame();
        r->beginFrame(Color4B(255, 255, 255, 255));
        r->endFrame();
        RefPtr<Image> fast = frame();
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, 3) << c.what;
    }
    EXPECT_GE(r->sizedCopies(), 1);
}

// Upright solid rectangles are filled straight into the software frame:
// opaque and half transparent, on whole and fractional corners, reaching
// past the frame's edges, cut by a clip, over pictures drawn before them
// and under ones drawn after, they give the very pixels of SDL's fills.
TEST_F(RendererTest, SolidRectanglesFillWhatSdlFills) {
    auto* r = static_cast<pel::SdlRenderer*>(r_);
    Image* img = Image::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img->setPixel(x, y, Color4B(uint8_t(30 * x), uint8_t(30 * y), 90, uint8_t(100 + 20 * x)));
    RefPtr<Texture> pic = Texture::createWithImage(img);
    auto frame = [&] {
        r->beginFrame(Color4B(10, 60, 30, 255));
        r->drawTexture(pic, Rect(0, 0, 8, 8), box(3, 3, 20, 20), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
        r->drawSolid(box(2.6f, 1.7f, 6.8f, 6.8f), Color4B(200, 100, 50, 128));
        r->drawSolid(box(-5.5f, 30.2f, 60.0f, 20.0f), Color4B(20, 200, 250, 255));
        r->drawSolid(box(10, 10, 25, 12), Color4B(255, 255, 255, 77));
        r->drawTexture(pic, Rect(0, 0, 8, 8), box(20, 5, 16, 16), Color4B(255, 255, 255, 200), pel::BlendMode::Alpha);
        r->pushClip(Rect(5, 5, 12, 30));
        r->drawSolid(box(0.3f, 12.9f, 40.0f, 9.4f), Color4B(90, 0, 180, 190));
        r->popClip();
        r->endFrame();
        return RefPtr<Image>(view_->captureFrame());
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame();
    r->setDrawShortcuts(true);
    RefPtr<Image> fast = frame();
    int differing = 0, wx = -1, wy = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Color4B a = plain->getPixel(x, y), b = fast->getPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                if (differing++ == 0) wx = x, wy = y;
            }
        }
    EXPECT_EQ(differing, 0) << "first at " << wx << "," << wy;
}

// The software renderer's copies keep within their byte budget: pictures
// drawn in turn at steady sizes drop the copies drawn longest ago (never
// those of this frame or the one before), and a picture whose copy went
// draws the same pixels again from a new one.
TEST_F(RendererTest, CopiesKeepWithinTheirByteBudget) {
    auto* r = static_cast<pel::SdlRenderer*>(r_);
    unsigned seed = 3;
    auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    RefPtr<Texture> pics[3];
    for (RefPtr<Texture>& pic : pics) {
        Image* img = Image::create(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) img->setPixel(x, y, Color4B(next(), next(), next(), 255));
        pic = Texture::createWithImage(img);
    }
    const size_t copy = 30 * 20 * 4;  // one 30x20 copy
    r->setCopyBudget(2 * copy);
    auto frame = [&](Texture* pic) {
        r->beginFrame(kBlack);
        r->drawTexture(pic, Rect(0, 0, 7, 5), box(3.5f, 4.25f, 30, 20), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);
        r->endFrame();
        return RefPtr<Image>(view_->captureFrame());
    };
    r->setDrawShortcuts(false);
    RefPtr<Image> plain = frame(pics[0]);
    r->setDrawShortcuts(true);
    for (Texture* pic : {pics[0].get(), pics[1].get(), pics[2].get()})
        for (int i = 0; i < 3; ++i) frame(pic);
    EXPECT_EQ(r->sizedCopies(), 3);
    EXPECT_EQ(r->copiesDropped(), 1);
    EXPECT_LE(r->copyBytes(), 2 * copy);
    RefPtr<Image> again;
    for (int i = 0; i < 3; ++i) again = frame(pics[0]);
    EXPECT_EQ(r->sizedCopies(), 4);
    EXPECT_LE(r->copyBytes(), 2 * copy);
    int worst = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Color4B a = plain->getPixel(x, y), b = again->getPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 3);
    // Over a budget of one copy, a picture drawn in the frame before keeps
    // its copy while another's is made ahead of it in the frame.
    r->setCopyBudget(copy);
    for (int i = 0; i < 3; ++i) frame(pics[1]);
    EXPECT_EQ(r->copyBytes(), copy);
    const int dropped = r->copiesDropped();
    for (int i = 0; i < 3; ++i) {
        r->beginFrame(kBlack);
        r->drawTexture(pics[2], Rect(0, 0, 7, 5), box(0, 20, 30, 20), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
        r->drawTexture(pics[1], Rect(0, 0, 7, 5), box(3.5f, 4.25f, 30, 20), Color4B(255, 255, 255, 255),
                       pel::BlendMode::Alpha);
        r->endFrame();
    }
    EXPECT_EQ(r->copiesDropped(), dropped);
    EXPECT_EQ(r->copyBytes(), 2 * copy);
}

// A tint that changes every frame (a tint animation) keeps SDL's colour
// mod rather than making a copy per frame.
TEST_F(RendererTest, ChangingTintsMakeNoCopies) {
    auto* r = static_cast<pel::SdlRenderer*>(r_);
    RefPtr<Texture> white = Texture::createWithImage(rendertest::solidImage(4, 4, Color4B(255, 255, 255, 255)));
    for (int i = 0; i < 10; ++i) {
        r->beginFrame(kBlack);
        r->drawTexture(white, Rect(0, 0, 4, 4), box(0, 0, 40, 40), Color4B(uint8_t(20 * i), 100, 50, 255),
                       pel::BlendMode::Alpha);
        r->endFrame();
        EXPECT_COLOR_NEAR(px(20, 20), Color4B(uint8_t(20 * i), 100, 50, 255), 1);
    }
    EXPECT_EQ(r->tintedCopies(), 0);
}

// Pictures decoded ahead on the worker thread: addImage makes the same
// textures from them as from the files (waiting for a picture being decoded,
// decoding one not started yet itself), in any spelling of the name; a
// second request drops what the first decoded and nobody took; a picture that
// does not decode still gets addImage's own report.
TEST_F(RendererTest, PicturesDecodedAheadGiveTheSameTextures) {
    auto* cache = pel::TextureCache::getInstance();
    const Color4B colours[] = {Color4B(200, 10, 10, 255), Color4B(10, 200, 10, 255), Color4B(10, 10, 200, 255)};
    const char* names[] = {"Ahead/a.png", "Ahead/b.png", "Ahead/deeper/c.png"};
    for (int i = 0; i < 3; ++i)
        rendertest::writePng(root_, std::string("Images/") + names[i], rendertest::solidImage(3 + i, 2, colours[i]));
    rendertest::writeText(root_, "Images/Ahead/broken.png", "not a picture");
    rendertest::writePng(root_, "Images/Later/d.png", rendertest::solidImage(2, 2, colours[0]));

    cache->preloadFolders({"Images/Ahead", "Images/Nowhere"});
    EXPECT_TRUE(pel::logcapture::contains("TextureCache: no picture folder Images/Nowhere to decode ahead"));
    Texture* a = cache->addImage("Ahead/a.png");
    Texture* c = cache->addImage("Images/Ahead/deeper/c.png");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a->getPixelsWide(), 3);
    EXPECT_EQ(c->getPixelsWide(), 5);
    EXPECT_COLOR_NEAR(a->getImage()->getPixel(1, 1), colours[0], 0);
    EXPECT_COLOR_NEAR(c->getImage()->getPixel(4, 0), colours[2], 0);
    EXPECT_EQ(cache->addImage("Ahead/a.png"), a);  // cached as usual

    cache->preloadFolders({"Images/Later"});  // b.png was not taken: dropped, decoded on demand
    Texture* b = cache->addImage("Ahead/b.png");
    ASSERT_TRUE(b);
    EXPECT_COLOR_NEAR(b->getImage()->getPixel(3, 1), colours[1], 0);
    EXPECT_EQ(cache->addImage("Images/Later/d.png")->getPixelsWide(), 2);
    EXPECT_EQ(cache->preloadedCount(), 0u);

    pel::logcapture::clear();
    cache->preloadFolders({"Images/Ahead"});
    cache->addImage("Ahead/broken.png");
    EXPECT_TRUE(pel::logcapture::contains("Ahead/broken.png is there but cannot be decoded"));
}

namespace {

// The platform's picture decoder, noting the width of each picture it decodes.
class WidthsNoted : public pel::ImageCodec {
public:
    explicit WidthsNoted(std::vector<int>* widths) : widths_(widths) {}
    bool decode(const uint8_t* data, size_t size, pel::ImageFormat format, const pel::PictureLimits& limits, int& width,
                int& height, std::vector<uint8_t>& rgba, Step& failed, std::string& error) override {
        const bool ok = real_->decode(data, size, format, limits, width, height, rgba, failed, error);
        std::lock_guard<std::mutex> lock(mutex_);
        widths_->push_back(ok ? width : -1);
        return ok;
    }
    bool encodePNG(int width, int height, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                   std::string& error) override {
        return real_->encodePNG(width, height, rgb, stride, png, error);
    }

private:
    std::unique_ptr<pel::ImageCodec> real_ = pel::platformBackends().images();
    std::vector<int>* widths_;
    std::mutex mutex_;
};

// A picture of w x h of noise: its file grows with its pixels.
pel::Image* noiseImage(int w, int h) {
    pel::Image* img = pel::Image::create(w, h);
    uint32_t seed = uint32_t(w * 7919 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            img->setPixel(x, y, Color4B(uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(seed >> 24), 255));
        }
    return img;
}

}  // namespace

// The worker decodes a folder's pictures by name, or the largest files first
// (the launch's first scene: its background, drawn first, decodes longest).
TEST_F(RendererTest, PicturesDecodedAheadByNameOrLargestFirst) {
    const int sides[] = {4, 32, 16};  // a.png, b.png, c.png
    for (const char* folder : {"Images/ByName", "Images/Largest"})
        for (int i = 0; i < 3; ++i)
            rendertest::writePng(root_, std::string(folder) + "/" + char('a' + i) + ".png", noiseImage(sides[i], sides[i]));
    auto* cache = pel::TextureCache::getInstance();
    while (!cache->preloadSettled()) std::this_thread::yield();  // nothing of an earlier test in flight
    std::vector<int> widths;
    pel::Backends noted = pel::platformBackends();
    noted.images = [&widths] { return std::unique_ptr<pel::ImageCodec>(new WidthsNoted(&widths)); };
    pel::backends::install(noted);
    struct Case {
        const char* folder;
        pel::TextureCache::Order order;
        std::vector<int> widths;
    } cases[] = {
        {"Images/ByName", pel::TextureCache::Order::ByName, {4, 32, 16}},
        {"Images/Largest", pel::TextureCache::Order::LargestFirst, {32, 16, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        widths.clear();
        cache->preloadFolders({c.folder}, c.order);
        while (!cache->preloadSettled()) std::this_thread::yield();
        EXPECT_EQ(widths, c.widths);
    }
    cache->preloadFolders({});
    pel::backends::reset();
}

namespace {

// Shown draws while preparing, the software renderer puts nothing on the
// frame and makes their sized copies (a large one a share of its rows each
// time); the frame drawn after gives SDL's very pixels, whether the copies
// were all made first or the first draw finishes the large one: an opaque
// background past the frame's edges (larger than one preparing's share),
// a faded part, a picture over a clear stretch, an added one, one inside
// a clip and one the clip cuts (which takes no copy).
TEST_F(RendererTest, PreparedDrawsPutNothingOnTheFrameAndTheirCopiesDrawSdlsPixels) {
    constexpr int kW = 900, kH = 700;
    auto view = pel::OffscreenView::create(kW, kH);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    RefPtr<Texture> noise, spot;
    auto freshPictures = [&] {
        Image* noiseImg = Image::create(61, 47);
        Image* spotImg = Image::create(23, 19);
        unsigned seed = 11;
        auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
        for (int y = 0; y < 47; ++y)
            for (int x = 0; x < 61; ++x) noiseImg->setPixel(x, y, Color4B(next(), next(), next(), 255));
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 23; ++x) {
                const uint8_t a = next();
                spotImg->setPixel(x, y, Color4B(next(), next(), next(), x < 3 ? 0 : a));
            }
        noise = Texture::createWithImage(noiseImg);
        spot = Texture::createWithImage(spotImg);
    };
    const Color4B white(255, 255, 255, 255), clear(40, 30, 20, 255);
    auto draws = [&] {
        r->drawTexture(noise, Rect(0, 0, 61, 47), box(-40.5f, -30.25f, 1010.7f, 783.3f), white, pel::BlendMode::Alpha);
        r->drawTexture(noise, Rect(5, 3, 31, 19), box(100.3f, 120.6f, 310.2f, 170.9f), Color4B(255, 255, 255, 150),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 23, 19), box(400.2f, 80.7f, 316.6f, 271.1f), white, pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 23, 19), box(50.5f, 350.5f, 240.0f, 300.0f), white, pel::BlendMode::Additive);
        r->pushClip(Rect(150.5f, 200.2f, 473.3f, 316.6f));
        r->drawTexture(spot, Rect(2, 1, 19, 15), box(200.7f, 240.1f, 200.9f, 150.3f), Color4B(255, 255, 255, 120),
                       pel::BlendMode::Alpha);
        r->drawTexture(spot, Rect(0, 0, 23, 19), box(500.4f, 300.6f, 272.2f, 255.5f), white, pel::BlendMode::Alpha);
        r->popClip();
    };
    auto frame = [&] {
        r->beginFrame(clear);
        draws();
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    auto differing = [&](Image* a, Image* b) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                n += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return n;
    };
    freshPictures();
    r->setDrawShortcuts(false);
    EXPECT_FALSE(r->prepares());
    RefPtr<Image> plain = frame();
    r->setDrawShortcuts(true);
    ASSERT_TRUE(r->prepares());
    struct Case {
        const char* what;
        int passes;  // preparing frames before the drawn one; 0: until ready
        int copies;  // sized copies after the drawn frame
    };
    // One preparing frame uploads the pictures and begins the background's
    // copy, which its draw finishes (the other draws are not steady yet).
    for (const Case& c : {Case{"all made first", 0, 5}, Case{"the first draw finishes the background's", 1, 1}}) {
        SCOPED_TRACE(c.what);
        freshPictures();
        const int copies = r->sizedCopies();
        int passes = 0;
        for (bool ready = false; !ready && (c.passes == 0 || passes < c.passes) && passes < 50; ++passes) {
            r->beginFrame(clear);
            r->beginPrepare(1);
            EXPECT_TRUE(r->preparing());
            draws();
            ready = r->endPrepare();
            EXPECT_FALSE(r->preparing());
            EXPECT_EQ(r->drawCalls(), 0);
            r->endFrame();
            RefPtr<Image> shown = view->captureFrame();
            int painted = 0;
            for (int y = 0; y < kH; y += 7)
                for (int x = 0; x < kW; x += 7) {
                    const Color4B p = shown->getPixel(x, y);
                    painted += p.r != clear.r || p.g != clear.g || p.b != clear.b;
                }
            EXPECT_EQ(painted, 0) << "preparing frame " << passes;
        }
        if (c.passes == 0) {
            EXPECT_GT(passes, 1);  // the background's copy takes more than one
            EXPECT_EQ(r->sizedCopies() - copies, 5);
        }
        RefPtr<Image> drawn = frame();
        EXPECT_EQ(differing(plain, drawn), 0);
        EXPECT_EQ(r->sizedCopies() - copies, c.copies);
    }
}

// SDL's blocks of 2 MB or more start on a huge page's boundary, smaller ones
// are the C library's as before, and both are freed and grown as any other.
TEST(SdlLargeBlocks, StartOnHugePageBoundariesAndFreeAsAnyOther) {
    pel::useHugePagesForLargeSdlBlocks();
    pel::useHugePagesForLargeSdlBlocks();  // once is enough: a second call changes nothing
    constexpr size_t kHugePage = size_t(2) << 20;
    for (size_t bytes : {kHugePage, size_t(768) * 1024 * 4, size_t(1080) * 2340 * 4}) {
        auto* p = static_cast<uint8_t*>(SDL_malloc(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kHugePage, 0u) << bytes;
        p[0] = 1;
        p[bytes - 1] = 2;
        p = static_cast<uint8_t*>(SDL_realloc(p, bytes * 2));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(p[0], 1) << bytes;
        EXPECT_EQ(p[bytes - 1], 2) << bytes;
        SDL_free(p);
    }
    void* small = SDL_malloc(64);
    EXPECT_NE(small, nullptr);
    SDL_free(small);
}

}  // namespace
