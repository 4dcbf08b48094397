// Pictures uploaded ahead of their first draw: what the texture cache hands
// the renderer in each frame (a scene built and not drawn yet, within a
// budget a frame, a picture begun first, then the largest), and the SDL
// renderer's uploads in bands of rows, which it never draws half done.
#include "RenderTestSupport.h"

#include <map>
#include <string>
#include <vector>

#include "pel/base/AutoreleasePool.h"
#include "pel/media/Texture.h"
#include "pel/render/NullRenderer.h"
#include "pel/sdl/SdlRenderer.h"
#include "pel/sdl/SdlViews.h"

using pel::Color4B;
using pel::Image;
using pel::Quad;
using pel::Rect;
using pel::RefPtr;
using pel::Texture;

namespace {

// A renderer that keeps a copy of each texture and uploads whole rows, at
// least one a call, recording each frame's uploads as "name:bytes".
class RecordingCopies : public pel::NullRenderer {
public:
    size_t bytesToUpload(const Texture* t) const override {
        auto it = up_.find(name(t));
        return t->bytes() - (it == up_.end() ? 0 : it->second);
    }
    size_t uploadPart(Texture* t, size_t bytes) override {
        const size_t row = size_t(t->getPixelsWide()) * 4;
        const size_t sent = std::min(bytesToUpload(t), std::max<size_t>(1, bytes / row) * row);
        up_[name(t)] += sent;
        frame_ += (frame_.empty() ? "" : " ") + name(t) + ":" + std::to_string(sent);
        return sent;
    }
    // The uploads since the last call.
    std::string takeFrame() { return std::exchange(frame_, std::string()); }

private:
    static std::string name(const Texture* t) {
        const std::string& p = t->getPath();
        return p.substr(p.find_last_of('/') + 1, p.size() - p.find_last_of('/') - 5);
    }
    std::map<std::string, size_t> up_;
    std::string frame_;
};

class UploadAheadTest : public rendertest::AssetFixture {
protected:
    // A picture of w x h under Images/, made a texture by the cache.
    Texture* picture(const std::string& name, int w, int h) {
        rendertest::writePng(root_, "Images/" + name + ".png", rendertest::solidImage(w, h, Color4B(90, 60, 30, 255)));
        return pel::TextureCache::getInstance()->addImage(name + ".png");
    }
};

// The pictures: big 128x256 (128 KiB), mid 128x128 (64 KiB), small 64x64
// (16 KiB), all held as a built scene holds them; loose 128x64 held by the
// cache alone.
TEST_F(UploadAheadTest, EachFrameUploadsTheHeldPicturesWithinItsBudget) {
    struct Case {
        const char* what;
        size_t budget;
        bool dropBigAfterFirstFrame;  // its holder lets it go, the scene change drops it
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"64 KiB a frame: the largest first, in rows, one begun goes on first", 64 << 10, false,
         {"big:65536", "big:65536", "mid:65536", "small:16384", ""}},
        {"a frame's budget taken by several", 100 << 10, false,
         {"big:102400", "big:28672 mid:65536 small:8192", "small:8192", ""}},
        {"a budget under a row still sends a row", 100, false, {"big:512", "big:512"}},
        {"a budget above all of them", 1 << 20, false, {"big:131072 mid:65536 small:16384", ""}},
        {"a picture dropped while begun is not uploaded on", 64 << 10, true,
         {"big:65536", "mid:65536", "small:16384", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* cache = pel::TextureCache::getInstance();
        cache->removeAllTextures();
        RefPtr<Texture> big = picture("big", 128, 256), mid = picture("mid", 128, 128), small = picture("small", 64, 64);
        picture("loose", 128, 64);
        pel::AutoreleasePool::current().drain();
        RecordingCopies r;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            cache->uploadAhead(r, c.budget);
            EXPECT_EQ(r.takeFrame(), c.frames[f]) << "frame " << f + 1;
            if (f == 0 && c.dropBigAfterFirstFrame) {
                big = nullptr;
                cache->removeUnusedTextures();
            }
        }
    }
}

// A renderer that keeps no copies (the null renderer of logic runs and
// benches) is asked for nothing.
TEST_F(UploadAheadTest, ARendererWithoutCopiesUploadsNothing) {
    RefPtr<Texture> held = picture("held", 32, 32);
    pel::NullRenderer none;
    EXPECT_EQ(none.bytesToUpload(held), 0u);
    pel::TextureCache::getInstance()->uploadAhead(none);
    EXPECT_EQ(none.uploadPart(held, 1 << 20), 0u);
}

Quad box(float x, float y, float w, float h) { return Quad{{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}; }

// Rows of colours from the top (red, green, blue, ...), and a clear pixel
// in the bottom row, which only a band at the end uploads.
Image* bandedPicture(int w, int h) {
    Image* img = Image::create(w, h);
    const Color4B rows[] = {Color4B(220, 30, 30, 255), Color4B(30, 220, 30, 255), Color4B(30, 30, 220, 255),
                            Color4B(220, 220, 30, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->setPixel(x, y, rows[(y * 4) / h]);
    img->setPixel(w - 1, h - 1, Color4B(0, 0, 0, 0));
    return img;
}

// The SDL renderer (its software one, switched to upload ahead as GL
// renderers do) uploads in even bands of whole rows, and a picture drawn
// with only some of its bands up is drawn whole: its draw uploads the rest,
// and its clear pixel, uploaded last, is blended as clear.
TEST_F(UploadAheadTest, SdlRendererUploadsInBandsAndDrawsOnlyWholePictures) {
    struct Case {
        const char* what;
        size_t perCall;                // bytes asked for a call
        std::vector<size_t> calls;     // bytes each call uploads
    };
    // 8x10 pixels: 32-byte rows, 320 bytes.
    const Case cases[] = {
        {"none ahead: the draw uploads it all", 0, {}},
        {"one band of 3 rows of 4 (no band of one row at the end)", 100, {96}},
        {"two bands of 5 rows", 160, {160, 160}},
        {"all in one", 1 << 20, {320}},
        {"a row a call", 1, {32, 32, 32}},
    };
    auto view = pel::OffscreenView::create(20, 20);
    ASSERT_TRUE(view);
    auto* r = static_cast<pel::SdlRenderer*>(view->getRenderer());
    RefPtr<Texture> plain = Texture::createWithImage(bandedPicture(8, 10));
    EXPECT_EQ(r->bytesToUpload(plain), 0u) << "the software renderer uploads ahead only once asked";
    r->setUploadsAhead(true);
    const Color4B grey(128, 128, 128, 255);
    auto drawn = [&](Texture* t) {
        r->beginFrame(grey);
        r->drawTexture(t, Rect(0, 0, 8, 10), box(0, 0, 8, 10), Color4B(255, 255, 255, 255), pel::BlendMode::Alpha);
        r->endFrame();
        return RefPtr<Image>(view->captureFrame());
    };
    RefPtr<Image> whole = drawn(plain);
    EXPECT_EQ(r->bytesToUpload(plain), 0u);
    ASSERT_TRUE(rendertest::near(whole->getPixel(7, 19), grey, 0)) << "the clear pixel blended";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Texture> t = Texture::createWithImage(bandedPicture(8, 10));
        EXPECT_EQ(r->bytesToUpload(t), 320u);
        size_t left = 320;
        for (size_t sent : c.calls) {
            EXPECT_EQ(r->uploadPart(t, c.perCall), sent);
            left -= sent;
            EXPECT_EQ(r->bytesToUpload(t), left);
        }
        RefPtr<Image> shot = drawn(t);
        EXPECT_EQ(r->bytesToUpload(t), 0u);
        for (int y = 10; y < 20; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_TRUE(rendertest::near(shot->getPixel(x, y), whole->getPixel(x, y), 0)) << x << "," << y;
    }
}

}  // namespace
