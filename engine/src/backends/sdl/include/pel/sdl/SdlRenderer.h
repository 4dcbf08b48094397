// pel::Renderer on top of an SDL_Renderer: the same code draws into a window
// (hardware renderer) and into a software surface (headless screenshots).
//
// Quads go through SDL_RenderGeometry with per-vertex colour, so any affine
// node transform is drawn exactly; consecutive draws of one texture and blend
// mode go to SDL as one call, in the order they were made; world points (y up) map 1:1 to pixels
// (y down). Textures are uploaded on first draw and kept in the texture's
// backend slot; a texture last drawn by another (or a destroyed) renderer is
// uploaded again.
#pragma once

#include <memory>
#include <vector>

#include "pel/render/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pel {

namespace sdl {
struct PixelRect;
}

class SdlRenderer : public Renderer {
public:
    // `renderer` is not owned; destroy this object before it.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdlRenderer() const;

    Size frameSize() const override;
    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawTexture(Texture* texture, const Rect& src, const Quad& quad, const Color4B& color,
                     BlendMode blend) override;
    void drawSolid(const Quad& quad, const Color4B& color) override;
    void drawTriangles(Texture* texture, const TexVertex* vertices, int count, const Color4B& color,
                       BlendMode blend) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    int drawCalls() const override { return drawCalls_; }
    // Uploads ahead of a picture's first draw, in bands of whole rows; the
    // picture is drawn only once all its rows are up (its first draw uploads
    // what is left). On GL renderers; on the software renderer (where an
    // upload converts the picture to the frame's format) only once set.
    size_t bytesToUpload(const Texture* texture) const override;
    size_t uploadPart(Texture* texture, size_t bytes) override;
    void setUploadsAhead(bool on);
    // Geometry calls handed to SDL since beginFrame: one per run of draws
    // that share a texture and blend mode.
    int submissions() const;
    // Fully opaque pictures drawn fully opaque skip blending; on SDL's
    // software renderer, tinted draws also use copies of the picture with
    // the tint baked in (made once a tint is drawn in two frames running, a
    // few per picture), and upright pictures use copies stretched to the
    // size they are drawn at, in the frame's pixel format (made once the
    // size is drawn in two frames running, a few per picture), so SDL
    // copies or blends them 1:1 with its same-format blitters. The pixels stay within 3/255 of drawing without these shortcuts,
    // which tests and benches switch off to compare.
    void setDrawShortcuts(bool on);
    // The surface a software renderer draws into (not owned; null to
    // forget it): turned pictures are then drawn into it directly, with
    // the pixels SDL's own triangles give.
    void setFrameSurface(SDL_Surface* frame);
    // Tinted copies and sized copies made so far.
    int tintedCopies() const;
    int sizedCopies() const;
    // The copies hold at most this many bytes together (64 MB unless set),
    // the ones drawn longest ago going first; copies drawn in this frame or
    // the one before stay, past it if need be. The bytes held now, and the
    // copies dropped so far to keep within it.
    void setCopyBudget(size_t bytes);
    size_t copyBytes() const;
    int copiesDropped() const;
    Image* readPixels() override;
    // The software renderer (with its shortcuts) prepares: it uploads the
    // pictures and makes the sized copies of the upright draws it is shown,
    // the same copies the draws would make: a call makes what the call
    // before left over the calls left (600,000 pixels' worth in the first,
    // between 200,000 and 1,500,000 after; one picture at least).
    bool prepares() const override;
    void beginPrepare(int callsLeft) override;
    bool endPrepare() override;
    bool preparing() const override { return preparing_; }

    struct Context;  // shared with texture backends; marks the renderer's lifetime

private:
    void applyClip();
    // Clears the frame if the frame's clear is still to be done.
    void clearNow();
    // The texture's uploaded copy for this renderer (uploads on first use).
    // Submits the gathered draws first unless they share it.
    // `color` becomes white (keeping its opacity) when a tinted copy is used.
    SDL_Texture* prepare(Texture* texture, BlendMode blend, Color4B& color);
    // Draws an upright quad from a sized copy (software renderer), when
    // there is one or one is made now; false leaves the draw to the others.
    bool drawSized(Texture* texture, const Rect& src, const Quad& q, const Color4B& color, BlendMode blend);
    // Draws an upright quad that the clip cuts straight into the frame, as
    // SDL's software renderer draws it (the part `part` of the picture at
    // x, y, w, h in frame pixels); false leaves it to SDL.
    bool drawCut(Texture* texture, const SDL_Rect& part, int x, int y, int w, int h, const Color4B& color,
                 BlendMode blend);
    // An upright quad's corners in frame pixels from the top (x0, y0 top-left,
    // x1, y1 bottom-right), the frame or the clip in force (`limit`), and the
    // area of the quad inside it.
    double uprightArea(const Quad& q, float& x0, float& y0, float& x1, float& y1, sdl::PixelRect& limit) const;
    // Whether an upright quad of the texture (GL renderers) is better drawn
    // only over the rectangles where the picture has visible pixels; they
    // are then the context's bandRects.
    bool bandsFor(Texture* texture, const Rect& src, const Quad& q);
    // Whether an upright quad of the texture (GL renderers) is better drawn
    // with the scissor set to `out`, the one rectangle of frame pixels its
    // visible texels can reach (empty: the draw changes no pixel).
    bool trimFor(Texture* texture, const Rect& src, const Quad& q, sdl::PixelRect& out) const;
    // Notes the frame pixels an upright quad of the texture leaves fully
    // opaque (GL renderers), which the draws kept before it need not shade.
    void noteOpaque(Texture* texture, const Rect& src, const Quad& q, const Color4B& color, BlendMode blend);
    // Draws a turned quad straight into the frame surface (software
    // renderer); false leaves the draw to SDL.
    bool drawTurned(Texture* texture, const Rect& src, const Quad& q, const Color4B& color, BlendMode blend);
    // Fills an upright solid quad straight into the frame surface (software
    // renderer); false leaves it to SDL.
    bool fillUpright(const Quad& q, const Color4B& color);
    // The clip in force on `frame` as x, y, w, h in its pixels (the whole
    // frame when none is set).
    void clipOn(const SDL_Surface* frame, int clip[4]) const;
    // The part of the picture and the frame rectangle (top-left x0, y0 and
    // w x h in pixels) SDL reads for an upright quad; false when it is not
    // one a sized copy can serve.
    bool uprightPart(Texture* texture, const Rect& src, const Quad& q, SDL_Rect& part, float& x0, float& y0, int& w,
                     int& h) const;
    // Whether an upright draw at x0, y0 of w x h lies inside the clip in
    // force (SDL stretches one the clip cuts otherwise).
    bool insideClip(float x0, float y0, int w, int h) const;
    // A draw shown while preparing.
    void prepareDraw(Texture* texture, const Rect& src, const Quad& q, const Color4B& color);
    std::shared_ptr<Context> ctx_;
    bool preparing_ = false;
    long preparedPixels_ = 0;  // made ready since beginPrepare()
    long prepareBudget_ = 0;  // to make ready in this call
    long neededPixels_ = 0;  // what the draws shown in this call need
    long leftPixels_ = -1;  // what the last call left (-1: none was made)
    bool prepareLeft_ = false;  // a draw found something it could not make ready yet
    int drawCalls_ = 0;
    std::vector<Rect> clips_;  // pixel rectangles, already intersected
    int frameH_ = 0;
};

}  // namespace pel
