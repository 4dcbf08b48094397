// The loading scene, both promotion scenes and the main menu with the icons
// banner, drawn for real at the two reference frames and the tall phones:
// shots/<frame>/*.png.
// Each picture must show its content: the icons banner's strip is black
// with bright icons in it, and the scenes are not a single colour.
#include <filesystem>

#include "CrossPromoFixture.h"
#include "FreeGamePromoScene.h"
#include "HouseIconsBannerLayer.h"
#include "LoadingScene.h"
#include "MainMenuScene.h"
#include "PlayGameScene.h"
#include "pel/media/Image.h"
#include "pel/sdl/SdlViews.h"

using namespace crosspromotest;

namespace {

struct Frame {
    int w, h;
};

class CrossPromoShots : public CrossPromoTest, public ::testing::WithParamInterface<Frame> {
protected:
    pel::Size frameSize() const override { return pel::Size(float(GetParam().w), float(GetParam().h)); }
    void SetUp() override {
        CrossPromoTest::SetUp();
        view_ = pel::OffscreenView::create(GetParam().w, GetParam().h);
        ASSERT_TRUE(view_);
        harness_.reset();
        harness_ = std::make_unique<pel::testkit::Harness>(frameSize(), view_.get());
        pel::Director::getInstance()->setContentScaleFactor(
            GameManager::contentScaleFor(pel::Size(float(GetParam().w), float(GetParam().h))));
        dir_ = std::string(PEL_CROSSPROMO_SHOTS) + "/" + std::to_string(GetParam().w) + "x" +
               std::to_string(GetParam().h);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        harness_.reset();
        view_.reset();
        CrossPromoTest::TearDown();
    }
    void show(pel::Layer* layer) {
        pel::Scene* s = pel::Scene::create();
        s->addChild(layer);
        h().director()->replaceScene(s);
        h().step();
    }
    // Saves the frame; answers how many distinct colours a sparse grid sees.
    size_t shot(const std::string& name) {
        pel::Image* frame = view_->captureFrame();
        if (!frame) return 0;
        frame->saveToPNG(dir_ + "/" + name + ".png");
        std::set<uint32_t> colours;
        for (int y = 0; y < frame->getHeight(); y += 16)
            for (int x = 0; x < frame->getWidth(); x += 16) {
                pel::Color4B c = frame->getPixel(x, y);
                colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
            }
        last_ = frame;
        return colours.size();
    }
    std::unique_ptr<pel::OffscreenView> view_;
    std::string dir_;
    pel::RefPtr<pel::Image> last_;
};

}  // namespace

TEST_P(CrossPromoShots, LoadingPromotionScenesAndTheMainMenuBanner) {
    show(LoadingScene::create(MainMenuScene::create()));
    h().stepSeconds(0.5f);
    EXPECT_GT(shot("loading"), 20u);

    show(FreeGamePromoScene::create(MainMenuScene::create()));
    EXPECT_GT(shot("free-game-promo"), 20u);

    show(PlayGameScene::create(MainMenuScene::create(), CrossPromoX::sharedCrossPromoX()->getGameItemsFromLocal()));
    EXPECT_GT(shot("play-game"), 20u);

    MainMenuScene* menu = MainMenuScene::create();
    show(menu);
    HouseIconsBannerLayer* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner();
    menu->addChild(banner, 50);
    h().stepSeconds(1.5f);
    EXPECT_GT(shot("main-menu-banner"), 20u);
    // The strip at the top: black at its right end, icons in its middle.
    ASSERT_TRUE(last_);
    const int stripY = int(0.05f * GetParam().h);
    pel::Color4B edge = last_->getPixel(GetParam().w - 3, stripY);
    EXPECT_LT(edge.r + edge.g + edge.b, 30) << "black strip";
    int bright = 0;
    for (int x = int(0.1f * GetParam().w); x < int(0.9f * GetParam().w); x += 4) {
        pel::Color4B c = last_->getPixel(x, stripY);
        bright += (c.r + c.g + c.b) > 200;
    }
    EXPECT_GT(bright, 20) << "icons in the strip";
}

INSTANTIATE_TEST_SUITE_P(Frames, CrossPromoShots, ::testing::Values(Frame{768, 1024}, Frame{720, 1280}, Frame{1080, 2340}, Frame{1440, 3200}),
                         [](const ::testing::TestParamInfo<Frame>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });
