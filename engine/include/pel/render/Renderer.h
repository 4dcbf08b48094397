// What a node needs to put itself on screen. Backends (SDL window, software
// surface for headless screenshots) implement it; the scene graph only talks
// to this interface. Coordinates are world points, origin bottom-left, y up;
// the backend maps them to pixels of its frame.
#pragma once

#include <cstddef>

#include "pel/base/Geometry.h"

namespace pel {

class Image;
class Texture;

enum class BlendMode { Alpha, Additive };

// A quad in world points: corners in the order bottom-left, bottom-right,
// top-left, top-right.
struct Quad {
    Vec2 bl, br, tl, tr;
};

// A corner of a textured triangle: world point and texture pixel (origin
// top-left of the image).
struct TexVertex {
    Vec2 pos;
    Vec2 uv;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame size in pixels (equal to the window size in points).
    virtual Size frameSize() const = 0;

    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;

    // Texture region `src` (pixels, origin top-left of the image) mapped onto
    // `quad`, multiplied by `color` (tint and opacity).
    virtual void drawTexture(Texture* texture, const Rect& src, const Quad& quad,
                             const Color4B& color, BlendMode blend) = 0;
    virtual void drawSolid(const Quad& quad, const Color4B& color) = 0;
    // Independent triangles (count a multiple of 3), for shapes a quad can't
    // make (radial progress). Backends without it draw nothing.
    virtual void drawTriangles(Texture* texture, const TexVertex* vertices, int count,
                               const Color4B& color, BlendMode blend) {
        (void)texture; (void)vertices; (void)count; (void)color; (void)blend;
    }

    // Axis-aligned clip in world points; nested clips intersect.
    virtual void pushClip(const Rect& world) = 0;
    virtual void popClip() = 0;

    // Uploads ahead of a texture's first draw, for renderers that keep a copy
    // of each texture (the texture cache spreads them over the frames before
    // a scene shows): the bytes of the texture still to upload before it can
    // be drawn without an upload (0 when none are, or the renderer keeps no
    // copies or uploads nothing ahead).
    virtual size_t bytesToUpload(const Texture* texture) const {
        (void)texture;
        return 0;
    }
    // Uploads about `bytes` more of them (whole rows, at least one); returns
    // the bytes uploaded (0 when it uploaded nothing). A texture uploaded in
    // part is never drawn so: its next draw uploads the rest first.
    virtual size_t uploadPart(Texture* texture, size_t bytes) {
        (void)texture;
        (void)bytes;
        return 0;
    }
    // Number of draw submissions since beginFrame (for tests and benches).
    virtual int drawCalls() const = 0;

    // The pixels drawn so far in this frame (autoreleased), or null when the
    // backend cannot read them back.
    virtual Image* readPixels() { return nullptr; }

    // Whether this renderer makes ready ahead what the draws of a scene not
    // shown yet will need (a fade shows it the scene coming in while the
    // one going out still fills the frame).
    virtual bool prepares() const { return false; }
    // Draws between beginPrepare() and endPrepare() put nothing on the
    // frame: the renderer makes ready a share of what they need (pictures
    // uploaded, copies at the sizes drawn), what is left spread over the
    // `callsLeft` calls there is still time for (this one among them).
    // endPrepare() is true once those draws found everything ready.
    virtual void beginPrepare(int callsLeft) { (void)callsLeft; }
    virtual bool endPrepare() { return true; }
    // Between the two (nodes that do more than draw in their visit do
    // nothing then).
    virtual bool preparing() const { return false; }
};

}  // namespace pel
