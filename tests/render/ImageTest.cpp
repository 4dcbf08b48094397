// Picture decoding by content, and PNG saving without alpha.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderTestSupport.h"
#include "pel/base/Log.h"
#include "pel/base/RefPtr.h"
#include "pel/media/Image.h"
#include "pel/media/ImageCodec.h"
#include "pel/platform/Backends.h"

using pel::Color4B;
using pel::Image;
using pel::ImageFormat;

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A 2x2 uncompressed RGB baseline TIFF (little endian), written by hand.
std::vector<uint8_t> tinyTiff() {
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto u16 = [&](unsigned v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
    const unsigned entries = 9;
    const unsigned ifdEnd = 8 + 2 + entries * 12 + 4;
    const unsigned bitsAt = ifdEnd, pixelsAt = ifdEnd + 6;
    u16(entries);
    auto entry = [&](unsigned tag, unsigned type, unsigned count, unsigned value) {
        u16(tag); u16(type); u32(count);
        if (type == 3 && count == 1) { u16(value); u16(0); } else u32(value);
    };
    entry(256, 3, 1, 2);         // width
    entry(257, 3, 1, 2);         // height
    entry(258, 3, 3, bitsAt);    // bits per sample 8,8,8
    entry(259, 3, 1, 1);         // no compression
    entry(262, 3, 1, 2);         // RGB
    entry(273, 4, 1, pixelsAt);  // strip offset
    entry(277, 3, 1, 3);         // samples per pixel
    entry(278, 3, 1, 2);         // rows per strip
    entry(279, 4, 1, 12);        // strip bytes
    u32(0);                      // no next IFD
    u16(8); u16(8); u16(8);
    const uint8_t px[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    b.insert(b.end(), px, px + 12);
    return b;
}

class ImageTest : public rendertest::AssetFixture {};

}  // namespace

TEST(ImageFormatTest, RecognisedFromTheFirstBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageFormat expected;
    } cases[] = {
        {"png signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}, ImageFormat::PNG},
        {"png signature cut short", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, ImageFormat::Unknown},
        {"png with a wrong byte", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0B}, ImageFormat::Unknown},
        {"jpeg (JFIF)", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, ImageFormat::JPEG},
        {"jpeg (Exif)", {0xFF, 0xD8, 0xFF, 0xE1}, ImageFormat::JPEG},
        {"jpeg start only", {0xFF, 0xD8}, ImageFormat::Unknown},
        {"tiff little endian", {'I', 'I', 0x2A, 0x00, 8, 0, 0, 0}, ImageFormat::TIFF},
        {"tiff big endian", {'M', 'M', 0x00, 0x2A, 0, 0, 0, 8}, ImageFormat::TIFF},
        {"tiff with swapped magic", {'I', 'I', 0x00, 0x2A}, ImageFormat::Unknown},
        {"gif", {'G', 'I', 'F', '8', '9', 'a'}, ImageFormat::Unknown},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o'}, ImageFormat::Unknown},
        {"empty", {}, ImageFormat::Unknown},
    };
    for (auto& c : cases)
        EXPECT_EQ(Image::detectFormat(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
    EXPECT_EQ(Image::detectFormat(nullptr, 10), ImageFormat::Unknown);
}

TEST_F(ImageTest, DecodesPngJpegAndTiffFromMemory) {
    // PNG and JPEG bytes come from real encoders; TIFF is written by hand.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    std::string png = root_ + "a.png", jpg = root_ + "a.jpg";
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 95), 0);
    SDL_FreeSurface(s);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int w, h;
        Color4B firstPixel;
        int tolerance;
    } cases[] = {
        {"png", readFile(png), 8, 4, Color4B(200, 40, 40, 255), 0},
        {"jpeg", readFile(jpg), 8, 4, Color4B(200, 40, 40, 255), 8},
        {"tiff", tinyTiff(), 2, 2, Color4B(255, 0, 0, 255), 0},
    };
    for (auto& c : cases) {
        pel::RefPtr<Image> img = Image::createWithData(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(img) << c.what;
        EXPECT_EQ(img->getWidth(), c.w) << c.what;
        EXPECT_EQ(img->getHeight(), c.h) << c.what;
        EXPECT_COLOR_NEAR(img->getPixel(0, 0), c.firstPixel, c.tolerance) << c.what;
    }
    pel::RefPtr<Image> tiff = Image::createWithData(tinyTiff().data(), tinyTiff().size());
    ASSERT_TRUE(tiff);
    EXPECT_COLOR_NEAR(tiff->getPixel(1, 1), Color4B(255, 255, 255, 255), 0);
    EXPECT_COLOR_NEAR(tiff->getPixel(0, 1), Color4B(0, 0, 255, 255), 0);
}

