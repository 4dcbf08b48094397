// A tailoring step scene under test: a fresh game run (tests/game's fixture,
// so a suite using this adds tests/game to its include path), the director
// set up as a real start (content scale 1024 / frame height; the Java
// methods the game asks for are counted by javaLookups()), and the scene of
// layer class L started by start().
//
// Play-through tests override drawingView() to draw for real; shoot() then
// draws one frame through it and saves it, the frames between shots going
// to a view without a renderer (software drawing of a phone frame is slow).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "SceneQueries.h"
#include "SceneSteps.h"
#include "pel/media/AudioEngine.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Scene.h"

namespace testsupport {

// The two frames every play-through is drawn on: the design's tablet and a
// phone narrower than 3:4 (which crops the background's sides).
inline ::testing::internal::ValueArray<pel::Size, pel::Size, pel::Size> playThroughFrames() {
    return ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280), pel::Size(1080, 2340));
}
// "768x1024" for a frame parameter.
inline std::string frameName(const ::testing::TestParamInfo<pel::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

template <class L>
class StepSceneTest : public gametest::GameTest {
protected:
    // A portrait phone by default: the background is then wider than the
    // window, so the layer, the background and their children all have
    // different origins.
    pel::Size frameSize() const override { return pel::Size(720, 1280); }
    // Overridden by play-throughs: the folder shots go to ("" = no drawing).
    virtual std::string shotDir() const { return ""; }

    void SetUp() override {
        GameTest::SetUp();
        if (!shotDir().empty()) {
            view_ = pel::OffscreenView::create(static_cast<int>(frameSize().width),
                                               static_cast<int>(frameSize().height));
            ASSERT_TRUE(view_);
            harness_.reset();
            harness_ = std::make_unique<pel::testkit::Harness>(frameSize(), view_.get());
            quiet_.setFrameSize(frameSize());
            h().director()->setOpenGLView(&quiet_);
        }
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
        prepare();
    }
    void TearDown() override {
        pel::AudioEngine::getInstance()->stopAllEffects();
        GameTest::TearDown();
        view_.reset();
    }

    // What the earlier steps left in the game manager; called before start().
    virtual void prepare() {}

    // Runs a new scene of the step and lets it enter.
    L* start() {
        h().director()->runWithScene(L::scene());
        h().step();
        scene_ = h().scene();
        return layer();
    }
    // The step's layer while its scene runs, else null.
    L* layer() const {
        return scene_ && !scene_->getChildren().empty() ? dynamic_cast<L*>(scene_->getChildren().front().get())
                                                        : nullptr;
    }

    // Moves the held touch from `from` to `to` in `steps` small moves, a
    // frame each, as a finger does.
    void slide(pel::Vec2 from, pel::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            h().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            h().step();
        }
    }
    // A finger drag in many small moves: down, slide, up.
    void fingerDrag(pel::Vec2 from, pel::Vec2 to, int steps = 20) {
        h().touchDown(from);
        h().step();
        slide(from, to, steps);
        h().touchUp(to);
        h().step();
    }

    // Draws the next frame and saves it as <shotDir>/<name>_<W>x<H>.png.
    void shoot(const std::string& name) {
        ASSERT_TRUE(view_) << "shoot() needs a shotDir()";
        h().director()->setOpenGLView(view_.get());
        h().step();
        h().director()->setOpenGLView(&quiet_);
        std::filesystem::create_directories(shotDir());
        const std::string path = shotDir() + "/" + name + "_" + std::to_string(static_cast<int>(frameSize().width)) +
                                 "x" + std::to_string(static_cast<int>(frameSize().height)) + ".png";
        EXPECT_TRUE(view_->saveFramePNG(path)) << path;
    }

    pel::Scene* scene_ = nullptr;
    std::unique_ptr<pel::OffscreenView> view_;
    pel::testkit::NullView quiet_{pel::Size(720, 1280)};
};

}  // namespace testsupport
