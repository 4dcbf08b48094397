#include "RenderTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/scene/Director.h"
#include "pel/services/FileUtils.h"

namespace fs = std::filesystem;

namespace rendertest {

void writePng(const std::string& root, const std::string& rel, pel::Image* img) {
    fs::create_directories(fs::path(root + rel).parent_path());
    ASSERT_TRUE(img->saveToPNG(root + rel));
}

void writeText(const std::string& root, const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(root + rel).parent_path());
    std::ofstream(root + rel, std::ios::binary) << text;
}

pel::Image* solidImage(int w, int h, pel::Color4B c) {
    pel::Image* img = pel::Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->setPixel(x, y, c);
    return img;
}

std::string shotPath(const std::string& name) {
    fs::create_directories(PEL_RENDER_TEST_OUT);
    return std::string(PEL_RENDER_TEST_OUT) + "/" + name;
}

::testing::AssertionResult near(pel::Color4B a, pel::Color4B e, int tol) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    if (d(a.r, e.r) <= tol && d(a.g, e.g) <= tol && d(a.b, e.b) <= tol && d(a.a, e.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                         << "," << int(a.a) << ") expected (" << int(e.r) << ","
                                         << int(e.g) << "," << int(e.b) << "," << int(e.a) << ") ±" << tol;
}

void AssetFixture::SetUp() {
    pel::logcapture::setEcho(false);
    pel::logcapture::clear();
    pel::FileUtils::destroyInstance();
    pel::FileUtils* fu = pel::FileUtils::getInstance();
    fu->setAssetRoot(root_);
    fu->setResourceDirectory("Images");
    fu->setPopupNotify(false);
    pel::Director::reset();
    pel::Director::getInstance()->setContentScaleFactor(1);
    pel::TextureCache::getInstance()->removeAllTextures();
    // The bundled label font, when the font package is installed.
    const char* roboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf";
    if (fs::exists(roboto)) {
        fs::create_directories(root_ + "fonts");
        fs::copy_file(roboto, root_ + "fonts/Roboto-Bold.ttf");
    }
}

void AssetFixture::TearDown() {
    pel::Director::reset();
    pel::AutoreleasePool::current().drain();
    pel::TextureCache::getInstance()->removeAllTextures();
    pel::FileUtils::destroyInstance();
}

}  // namespace rendertest