TEST_F(ImageTest, BrokenDataFailsWithALogLine) {
    pel::RefPtr<Image> good = rendertest::solidImage(16, 16, Color4B(1, 2, 3, 255));
    ASSERT_TRUE(good->saveToPNG(root_ + "g.png"));
    std::vector<uint8_t> png = readFile(root_ + "g.png");
    std::vector<uint8_t> tiff = tinyTiff();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, "is not a PNG, JPEG or TIFF"},
        {"empty", {}, "is not a PNG, JPEG or TIFF"},
        {"png cut after the header", std::vector<uint8_t>(png.begin(), png.begin() + 20), "cannot decode"},
        {"png cut in its pixels", std::vector<uint8_t>(png.begin(), png.end() - 20), "cannot decode"},
        {"jpeg signature only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, "cannot decode"},
        {"tiff header only", std::vector<uint8_t>(tiff.begin(), tiff.begin() + 8), "cannot decode"},
    };
    for (auto& c : cases) {
        pel::logcapture::clear();
        EXPECT_EQ(Image::createWithData(c.bytes.data(), c.bytes.size()), nullptr) << c.what;
        EXPECT_TRUE(pel::logcapture::contains(c.logged)) << c.what;
    }
}

TEST_F(ImageTest, FilesAreFoundByTheLookupRule) {
    rendertest::writePng(root_, "Images/Scene/pic.png", rendertest::solidImage(3, 5, Color4B(9, 9, 9, 255)));
    rendertest::writePng(root_, "Other/pic.png", rendertest::solidImage(7, 2, Color4B(9, 9, 9, 255)));
    pel::RefPtr<Image> a = Image::createWithFile("Scene/pic.png");
    pel::RefPtr<Image> b = Image::createWithFile("Images/Scene/pic.png");
    pel::RefPtr<Image> c = Image::createWithFile("Other/pic.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getWidth(), 3);
    EXPECT_EQ(b->getWidth(), 3);
    EXPECT_EQ(c->getWidth(), 7);
    EXPECT_EQ(Image::createWithFile("Scene/missing.png"), nullptr);
}

TEST_F(ImageTest, SavedPngHasNoAlphaAndKeepsTheColours) {
    pel::RefPtr<Image> img = Image::create(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) img->setPixel(x, y, Color4B(uint8_t(x * 60), uint8_t(y * 100), 77, uint8_t(x * 80)));
    std::string path = root_ + "out.png";
    ASSERT_TRUE(img->saveToPNG(path));
    std::vector<uint8_t> bytes = readFile(path);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2) << "PNG colour type should be 2 (RGB, no alpha)";
    pel::RefPtr<Image> back = Image::createWithData(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->getWidth(), 4);
    ASSERT_EQ(back->getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_COLOR_NEAR(back->getPixel(x, y), Color4B(uint8_t(x * 60), uint8_t(y * 100), 77, 255), 0)
                << x << "," << y;
    pel::RefPtr<Image> empty = Image::create(0, 0);
    EXPECT_FALSE(empty->saveToPNG(root_ + "empty.png"));
    EXPECT_FALSE(img->saveToPNG(root_ + "no/such/dir/x.png"));
}

// Every kind of PNG decodes to the pixels SDL_image gives it, converted to
// RGBA: the 8-bit RGB and RGBA ones the decoder reads with libpng itself, the
// others (here a palette) that it leaves to SDL_image. Noise, so that every
// channel of every pixel counts.
TEST_F(ImageTest, PngsDecodeToThePixelsSdlImageGivesThem) {
    struct Case {
        const char* what;
        Uint32 format;
        uint8_t pngColourType;
    } cases[] = {
        {"rgb", SDL_PIXELFORMAT_RGB24, 2},
        {"rgba", SDL_PIXELFORMAT_RGBA32, 6},
        {"palette", SDL_PIXELFORMAT_INDEX8, 3},
    };
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, uint8_t(seed >> 16); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = 37, h = 23;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(c.format), c.format);
        ASSERT_NE(s, nullptr);
        if (s->format->palette)
            for (int i = 0; i < s->format->palette->ncolors; ++i)
                s->format->palette->colors[i] = SDL_Color{next(), next(), next(), 255};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * s->format->BytesPerPixel; ++x) static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = next();
        const std::string path = root_ + c.what + ".png";
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        const std::vector<uint8_t> bytes = readFile(path);
        ASSERT_GT(bytes.size(), 26u);
        ASSERT_EQ(bytes[25], c.pngColourType);

        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(want, nullptr);
        int gw = 0, gh = 0;
        std::vector<uint8_t> got;
        pel::ImageCodec::Step failed;
        std::string error;
        ASSERT_TRUE(pel::backends::images()->decode(bytes.data(), bytes.size(), ImageFormat::PNG, pel::PictureLimits{}, gw,
                                                   gh, got, failed, error))
            << error;
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
        ASSERT_EQ(got.size(), size_t(w) * size_t(h) * 4);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            differing += std::memcmp(got.data() + size_t(y) * size_t(w) * 4,
                                     static_cast<const uint8_t*>(want->pixels) + y * want->pitch, size_t(w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ";
        SDL_FreeSurface(want);
    }
}

