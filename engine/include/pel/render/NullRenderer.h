// A renderer that draws nothing: frames without a screen (plain logic runs,
// benchmarks of the scene walk) and a base for test renderers that record
// only what they care about.
#pragma once

#include "pel/render/Renderer.h"

namespace pel {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size frame = Size()) : frame_(frame) {}
    Size frameSize() const override { return frame_; }
    void beginFrame(const Color4B&) override {}
    void endFrame() override {}
    void drawTexture(Texture*, const Rect&, const Quad&, const Color4B&, BlendMode) override {}
    void drawSolid(const Quad&, const Color4B&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    int drawCalls() const override { return 0; }

private:
    Size frame_;
};

}  // namespace pel
