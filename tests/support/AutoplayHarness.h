// The autoplay player on the deterministic harness: its finger is the
// harness's touch, its frames the harness's, and the game is launched the way
// the renderer-initialisation entry launches it, on a view whose renderer is
// the null renderer: every frame walks the scene and submits its draws,
// nothing is rasterised.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "Autoplay.h"
#include "pel/base/Log.h"
#include "pel/platform/SharedView.h"
#include "pel/render/NullRenderer.h"
#include "pel/scene/Director.h"
#include "pel/testing/Harness.h"

namespace testsupport {

// A view that takes every draw and rasterises none.
class NullRendererView : public pel::View {
public:
    explicit NullRendererView(pel::Size frame) : frame_(frame), renderer_(frame) {}
    pel::Size getFrameSize() const override { return frame_; }
    pel::Renderer* getRenderer() override { return &renderer_; }

private:
    pel::Size frame_;
    pel::NullRenderer renderer_;
};

// Launches the game on the main menu through the application object.
class LaunchedGame {
public:
    explicit LaunchedGame(pel::Size frame) : view_(frame) {
        pel::setSharedView(&view_);
        pel::Director::getInstance()->setOpenGLView(nullptr);
        AppDelegate::rendererInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    }
    ~LaunchedGame() {
        AppDelegate::resetForTesting();
        pel::setSharedView(nullptr);
    }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

private:
    NullRendererView view_;
};

// The player's finger as harness touches; shots go to `shot` (may be empty).
inline autoplay::Io harnessIo(pel::testkit::Harness& h, std::function<void(const std::string&)> shot = nullptr) {
    return autoplay::Io{[&h](autoplay::Finger f, pel::Vec2 p) {
                            if (f == autoplay::Finger::Down) h.touchDown(p);
                            else if (f == autoplay::Finger::Move) h.touchMove(p);
                            else h.touchUp(p);
                        },
                        std::move(shot), [&h] { h.backKey(); }};
}

// The last `n` lines of the captured log, one per line (for failure messages).
inline std::string lastLogLines(size_t n) {
    const auto& lines = pel::logcapture::lines();
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// Frames until the player stops or `maxFrames` have run; the frames run.
inline long playUntilDone(pel::testkit::Harness& h, autoplay::Autoplay& player, long maxFrames) {
    long frames = 0;
    for (; frames < maxFrames; ++frames) {
        player.beforeFrame();
        h.step();
        if (!player.afterFrame()) return frames + 1;
    }
    return frames;
}

}  // namespace testsupport