// Pictures over the bounds are refused from their headers, before anything
// is decoded: through Image (with its log line) and through the platform's
// decoder itself, which then has taken no pixel memory. The pictures are
// real ones (8x4 and 2x2) under tight limits, and the same with their
// headers changed to claim 30000x30000.
TEST_F(ImageTest, PicturesOverTheBoundsAreRefusedFromTheirHeaders) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    const std::string pngPath = root_ + "b.png", jpgPath = root_ + "b.jpg";
    ASSERT_EQ(IMG_SavePNG(s, pngPath.c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, jpgPath.c_str(), 95), 0);
    SDL_FreeSurface(s);
    const std::vector<uint8_t> png = readFile(pngPath), jpg = readFile(jpgPath), tiff = tinyTiff();

    // The same pictures claiming 30000x30000 (PNG: IHDR; JPEG: the frame
    // header; TIFF: the first directory's width and height).
    auto bomb = [](std::vector<uint8_t> b, ImageFormat f) {
        if (f == ImageFormat::PNG) {
            for (size_t at : {size_t(16), size_t(20)}) b[at] = 0, b[at + 1] = 0, b[at + 2] = 0x75, b[at + 3] = 0x30;
        } else if (f == ImageFormat::JPEG) {
            for (size_t i = 2; i + 8 < b.size(); ++i)
                if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                    b[i + 5] = 0x75, b[i + 6] = 0x30, b[i + 7] = 0x75, b[i + 8] = 0x30;
                    break;
                }
        } else {
            b[18] = 0x30, b[19] = 0x75, b[30] = 0x30, b[31] = 0x75;  // the first two entries' values
        }
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageFormat format;
        int w, h;
    } cases[] = {
        {"png", png, ImageFormat::PNG, 8, 4},
        {"jpeg", jpg, ImageFormat::JPEG, 8, 4},
        {"tiff", tiff, ImageFormat::TIFF, 2, 2},
        {"png bomb", bomb(png, ImageFormat::PNG), ImageFormat::PNG, 30000, 30000},
        {"jpeg bomb", bomb(jpg, ImageFormat::JPEG), ImageFormat::JPEG, 30000, 30000},
        {"tiff bomb", bomb(tiff, ImageFormat::TIFF), ImageFormat::TIFF, 30000, 30000},
    };
    pel::ImageCodec* codec = pel::backends::images();
    ASSERT_TRUE(codec);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        int w = 0, h = 0;
        ASSERT_TRUE(Image::readSize(c.bytes.data(), c.bytes.size(), c.format, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        const bool real = c.w < 100;
        // The bombs under the default bounds; the real pictures under limits
        // one pixel narrower than they are.
        const pel::PictureLimits limits =
            real ? pel::PictureLimits{c.w - 1, uint64_t(c.w) * uint64_t(c.h)} : pel::PictureLimits{};
        {
            pel::logcapture::clear();
            EXPECT_EQ(Image::createWithData(c.bytes.data(), c.bytes.size(), limits), nullptr);
            EXPECT_TRUE(pel::logcapture::contains("refused before decoding: " + std::to_string(c.w) + "x" +
                                                  std::to_string(c.h) + " pixels, over the bound"));
            std::vector<uint8_t> rgba;
            pel::ImageCodec::Step failed = pel::ImageCodec::Step::Read;
            std::string error;
            int dw = -1, dh = -1;
            EXPECT_FALSE(codec->decode(c.bytes.data(), c.bytes.size(), c.format, limits, dw, dh, rgba, failed, error));
            EXPECT_EQ(failed, pel::ImageCodec::Step::Bound) << error;
            EXPECT_EQ(rgba.capacity(), 0u) << "pixel memory taken for a refused picture";
        }
        if (real) {
            EXPECT_TRUE(pel::RefPtr<Image>(Image::createWithData(c.bytes.data(), c.bytes.size())));
        }
    }
}
