#include "pel/sdl/SdlRenderer.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <cstdlib>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <cmath>

#include "PictureCoverage.h"
#include "RowBands.h"
#include "SoftBlit.h"
#include "SoftFill.h"
#include "SoftTriangles.h"
#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"

namespace pel {

namespace {
struct SdlTextureBackend;
// Upright pictures drawn over at least this many frame pixels are drawn
// on a GL renderer only where they have visible pixels, when that spares
// at least a fifth of their area and a 64x64 block for each draw it
// takes: every rectangle is a draw of its own, so smaller pictures drawn
// often (a label and its shadows) would cost the driver more in draws
// than its rasteriser is spared. (The end scene's dress and pattern
// layers spare 15,000 and 7,000 pixels a draw.)
constexpr long kBandedDrawPixels = 512L * 512L;
constexpr float kBandedDrawShare = 0.8f;
constexpr double kSparedPixelsPerDraw = 64.0 * 64.0;
// Off for now: on Mesa's llvmpipe each rectangle's pass bins the whole quad
// again, and a scene's first frame at a phone's size lost more than the
// pixels spared (the iron's first frame at 1080x2340 presented in 21-26 ms
// banded against 13-14 ms plain, alternated runs).
constexpr bool kBandedDraws = false;
// A large upright picture is drawn on a GL renderer with the scissor set to
// the one rectangle of frame pixels its visible texels can reach, when that
// spares at least an eighth of its area (and a 64x64 block): its empty
// margins (a chalk line's quarter of the cloth, a figure's surroundings) are
// then neither shaded nor blended, at the cost of one scissor change, and
// the quad and its texture coordinates stay as they were. Smaller pictures,
// drawn in runs of one texture (labels, particles), keep their runs.
constexpr double kTrimDrawPixels = 128.0 * 128.0;
constexpr double kTrimSpareShare = 1.0 / 8.0;
constexpr double kTrimSparePixels = 64.0 * 64.0;
// Pictures of at least this many texels (not wholly opaque) are looked at
// for a band of opaque rows that can hide what a frame drew before them.
constexpr long kOpaqueRowsTexels = 256L * 256L;
// The most bytes the software renderer's tinted and sized copies hold
// together (a 1080x2340 frame is 10 MB); past it the copies drawn longest
// ago go, except those drawn in this frame or the one before.
constexpr size_t kCopyBudgetBytes = size_t(64) << 20;

// Pixels the software renderer keeps itself (stretches, sized copies), in
// the frame's format. Not SDL textures: SDL clears every texture it makes,
// so a 1755x2340 copy of a background faulted 16 MB of fresh pages in on
// the game thread (some 12 ms) before the stretch wrote every pixel again.
struct PixelBlock {
    uint32_t* px = nullptr;
    size_t capacity = 0;  // pixels
};
// Blocks of this many bytes or more are laid on 2 MB boundaries and asked
// to be backed by huge pages: their first writes fault a few pages in,
// not hundreds.
constexpr size_t kHugeBlockBytes = size_t(1) << 20;
constexpr size_t kHugePage = size_t(2) << 20;
// Blocks let go of are kept up to this many bytes for the next stretch or
// copy (a scene's background coming in takes the last one's, a picture
// scaled every frame takes its last frame's).
constexpr size_t kKeptBlockBytes = size_t(40) << 20;

PixelBlock newBlock(size_t pixels) {
    PixelBlock b;
    size_t bytes = pixels * 4;
    void* p = nullptr;
    if (bytes >= kHugeBlockBytes) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (posix_memalign(&p, kHugePage, bytes) != 0) p = nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (p) madvise(p, bytes, MADV_HUGEPAGE);
#endif
    } else {
        p = std::malloc(bytes);
    }
    if (!p) return b;
    b.px = static_cast<uint32_t*>(p);
    b.capacity = bytes / 4;
    return b;
}
}  // namespace

// Consecutive draws of one texture (or of none, for solids) with one blend
// mode are gathered here and handed to SDL as one geometry call. Anything
// that would change what a later draw lands on (another texture or blend
// mode, a clip, reading the frame, the end of the frame, a texture going
// away) submits the gathered draws first, so the draw order stays exact.
struct SdlRenderer::Context {
    SDL_Renderer* renderer = nullptr;
    bool alive = true;
    // SDL's software renderer tints pixel by pixel on the CPU: tinted draws
    // use copies with the tint baked in. On every renderer, fully opaque
    // pictures are drawn without blending.
    bool software = false;
    bool shortcuts = true;
    // Pictures are uploaded ahead of their first draw when asked (GL
    // renderers; the software renderer only when set).
    bool uploadsAhead = false;
    // The software renderer's frame, when it is known: turned pictures are
    // drawn straight into it (SDL's own triangles read and write every
    // pixel through its generic per-pixel path).
    SDL_Surface* frameSurface = nullptr;
    // The software renderer clears the frame with the first draw that does
    // not cover it with an opaque picture (every pixel of it is written
    // anyway): the colour, and whether the clear is still to be done.
    SDL_Color clearColor{0, 0, 0, 255};
    bool clearPending = false;
    unsigned long frame = 0;
    int tintedCopies = 0;
    int sizedCopies = 0;
    size_t copyBytes = 0;
    size_t copyBudget = kCopyBudgetBytes;
    int copiesDropped = 0;
    // Every texture backend of this renderer, with copies or without.
    std::vector<SdlTextureBackend*> backends;
    SDL_Texture* batchTex = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_INVALID;
    // The gathered corners are verts[0, used); the vector only grows, so the
    // storage of one frame is there for the next and corners are written
    // straight into it.
    std::vector<SDL_Vertex> verts;
    size_t used = 0;
    // While every gathered draw is a quad (almost always) no index is
    // written per draw: SDL gets the start of quadIndices, 0 1 2 1 3 2 for
    // each quad's corners (bottom-left, bottom-right, top-left, top-right),
    // made once. A batch with triangles in it writes its own into indices.
    bool quadsOnly = true;
    std::vector<int> quadIndices;
    std::vector<int> indices;
    int submissions = 0;
    // On a GL renderer a frame's gathered draws wait here, in order, until
    // the frame is done or something else is to reach the frame (a clear, a
    // read, a texture going away): a draw whose pixels later opaque draws
    // hide in part (a background under a shelf) is then scissored to what
    // is left to see, which a software rasteriser such as llvmpipe is spared
    // shading. Every pixel that is drawn is drawn as before.
    struct Pending {
        SDL_Texture* tex = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        size_t vert0 = 0, verts = 0, index0 = 0, indices = 0;
        bool clipped = false;
        SDL_Rect clip{};
        sdl::PixelRect bounds;  // the frame pixels its corners reach, inside its clip
        sdl::PixelRect opaque;  // pixels it leaves fully opaque (none: w 0)
    };
    bool deferring = false;
    std::vector<Pending> pending;
    std::vector<SDL_Vertex> pendingVerts;
    std::vector<int> pendingIndices;
    // The largest rectangle the gathered draws leave fully opaque.
    sdl::PixelRect batchOpaque;
    sdl::PixelRect frameRect;

    void noteOpaque(const sdl::PixelRect& r) {
        if (long(r.w) * r.h > long(batchOpaque.w) * batchOpaque.h) batchOpaque = r;
    }

    // The gathered draws, kept for the end of the frame.
    void defer(const int* idx, int count) {
        Pending p;
        p.tex = batchTex;
        p.blend = batchBlend;
        p.vert0 = pendingVerts.size();
        p.verts = used;
        pendingVerts.insert(pendingVerts.end(), verts.begin(), verts.begin() + long(used));
        p.index0 = pendingIndices.size();
        p.indices = size_t(count);
        pendingIndices.insert(pendingIndices.end(), idx, idx + count);
        p.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        if (p.clipped) SDL_RenderGetClipRect(renderer, &p.clip);
        float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
        for (size_t i = 1; i < used; ++i) {
            x0 = std::min(x0, verts[i].position.x);
            x1 = std::max(x1, verts[i].position.x);
            y0 = std::min(y0, verts[i].position.y);
            y1 = std::max(y1, verts[i].position.y);
        }
        sdl::PixelRect limit = frameRect;
        if (p.clipped) limit = sdl::intersect(limit, sdl::PixelRect{p.clip.x, p.clip.y, p.clip.w, p.clip.h});
        // A pixel of room either side of the corners.
        const int bx = int(std::floor(x0)) - 1, by = int(std::floor(y0)) - 1;
        p.bounds = sdl::intersect(limit, sdl::PixelRect{bx, by, int(std::ceil(x1)) + 1 - bx, int(std::ceil(y1)) + 1 - by});
        p.opaque = sdl::intersect(limit, batchOpaque);
        pending.push_back(p);
    }

    // Submits the frame's draws kept so far, each cut to what the opaque
    // draws after it leave to see.
    void submitPending() {
        if (pending.empty()) return;
        const size_t n = pending.size();
        std::vector<sdl::PixelRect> kept(n);
        std::vector<bool> cut(n, false);
        std::vector<sdl::PixelRect> covers;
        constexpr size_t kMostCovers = 8;
        for (size_t i = n; i-- > 0;) {
            const Pending& p = pending[i];
            sdl::PixelRect r = p.bounds;
            for (const sdl::PixelRect& c : covers) r = sdl::uncovered(r, c);
            kept[i] = r;
            cut[i] = r.x != p.bounds.x || r.y != p.bounds.y || r.w != p.bounds.w || r.h != p.bounds.h;
            if (p.opaque.w > 0 && p.opaque.h > 0) {
                if (covers.size() < kMostCovers) {
                    covers.push_back(p.opaque);
                } else {
                    auto least = std::min_element(covers.begin(), covers.end(), [](const sdl::PixelRect& a, const sdl::PixelRect& b) {
                        return long(a.w) * a.h < long(b.w) * b.h;
                    });
                    if (long(least->w) * least->h < long(p.opaque.w) * p.opaque.h) *least = p.opaque;
                }
            }
        }
        SDL_Rect saved{};
        const bool wasClipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        if (wasClipped) SDL_RenderGetClipRect(renderer, &saved);
        for (size_t i = 0; i < n; ++i) {
            const Pending& p = pending[i];
            // Wholly hidden: nothing of it is to be seen.
            if (kept[i].w <= 0 || kept[i].h <= 0) continue;
            if (cut[i]) {
                const SDL_Rect rect{kept[i].x, kept[i].y, kept[i].w, kept[i].h};
                SDL_RenderSetClipRect(renderer, &rect);
            } else {
                SDL_RenderSetClipRect(renderer, p.clipped ? &p.clip : nullptr);
            }
            if (p.tex) SDL_SetTextureBlendMode(p.tex, p.blend);
            else SDL_SetRenderDrawBlendMode(renderer, p.blend);
            SDL_RenderGeometry(renderer, p.tex, pendingVerts.data() + p.vert0, int(p.verts), pendingIndices.data() + p.index0,
                               int(p.indices));
        }
        SDL_RenderSetClipRect(renderer, wasClipped ? &saved : nullptr);
        pending.clear();
        pendingVerts.clear();
        pendingIndices.clear();
    }
    // The software renderer's stretches of parts drawn at a size they have
    // no copy for (textures in the frame's format), each kept into the next
    // frame: a part drawn at that size again then takes its stretch for its
    // sized copy instead of stretching anew. Past the copies' budget in one
    // frame, parts are stretched into `scratch` and not kept.
    struct Stretch {
        const SdlTextureBackend* owner = nullptr;
        SDL_Rect part{};
        int w = 0, h = 0;
        unsigned long frame = 0;
        PixelBlock block;
        size_t bytes = 0;
    };
    std::vector<Stretch> stretches;
    size_t stretchBytes = 0;
    std::unique_ptr<uint32_t[]> scratch;
    size_t scratchPixels = 0;
    // The threads a big stretch shares its rows with, started with the
    // first one and joined with the context.
    std::unique_ptr<sdl::RowBands> bands;

    // The threads to share a w x h stretch with: none for stretches too
    // small to pay for waking them (under a million pixels a stretch takes
    // well under a millisecond), or on a machine of one thread.
    sdl::RowBands* bandsFor(int w, int h) {
        constexpr size_t kBandedPixels = 1024 * 1024;
        if (size_t(w) * size_t(h) < kBandedPixels) return nullptr;
        if (!bands) bands = std::make_unique<sdl::RowBands>(sdl::RowBands::workersForMachine());
        return bands->bands() > 1 ? bands.get() : nullptr;
    }

    // The blocks let go of, kept for the next ones (oldest first).
    std::vector<PixelBlock> keptBlocks;
    size_t keptBlockBytes = 0;

    ~Context() {
        for (PixelBlock& b : keptBlocks) std::free(b.px);
    }

    // A block of at least `pixels`: the smallest kept one that holds them,
    // else a new one (no pixels on failure).
    PixelBlock takeBlock(size_t pixels) {
        size_t best = keptBlocks.size();
        for (size_t i = 0; i < keptBlocks.size(); ++i)
            if (keptBlocks[i].capacity >= pixels && (best == keptBlocks.size() || keptBlocks[i].capacity < keptBlocks[best].capacity))
                best = i;
        if (best == keptBlocks.size()) return newBlock(pixels);
        PixelBlock b = keptBlocks[best];
        keptBlocks.erase(keptBlocks.begin() + long(best));
        keptBlockBytes -= b.capacity * 4;
        return b;
    }

    // Lets go of `b`, kept for a later block while the kept ones stay
    // within kKeptBlockBytes (the oldest go first).
    void giveBlock(PixelBlock& b) {
        if (!b.px) return;
        keptBlocks.push_back(b);
        keptBlockBytes += b.capacity * 4;
        b = PixelBlock{};
        while (keptBlockBytes > kKeptBlockBytes && !keptBlocks.empty()) {
            keptBlockBytes -= keptBlocks.front().capacity * 4;
            std::free(keptBlocks.front().px);
            keptBlocks.erase(keptBlocks.begin());
        }
    }

    // Pixels for the stretch of the picture's own `part` to w x h in this
    // frame, kept for the next one (null past the budget), rows w * 4
    // bytes apart.
    uint32_t* keepStretch(const SdlTextureBackend* owner, const SDL_Rect& part, int w, int h) {
        const size_t bytes = size_t(w) * size_t(h) * 4;
        if (stretchBytes + bytes > copyBudget) return nullptr;
        PixelBlock block = takeBlock(size_t(w) * size_t(h));
        if (!block.px) return nullptr;
        stretches.push_back({owner, part, w, h, frame, block, bytes});
        stretchBytes += bytes;
        return block.px;
    }

    // Room for a w x h stretch that is not kept.
    uint32_t* scratchFor(int w, int h) {
        const size_t n = size_t(w) * size_t(h);
        if (scratchPixels < n) {
            scratch.reset(new uint32_t[n]);
            scratchPixels = n;
        }
        return scratch.get();
    }

    // The stretch of the picture's own `part` to w x h made in the frame
    // before this one, handed over (no pixels when there is none).
    PixelBlock takeStretch(const SdlTextureBackend* owner, const SDL_Rect& part, int w, int h) {
        for (size_t i = 0; i < stretches.size(); ++i) {
            const Stretch& st = stretches[i];
            if (st.owner == owner && st.frame + 1 == frame && st.w == w && st.h == h && st.part.x == part.x &&
                st.part.y == part.y && st.part.w == part.w && st.part.h == part.h) {
                PixelBlock block = st.block;
                stretchBytes -= st.bytes;
                stretches.erase(stretches.begin() + long(i));
                return block;
            }
        }
        return PixelBlock{};
    }

    // Lets go of the stretch kept in `px`.
    void forgetStretch(const uint32_t* px) {
        for (size_t i = 0; i < stretches.size(); ++i)
            if (stretches[i].block.px == px) {
                giveBlock(stretches[i].block);
                stretchBytes -= stretches[i].bytes;
                stretches.erase(stretches.begin() + long(i));
                return;
            }
    }

    // Lets go of the stretches older than the frame before this one, and
    // of every one of `owner` (or of all, with `all`).
    void dropStretches(const SdlTextureBackend* owner = nullptr, bool all = false) {
        for (size_t i = stretches.size(); i-- > 0;) {
            Stretch& st = stretches[i];
            if (all || st.owner == owner || st.frame + 1 < frame) {
                giveBlock(st.block);
                stretchBytes -= st.bytes;
                stretches.erase(stretches.begin() + long(i));
            }
        }
    }
    // The rectangles of a banded draw (kept for the next one).
    std::vector<sdl::PixelRect> bandRects;

    void flush() {
        if (used > 0) {
            const int* idx = indices.data();
            int count = int(indices.size());
            if (quadsOnly) {
                count = int(used / 4 * 6);
                idx = quadIndicesFor(used / 4);
            }
            if (deferring && alive) {
                defer(idx, count);
            } else {
                // Untextured geometry blends with the renderer's draw mode.
                if (alive && !batchTex) SDL_SetRenderDrawBlendMode(renderer, batchBlend);
                if (alive) SDL_RenderGeometry(renderer, batchTex, verts.data(), int(used), idx, count);
            }
            ++submissions;
        }
        batchOpaque = sdl::PixelRect{};
        used = 0;
        quadsOnly = true;
        indices.clear();
        batchTex = nullptr;
        batchBlend = SDL_BLENDMODE_INVALID;
    }

    // Makes the gathered draws those of `tex` with `mode`.
    void batchFor(SDL_Texture* tex, SDL_BlendMode mode) {
        if (used == 0 || batchTex != tex || batchBlend != mode) {
            flush();
            batchTex = tex;
            batchBlend = mode;
        }
    }

    const int* quadIndicesFor(size_t quads) {
        static const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
        for (size_t q = quadIndices.size() / 6; q < quads; ++q)
            for (int i : kQuadIndices) quadIndices.push_back(int(q * 4) + i);
        return quadIndices.data();
    }

    // Room for `n` more corners, which the caller fills.
    SDL_Vertex* reserveCorners(size_t n) {
        if (used + n > verts.size()) verts.resize(std::max(used + n, verts.size() * 2));
        SDL_Vertex* out = verts.data() + used;
        used += n;
        return out;
    }

    // Room for one quad's corners: bottom-left, bottom-right, top-left, top-right.
    SDL_Vertex* appendQuad() {
        if (!quadsOnly) {
            static const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
            for (int i : kQuadIndices) indices.push_back(int(used) + i);
        }
        return reserveCorners(4);
    }

    // Room for `n` corners of independent triangles.
    SDL_Vertex* appendTriangles(size_t n) {
        if (quadsOnly) {
            const int* q = quadIndicesFor(used / 4);
            indices.assign(q, q + used / 4 * 6);
            quadsOnly = false;
        }
        for (size_t i = 0; i < n; ++i) indices.push_back(int(used + i));
        return reserveCorners(n);
    }
};

namespace {

// One uploaded picture and the blend mode last set on it.
struct SdlCopy {
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
};

// A copy of the picture with a tint multiplied in (software renderer).
struct TintedCopy : SdlCopy {
    uint32_t rgb = 0;
    unsigned long lastFrame = 0;
    size_t bytes = 0;
};

// A part of the picture stretched to the size it is drawn at, with any tint
// multiplied in, in the frame's pixel format (software renderer): drawn 1:1,
// its rows are copied or blended straight into the frame (by SDL's
// same-format blitters from a texture made of it when the frame is not
// known), instead of stretching the part for every draw.
struct SizedCopy : SdlCopy {
    PixelBlock pixels;  // w x h, rows w * 4 bytes apart
    uint32_t rgb = 0;
    SDL_Rect src{};  // the part, in picture pixels, as SDL reads it
    int w = 0, h = 0;  // the size drawn, in frame pixels
    unsigned long lastFrame = 0;
    size_t bytes = 0;
    // Each row's part that is not fully transparent, for blits straight
    // into the frame.
    sdl::BlitRows rows;
    bool same(uint32_t k, const SDL_Rect& s, int cw, int ch) const {
        return rgb == k && src.x == s.x && src.y == s.y && src.w == s.w && src.h == s.h && w == cw && h == ch;
    }
};

// Tinted copies one picture keeps; the least recently drawn goes first.
constexpr size_t kTintedCopiesPerPicture = 4;
// Sized copies one picture keeps (a picture drawn at a few steady sizes);
// the least recently drawn goes first.
constexpr size_t kSizedCopiesPerPicture = 4;
// No sized copy larger than this many pixels (a frame of 1440x3200 fits).
constexpr long kMaxSizedCopyPixels = 2048L * 4096L;
constexpr uint32_t kNoTint = 0xffffffffu;
// The least area (pixels of its corners' bounding box) of a turned draw that
// looks for its picture's clear rectangle.
constexpr long kClearRectMinPixels = 256L * 256L;

inline uint32_t tintKey(const Color4B& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// The uploaded copy of a texture. SDL frees a renderer's textures with the
// renderer, so a backend whose renderer is gone only forgets its pointers.
struct SdlTextureBackend : Texture::Backend {
    std::shared_ptr<SdlRenderer::Context> ctx;
    SdlCopy plain;
    bool opaque = false;  // every pixel fully opaque (of the rows uploaded so far)
    // The picture's rows uploaded so far, from the top: all of them but
    // while an upload ahead of the first draw is spread over frames. A
    // picture is drawn only with all its rows (backendFor uploads the rest).
    int rows = 0;
    // The texels holding every visible one, and the longest run of rows
    // fully opaque from edge to edge (GL renderers; measured once all the
    // rows are up).
    sdl::TexelBox visible;
    sdl::TexelBox opaqueRows;
    // Where the picture is not fully transparent, measured with its first
    // large draw on a GL renderer.
    std::unique_ptr<sdl::PictureCoverage> coverage;
    std::vector<TintedCopy> tinted;
    // A tint is baked in once it is drawn in two frames running (an
    // animated tint changes every frame and keeps SDL's colour mod).
    struct Seen {
        uint32_t rgb = kNoTint;
        unsigned long frame = 0;
    };
    Seen seen[kTintedCopiesPerPicture];
    std::vector<SizedCopy> sized;
    // The picture's largest fully transparent rectangle, which turned draws
    // pass over (found with its first turned draw over kClearRectMinPixels).
    bool clearKnown = false;
    int clear[4] = {0, 0, 0, 0};
    // A size is copied once it is drawn in two frames running (a scale
    // animation changes it every frame and keeps SDL's stretching).
    SizedCopy sizedSeen[kSizedCopiesPerPicture];
    // A sized copy made a share of its rows at a time while the renderer
    // prepares (rows [0, pendingRows) are made), or none.
    std::unique_ptr<SizedCopy> pending;
    int pendingRows = 0;

    void destroy(SDL_Texture* tex) {
        if (ctx->batchTex == tex) ctx->flush();
        if (!ctx->pending.empty()) {
            // Kept draws may be of this texture.
            ctx->flush();
            ctx->submitPending();
        }
        SDL_DestroyTexture(tex);
    }
    ~SdlTextureBackend() override {
        if (!ctx) return;
        auto& all = ctx->backends;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        for (const TintedCopy& t : tinted) ctx->copyBytes -= t.bytes;
        for (const SizedCopy& c : sized) ctx->copyBytes -= c.bytes;
        ctx->dropStretches(this);
        if (pending) ctx->giveBlock(pending->pixels);
        if (!ctx->alive) {
            for (SizedCopy& c : sized) ctx->giveBlock(c.pixels);
            return;
        }
        for (TintedCopy& t : tinted) destroy(t.tex);
        for (SizedCopy& c : sized) {
            ctx->giveBlock(c.pixels);
            if (c.tex) destroy(c.tex);
        }
        if (plain.tex) destroy(plain.tex);
    }
};

// Makes room for `bytes` more of copies within the renderer's budget,
// dropping the copies drawn longest ago, and counts them in.
void makeRoomForCopy(SdlRenderer::Context& ctx, size_t bytes) {
    ctx.copyBytes += bytes;
    while (ctx.copyBytes > ctx.copyBudget) {
        SdlTextureBackend* owner = nullptr;
        bool isSized = false;
        size_t index = 0;
        unsigned long oldest = ctx.frame;
        for (SdlTextureBackend* be : ctx.backends) {
            for (size_t i = 0; i < be->sized.size(); ++i)
                if (be->sized[i].lastFrame < oldest) owner = be, isSized = true, index = i, oldest = be->sized[i].lastFrame;
            for (size_t i = 0; i < be->tinted.size(); ++i)
                if (be->tinted[i].lastFrame < oldest) owner = be, isSized = false, index = i, oldest = be->tinted[i].lastFrame;
        }
        if (!owner || oldest + 1 >= ctx.frame) return;  // all in use now
        if (isSized) {
            ctx.giveBlock(owner->sized[index].pixels);
            if (owner->sized[index].tex) owner->destroy(owner->sized[index].tex);
            ctx.copyBytes -= owner->sized[index].bytes;
            owner->sized.erase(owner->sized.begin() + long(index));
        } else {
            owner->destroy(owner->tinted[index].tex);
            ctx.copyBytes -= owner->tinted[index].bytes;
            owner->tinted.erase(owner->tinted.begin() + long(index));
        }
        ++ctx.copiesDropped;
    }
}

bool fullyOpaque(const Image* img) {
    const uint8_t* p = img->getData();
    for (size_t i = 3; i < img->getDataLength(); i += 4)
        if (p[i] != 255) return false;
    return true;
}

// The pixel format of the software renderer's frames (OffscreenView's
// surface; window surfaces are its opaque twin).
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;

// A texture of w x h holding `rgba` (RGBA8 rows without padding). On the
// software renderer it is kept in the frame's format, so that SDL copies,
// blends and maps its pixels with its same-format paths instead of
// converting every pixel of every draw.
SDL_Texture* uploadPixels(SDL_Renderer* r, bool software, const uint8_t* rgba, int w, int h) {
    frame_phases::Scope timed(frame_phases::Phase::Upload);
    frame_phases::countUpload(size_t(w) * size_t(h) * 4);
    SDL_Texture* tex = nullptr;
    if (!software) {
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, rgba, w * 4);
    } else {
        // Converted straight into the texture's own pixels.
        tex = SDL_CreateTexture(r, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!tex) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(tex);
            return nullptr;
        }
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, kFrameFormat, pixels, pitch);
        SDL_UnlockTexture(tex);
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// The picture with each colour channel multiplied by the tint, rounded down
// as SDL's colour mod does.
SDL_Texture* uploadTinted(SDL_Renderer* r, bool software, const Image* img, const Color4B& tint) {
    std::vector<uint8_t> px(img->getData(), img->getData() + img->getDataLength());
    const unsigned m[3] = {tint.r, tint.g, tint.b};
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 3; ++c) px[i + c] = uint8_t(px[i + c] * m[c] / 255);
    return uploadPixels(r, software, px.data(), img->getWidth(), img->getHeight());
}

// The copy of `texture` with `tint` baked in, when there is one or the tint
// is steady enough to make one.
SdlCopy* tintedCopy(SdlRenderer::Context& ctx, Texture* texture, SdlTextureBackend* be, const Color4B& tint) {
    const uint32_t key = tintKey(tint);
    const unsigned long frame = ctx.frame;
    for (TintedCopy& t : be->tinted) {
        if (t.rgb == key) {
            t.lastFrame = frame;
            return &t;
        }
    }
    SdlTextureBackend::Seen* slot = std::min_element(std::begin(be->seen), std::end(be->seen),
        [](const SdlTextureBackend::Seen& a, const SdlTextureBackend::Seen& b) { return a.frame < b.frame; });
    for (auto& seen : be->seen)
        if (seen.rgb == key) slot = &seen;
    const bool steady = slot->rgb == key && slot->frame + 1 >= frame;
    slot->rgb = key;
    slot->frame = frame;
    if (!steady) return nullptr;
    SDL_Texture* tex = uploadTinted(ctx.renderer, ctx.software, texture->getImage(), tint);
    if (!tex) return nullptr;
    if (be->tinted.size() >= kTintedCopiesPerPicture) {
        auto oldest = std::min_element(be->tinted.begin(), be->tinted.end(),
                                       [](const TintedCopy& a, const TintedCopy& b) { return a.lastFrame < b.lastFrame; });
        be->destroy(oldest->tex);
        ctx.copyBytes -= oldest->bytes;
        be->tinted.erase(oldest);
    }
    TintedCopy t;
    t.tex = tex;
    t.rgb = key;
    t.lastFrame = frame;
    t.bytes = size_t(texture->getImage()->getWidth()) * size_t(texture->getImage()->getHeight()) * 4;
    makeRoomForCopy(ctx, t.bytes);
    be->tinted.push_back(t);
    ++ctx.tintedCopies;
    return &be->tinted.back();
}

// `part` of `from` stretched over all of `to` (both in the frame's format)
// as SDL stretches it, by our own stretch where it gives SDL's pixels.
bool stretchLikeSdl(SdlRenderer::Context& ctx, SDL_Surface* from, const SDL_Rect& part, SDL_Surface* to) {
    if (!from || !to) return false;
    const int p[4] = {part.x, part.y, part.w, part.h};
    if (sdl::stretchPicture({static_cast<const uint32_t*>(from->pixels), from->pitch, from->w, from->h}, p,
                            static_cast<uint32_t*>(to->pixels), to->pitch, to->w, to->h, ctx.bandsFor(to->w, to->h)))
        return true;
    SDL_Rect src = part;
    return SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
}

// Tints `pixels` (w x h, rows `pitch` bytes apart) as SDL's colour mod does.
void tintPixels(void* pixels, int pitch, int w, int h, const Color4B& tint) {
    if ((tint.r & tint.g & tint.b) == 255) return;
    const uint32_t mr = tint.r, mg = tint.g, mb = tint.b;
    for (int y = 0; y < h; ++y) {
        uint32_t* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = px[x];
            px[x] = (p & 0xff000000u) | (((p >> 16) & 255) * mr / 255) << 16 | (((p >> 8) & 255) * mg / 255) << 8 |
                    ((p & 255) * mb / 255);
        }
    }
}

// `part` of the picture stretched to w x h as SDL's software renderer
// stretches it for a draw (bilinear, in the picture's format), with each
// colour channel multiplied by the tint as SDL's colour mod does after,
// in the frame's format.
PixelBlock uploadSized(SdlRenderer::Context& ctx, const Image* img, const SDL_Rect& part, int w, int h, const Color4B& tint) {
    frame_phases::Scope timed(frame_phases::Phase::Upload);
    frame_phases::countUpload(size_t(w) * size_t(h) * 4);
    // Stretched in the frame's own format (the stretch treats the four
    // channels alike) straight into the copy's pixels, so SDL copies and
    // blends its rows with its same-format blitters and no frame-sized
    // buffer is made or converted on the way.
    // Only the part is converted: the stretch reads no pixel outside it.
    const int iw = img->getWidth();
    std::vector<uint8_t> picture(size_t(part.w) * size_t(part.h) * 4);
    SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, img->getData() + (size_t(part.y) * size_t(iw) + size_t(part.x)) * 4,
                      iw * 4, kFrameFormat, picture.data(), part.w * 4);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), part.w, part.h, 32, part.w * 4, kFrameFormat);
    PixelBlock block = ctx.takeBlock(size_t(w) * size_t(h));
    bool made = false;
    if (from && block.px) {
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(block.px, w, h, 32, w * 4, kFrameFormat);
        SDL_Rect src{0, 0, part.w, part.h};
        made = stretchLikeSdl(ctx, from, src, to);
        if (made) tintPixels(block.px, w * 4, w, h, tint);
        if (to) SDL_FreeSurface(to);
    }
    if (from) SDL_FreeSurface(from);
    if (!made) ctx.giveBlock(block);
    return block;
}

SDL_Texture* upload(SDL_Renderer* r, bool software, Texture* t) {
    Image* img = t->getImage();
    if (!img || img->getWidth() <= 0 || img->getHeight() <= 0) return nullptr;
    SDL_Texture* tex = uploadPixels(r, software, img->getData(), img->getWidth(), img->getHeight());
    if (!tex) {
        log("SdlRenderer: cannot create a %dx%d texture for %s: %s", img->getWidth(),
            img->getHeight(), t->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    return tex;
}

// A texture of w x h for a picture whose rows are uploaded later, in parts
// (uploadRows), in the format uploadPixels gives.
SDL_Texture* blankTexture(SDL_Renderer* r, bool software, int w, int h) {
    SDL_Texture* tex = software ? SDL_CreateTexture(r, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, w, h)
                                : SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Rows [y0, y1) of the picture into its texture, as uploadPixels puts them;
// false when SDL refuses.
bool uploadRows(SDL_Texture* tex, bool software, const Image* img, int y0, int y1) {
    frame_phases::Scope timed(frame_phases::Phase::Upload);
    const int w = img->getWidth();
    frame_phases::countUpload(size_t(w) * size_t(y1 - y0) * 4);
    const uint8_t* from = img->getData() + size_t(y0) * size_t(w) * 4;
    const SDL_Rect rows{0, y0, w, y1 - y0};
    if (!software) return SDL_UpdateTexture(tex, &rows, from, w * 4) == 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &rows, &pixels, &pitch) != 0) return false;
    SDL_ConvertPixels(w, y1 - y0, SDL_PIXELFORMAT_RGBA32, from, w * 4, kFrameFormat, pixels, pitch);
    SDL_UnlockTexture(tex);
    return true;
}

// Whether rows [y0, y1) of the picture are fully opaque.
bool rowsOpaque(const Image* img, int y0, int y1) {
    const size_t rowBytes = size_t(img->getWidth()) * 4;
    const uint8_t* p = img->getData();
    for (size_t i = size_t(y0) * rowBytes + 3, end = size_t(y1) * rowBytes; i < end; i += 4)
        if (p[i] != 255) return false;
    return true;
}

inline SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// GL drivers (Mesa's among them) allocate their vertex and binning buffers
// anew for every draw and free them after the frame. glibc gives the top of
// the heap back to the system once more than a few hundred kilobytes lie
// free there, so each frame faulted the same megabytes in again (about 650
// page faults and over a millisecond a frame at 5,000 sprites). Keeping up
// to this much free memory at the top of the heap lets the next frame reuse
// it; large single blocks (pictures) still go straight back.
// Not for the software renderer: setting the threshold also fixes glibc's
// mmap threshold at its 128 KB start, and SDL's software drawing allocates
// frame-sized scratch blocks that would then be mapped and faulted in anew
// for every draw (the headless princess selection took 5 ms a frame, not 3).
constexpr int kKeptFreeHeapBytes = 32 << 20;

void keepFreedHeapForFrames() {
#if defined(__GLIBC__)
    static const bool once = mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes) == 1;
    (void)once;
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : ctx_(std::make_shared<Context>()) {
    ctx_->renderer = renderer;
    SDL_RendererInfo info;
    ctx_->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    ctx_->uploadsAhead = !ctx_->software;
    if (!ctx_->software) keepFreedHeapForFrames();
    ctx_->deferring = !ctx_->software;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::setDrawShortcuts(bool on) {
    clearNow();
    ctx_->flush();
    ctx_->submitPending();
    ctx_->shortcuts = on;
    ctx_->deferring = !ctx_->software && on;
}

void SdlRenderer::setFrameSurface(SDL_Surface* frame) {
    ctx_->flush();
    const bool usable = frame && ctx_->software && frame->format->format == kFrameFormat && !SDL_MUSTLOCK(frame);
    ctx_->frameSurface = usable ? frame : nullptr;
}

int SdlRenderer::tintedCopies() const { return ctx_->tintedCopies; }

int SdlRenderer::sizedCopies() const { return ctx_->sizedCopies; }

void SdlRenderer::setCopyBudget(size_t bytes) { ctx_->copyBudget = bytes; }

size_t SdlRenderer::copyBytes() const { return ctx_->copyBytes; }

int SdlRenderer::copiesDropped() const { return ctx_->copiesDropped; }

SdlRenderer::~SdlRenderer() {
    ctx_->dropStretches(nullptr, true);
    ctx_->pending.clear();
    ctx_->used = 0;
    ctx_->indices.clear();
    ctx_->alive = false;
}

SDL_Renderer* SdlRenderer::sdlRenderer() const { return ctx_->renderer; }

Size SdlRenderer::frameSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ctx_->renderer, &w, &h);
    return Size(float(w), float(h));
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    ctx_->flush();
    ctx_->submitPending();
    ++ctx_->frame;
    ctx_->dropStretches();
    drawCalls_ = 0;
    ctx_->submissions = 0;
    clips_.clear();
    frameH_ = int(frameSize().height);
    ctx_->frameRect = sdl::PixelRect{0, 0, int(frameSize().width), frameH_};
    SDL_RenderSetClipRect(ctx_->renderer, nullptr);
    ctx_->clearColor = toSdl(clear);
    ctx_->clearPending = true;
    if (!(ctx_->software && ctx_->shortcuts)) clearNow();
}

void SdlRenderer::clearNow() {
    if (!ctx_->clearPending) return;
    ctx_->clearPending = false;
    if (!ctx_->pending.empty()) {
        ctx_->flush();
        ctx_->submitPending();
    }
    const SDL_Color& c = ctx_->clearColor;
    SDL_SetRenderDrawBlendMode(ctx_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ctx_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(ctx_->renderer);
    SDL_SetRenderDrawBlendMode(ctx_->renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::endFrame() {
    clearNow();
    ctx_->flush();
    ctx_->submitPending();
    clips_.clear();
    SDL_RenderSetClipRect(ctx_->renderer, nullptr);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& src, const Quad& q, const Color4B& color,
                              BlendMode blend) {
    if (!texture || color.a == 0) return;
    if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
    if (preparing_) {
        prepareDraw(texture, src, q, color);
        return;
    }
    if (ctx_->software && ctx_->shortcuts &&
        (drawSized(texture, src, q, color, blend) || (clearNow(), drawTurned(texture, src, q, color, blend)))) {
        ++drawCalls_;
        return;
    }
    clearNow();
    Color4B shown = color;
    SDL_Texture* tex = prepare(texture, blend, shown);
    if (!tex) return;
    float iw = 1.0f / float(texture->getPixelsWide()), ih = 1.0f / float(texture->getPixelsHigh());
    float u0 = src.getMinX() * iw, u1 = src.getMaxX() * iw;
    float v0 = src.getMinY() * ih, v1 = src.getMaxY() * ih;  // v0 = top row of the region
    float H = float(frameH_);
    SDL_Color c = toSdl(shown);
    // The gathered draws are this texture's with its blend mode now.
    const SDL_BlendMode mode = ctx_->batchBlend;
    if (ctx_->deferring) noteOpaque(texture, src, q, shown, blend);
    auto putQuad = [&] {
        SDL_Vertex* v = ctx_->appendQuad();
        v[0] = {{q.bl.x, H - q.bl.y}, c, {u0, v1}};
        v[1] = {{q.br.x, H - q.br.y}, c, {u1, v1}};
        v[2] = {{q.tl.x, H - q.tl.y}, c, {u0, v0}};
        v[3] = {{q.tr.x, H - q.tr.y}, c, {u1, v0}};
    };
    // The quad drawn on its own with the scissor set to `r`.
    auto putScissored = [&](const sdl::PixelRect& r) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(ctx_->renderer, &rect);
        ctx_->batchFor(tex, mode);
        putQuad();
        ctx_->flush();
    };
    sdl::PixelRect trim;
    const bool trimmed = !ctx_->software && ctx_->shortcuts && trimFor(texture, src, q, trim);
    // A banded draw is the same quad once per rectangle.
    const bool banded = !trimmed && kBandedDraws && !ctx_->software && ctx_->shortcuts && bandsFor(texture, src, q);
    ++drawCalls_;
    if (!trimmed && !banded) {
        putQuad();
        return;
    }
    // A trimmed draw that would change no pixel of the frame is left out.
    if (trimmed && (trim.w <= 0 || trim.h <= 0)) return;
    ctx_->flush();
    if (trimmed) putScissored(trim);
    else
        for (const sdl::PixelRect& b : ctx_->bandRects) putScissored(b);
    applyClip();
}

namespace {

// A new backend of this renderer for the texture, holding `tex` with
// `rows` of its rows uploaded.
// On a GL renderer, where the picture's visible and fully opaque texels
// lie, once all its rows are up (`opaque` is then the whole picture's).
void measureTexels(SdlTextureBackend& be, const Image* img) {
    if (be.ctx->software) return;
    if (be.opaque) be.visible = sdl::TexelBox{0, 0, img->getWidth(), img->getHeight()};
    else be.visible = sdl::visibleBox(img->getData(), img->getWidth(), img->getHeight());
    // Only pictures large enough to hide much are looked at.
    if (!be.opaque && long(img->getWidth()) * img->getHeight() >= kOpaqueRowsTexels)
        be.opaqueRows = sdl::opaqueRows(img->getData(), img->getWidth(), img->getHeight());
}

SdlTextureBackend* attachBackend(const std::shared_ptr<SdlRenderer::Context>& ctx, Texture* texture, SDL_Texture* tex,
                                 int rows, bool opaque) {
    auto nb = std::make_unique<SdlTextureBackend>();
    nb->ctx = ctx;
    nb->plain.tex = tex;
    nb->rows = rows;
    nb->opaque = opaque;
    if (rows == texture->getImage()->getHeight()) measureTexels(*nb, texture->getImage());
    SdlTextureBackend* be = nb.get();
    ctx->backends.push_back(be);
    texture->setBackend(std::move(nb));
    return be;
}

// Uploads rows of the picture after those uploaded so far, up to `upTo`.
bool uploadMoreRows(SdlTextureBackend& be, const Image* img, int upTo) {
    if (upTo <= be.rows) return true;
    if (!uploadRows(be.plain.tex, be.ctx->software, img, be.rows, upTo)) return false;
    be.opaque = be.opaque && rowsOpaque(img, be.rows, upTo);
    be.rows = upTo;
    if (upTo == img->getHeight()) measureTexels(be, img);
    return true;
}

// The texture's backend for this renderer, uploading the picture first when
// it has none (null when it cannot be uploaded).
SdlTextureBackend* backendFor(const std::shared_ptr<SdlRenderer::Context>& ctx, Texture* texture) {
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (be && be->ctx == ctx) {
        // Uploaded ahead in part: the rest now, before its first draw.
        const Image* img = texture->getImage();
        if (img && be->rows < img->getHeight() && !uploadMoreRows(*be, img, img->getHeight())) {
            log("SdlRenderer: cannot upload the rest of %s: %s", texture->getPath().c_str(), SDL_GetError());
            return nullptr;
        }
        return be;
    }
    SDL_Texture* tex = upload(ctx->renderer, ctx->software, texture);
    if (!tex) return nullptr;
    const Image* img = texture->getImage();
    return attachBackend(ctx, texture, tex, img->getHeight(), fullyOpaque(img));
}

SizedCopy* makeSizedCopy(SdlRenderer::Context& ctx, Texture* texture, SdlTextureBackend* be, const Color4B& tint,
                         const SDL_Rect& part, int w, int h);
SizedCopy* adoptSizedCopy(SdlRenderer::Context& ctx, SdlTextureBackend* be, SizedCopy c);
PixelBlock ownSizeCopy(SdlRenderer::Context& ctx, SdlTextureBackend* be, const SDL_Rect& part);

enum class Rows { Made, More, Failed };

// Makes up to `rows` more rows of the picture's pending copy, from its
// uploaded pixels (the picture in the frame's format), as the whole copy
// makes them: stretched, tinted, measured. Made: it is whole and one of
// the picture's sized copies now; Failed: it is gone (our stretch cannot
// give SDL's pixels here).
Rows makePendingRows(SdlRenderer::Context& ctx, SdlTextureBackend* be, int rows) {
    SizedCopy& c = *be->pending;
    const int first = be->pendingRows, end = std::min(c.h, first + std::max(1, rows));
    void* pixels = nullptr;
    int pitch = 0;
    int tw = 0, th = 0;
    bool made = false;
    if (SDL_QueryTexture(be->plain.tex, nullptr, nullptr, &tw, &th) == 0 &&
        SDL_LockTexture(be->plain.tex, nullptr, &pixels, &pitch) == 0) {
        const int part[4] = {c.src.x, c.src.y, c.src.w, c.src.h};
        made = sdl::stretchPicture({static_cast<const uint32_t*>(pixels), pitch, tw, th}, part, c.pixels.px, c.w * 4,
                                   c.w, c.h, ctx.bandsFor(c.w, c.h), first, end);
        SDL_UnlockTexture(be->plain.tex);
    }
    if (!made) {
        ctx.giveBlock(c.pixels);
        be->pending.reset();
        return Rows::Failed;
    }
    uint32_t* at = c.pixels.px + size_t(first) * size_t(c.w);
    tintPixels(at, c.w * 4, c.w, end - first, Color4B(uint8_t(c.rgb >> 16), uint8_t(c.rgb >> 8), uint8_t(c.rgb), 255));
    if (!be->opaque) sdl::measureRowsInto(c.rows, {c.pixels.px, c.w * 4, c.w, c.h}, first, end);
    be->pendingRows = end;
    if (end < c.h) return Rows::More;
    if (be->opaque)
        c.rows = sdl::opaqueRows(c.w, c.h);
    else
        c.rows.rowStart.push_back(uint32_t(c.rows.spans.size()));
    SizedCopy whole = std::move(c);
    be->pending.reset();
    adoptSizedCopy(ctx, be, std::move(whole));
    return Rows::Made;
}

// The copy of `part` at w x h with `tint` already made (null when none).
SizedCopy* madeSizedCopy(SdlTextureBackend* be, const Color4B& tint, const SDL_Rect& part, int w, int h) {
    const uint32_t key = tintKey(tint);
    for (SizedCopy& c : be->sized)
        if (c.same(key, part, w, h)) return &c;
    return nullptr;
}

// The copy of `part` at w x h with `tint`, when there is one or it is drawn
// steadily enough to make one.
SizedCopy* sizedCopy(SdlRenderer::Context& ctx, Texture* texture, SdlTextureBackend* be, const Color4B& tint,
                     const SDL_Rect& part, int w, int h) {
    const uint32_t key = tintKey(tint);
    const unsigned long frame = ctx.frame;
    for (SizedCopy& c : be->sized) {
        if (c.same(key, part, w, h)) {
            c.lastFrame = frame;
            return &c;
        }
    }
    // A copy begun while preparing is finished for its first draw.
    if (be->pending && be->pending->same(key, part, w, h) &&
        makePendingRows(ctx, be, be->pending->h) == Rows::Made)
        return &be->sized.back();
    SizedCopy* slot = std::min_element(std::begin(be->sizedSeen), std::end(be->sizedSeen),
        [](const SizedCopy& a, const SizedCopy& b) { return a.lastFrame < b.lastFrame; });
    for (SizedCopy& seen : be->sizedSeen)
        if (seen.same(key, part, w, h)) slot = &seen;
    const bool steady = slot->same(key, part, w, h) && slot->lastFrame + 1 >= frame && slot->lastFrame != 0;
    slot->rgb = key;
    slot->src = part;
    slot->w = w;
    slot->h = h;
    slot->lastFrame = frame;
    if (!steady) return nullptr;
    return makeSizedCopy(ctx, texture, be, tint, part, w, h);
}

// A new copy of `part` at w x h with `tint` (null when it cannot be made).
SizedCopy* makeSizedCopy(SdlRenderer::Context& ctx, Texture* texture, SdlTextureBackend* be, const Color4B& tint,
                         const SDL_Rect& part, int w, int h) {
    // The stretch drawn in the frame before, when it is still here, is the
    // copy's own but for the tint.
    PixelBlock block = ctx.takeStretch(be, part, w, h);
    if (!block.px && part.w == w && part.h == h) block = ownSizeCopy(ctx, be, part);
    if (block.px)
        tintPixels(block.px, w * 4, w, h, tint);
    else
        block = uploadSized(ctx, texture->getImage(), part, w, h, tint);
    if (!block.px) return nullptr;
    SizedCopy c;
    c.rgb = tintKey(tint);
    c.src = part;
    c.w = w;
    c.h = h;
    c.pixels = block;
    // A stretch of an opaque picture is opaque (a tint leaves alpha alone).
    c.rows = be->opaque ? sdl::opaqueRows(w, h) : sdl::measureRows({block.px, w * 4, w, h});
    return adoptSizedCopy(ctx, be, std::move(c));
}

// `c` made one of the picture's sized copies (the one drawn longest ago
// going when it has its number of them).
SizedCopy* adoptSizedCopy(SdlRenderer::Context& ctx, SdlTextureBackend* be, SizedCopy c) {
    if (be->sized.size() >= kSizedCopiesPerPicture) {
        auto oldest = std::min_element(be->sized.begin(), be->sized.end(),
                                       [](const SizedCopy& a, const SizedCopy& b) { return a.lastFrame < b.lastFrame; });
        ctx.giveBlock(oldest->pixels);
        if (oldest->tex) be->destroy(oldest->tex);
        ctx.copyBytes -= oldest->bytes;
        be->sized.erase(oldest);
    }
    c.lastFrame = ctx.frame;
    c.tex = nullptr;
    c.blend = SDL_BLENDMODE_INVALID;
    c.bytes = size_t(c.w) * size_t(c.h) * 4;
    makeRoomForCopy(ctx, c.bytes);
    be->sized.push_back(std::move(c));
    ++ctx.sizedCopies;
    return &be->sized.back();
}

sdl::BlitBlend blitBlend(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_NONE ? sdl::BlitBlend::None
           : mode == SDL_BLENDMODE_ADD ? sdl::BlitBlend::Add
                                       : sdl::BlitBlend::Blend;
}

// Blits all of `copy` 1:1 at (x, y) of the frame.
void blitCopy(SDL_Surface* frame, const int clip[4], const SizedCopy& copy, int x, int y, const Color4B& mod,
              SDL_BlendMode mode) {
    const uint8_t m[4] = {mod.r, mod.g, mod.b, mod.a};
    sdl::blitPicture(frame, clip, {copy.pixels.px, copy.w * 4, copy.w, copy.h}, &copy.rows, x, y, m, blitBlend(mode));
}

// A texture of `copy`'s pixels, for SDL to draw it where the frame is not
// known (made with the first such draw).
SDL_Texture* textureOf(SdlRenderer::Context& ctx, SizedCopy& copy) {
    if (copy.tex) return copy.tex;
    SDL_Texture* tex = SDL_CreateTexture(ctx.renderer, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, copy.w, copy.h);
    if (!tex) return nullptr;
    if (SDL_UpdateTexture(tex, nullptr, copy.pixels.px, copy.w * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    copy.tex = tex;
    return tex;
}

// An upright picture drawn at a size it has no copy for, straight into the
// frame, as SDL's software renderer draws it: the part stretched to w x h
// (bilinear, as SDL_RenderCopy stretches it into a surface of that size),
// then blitted 1:1 with the tint and opacity as colour and alpha mods (or
// from the picture's tinted copy, where the plain path would use it).
bool blitStretched(SdlRenderer::Context& ctx, SDL_Surface* frame, const int clip[4], Texture* texture,
                   SdlTextureBackend* be, const SDL_Rect& part, int x, int y, int w, int h, const Color4B& color,
                   BlendMode blend, bool keep = true) {
    SdlCopy* from = &be->plain;
    Color4B mod = color;
    if ((color.r & color.g & color.b) != 255) {
        if (SdlCopy* t = tintedCopy(ctx, texture, be, color)) {
            from = t;
            mod = Color4B(255, 255, 255, color.a);
        }
    }
    SDL_BlendMode mode = sdlBlend(blend);
    if (be->opaque && color.a == 255 && blend == BlendMode::Alpha) mode = SDL_BLENDMODE_NONE;
    const int tw = int(texture->getPixelsWide()), th = int(texture->getPixelsHigh());
    // A stretch of the picture itself is kept for its sized copy.
    uint32_t* kept = keep && from == &be->plain ? ctx.keepStretch(be, part, w, h) : nullptr;
    void* to = kept ? kept : ctx.scratchFor(w, h);
    const int toPitch = w * 4;
    void* pixels = nullptr;
    int pitch = 0;
    bool made = false;
    if (SDL_LockTexture(from->tex, nullptr, &pixels, &pitch) == 0) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, kFrameFormat);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to, w, h, 32, toPitch, kFrameFormat);
        made = src && dst && stretchLikeSdl(ctx, src, part, dst);
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
        SDL_UnlockTexture(from->tex);
    }
    if (made) {
        const uint8_t m[4] = {mod.r, mod.g, mod.b, mod.a};
        sdl::blitPicture(frame, clip, {static_cast<const uint32_t*>(to), toPitch, w, h}, nullptr, x, y, m,
                         blitBlend(mode));
    }
    if (kept && !made) ctx.forgetStretch(kept);
    return made;
}

// An untinted part drawn at its own size that has no copy yet (the first
// scene's first frame): blitted 1:1 straight from the uploaded picture, the
// very pixels a stretch to its own size gives. Its sized copy is made when
// it is drawn again, from the same pixels (makeSizedCopy): the first frame
// no longer lays out and writes a kept stretch of each picture (a 768x1024
// background's 3 MB).
bool blitOwnSize(SDL_Surface* frame, const int clip[4], SdlTextureBackend* be, const SDL_Rect& part, int x, int y,
                 const Color4B& color, BlendMode blend) {
    SDL_BlendMode mode = sdlBlend(blend);
    if (be->opaque && color.a == 255 && blend == BlendMode::Alpha) mode = SDL_BLENDMODE_NONE;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(be->plain.tex, nullptr, &pixels, &pitch) != 0) return false;
    const auto* at = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(part.y) * size_t(pitch) +
                                                       size_t(part.x) * 4);
    const uint8_t m[4] = {255, 255, 255, color.a};
    sdl::blitPicture(frame, clip, {at, pitch, part.w, part.h}, nullptr, x, y, m, blitBlend(mode));
    SDL_UnlockTexture(be->plain.tex);
    return true;
}

// A copy of `part` at its own size: its rows as uploaded (null pixels when
// the picture's texture cannot be read).
PixelBlock ownSizeCopy(SdlRenderer::Context& ctx, SdlTextureBackend* be, const SDL_Rect& part) {
    frame_phases::Scope timed(frame_phases::Phase::Upload);
    frame_phases::countUpload(size_t(part.w) * size_t(part.h) * 4);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(be->plain.tex, nullptr, &pixels, &pitch) != 0) return PixelBlock{};
    PixelBlock block = ctx.takeBlock(size_t(part.w) * size_t(part.h));
    if (block.px) {
        const size_t rowBytes = size_t(part.w) * 4;
        for (int y = 0; y < part.h; ++y)
            std::memcpy(block.px + size_t(y) * size_t(part.w),
                        static_cast<const uint8_t*>(pixels) + size_t(part.y + y) * size_t(pitch) + size_t(part.x) * 4,
                        rowBytes);
    }
    SDL_UnlockTexture(be->plain.tex);
    return block;
}

}  // namespace

bool SdlRenderer::drawCut(Texture* texture, const SDL_Rect& part, int x, int y, int w, int h, const Color4B& color,
                          BlendMode blend) {
    SDL_Surface* frame = SDL_GetRenderTarget(ctx_->renderer) ? nullptr : ctx_->frameSurface;
    if (!frame) return false;
    SdlTextureBackend* be = backendFor(ctx_, texture);
    if (!be) return false;
    int clip[4];
    clipOn(frame, clip);
    clearNow();
    ctx_->flush();
    SDL_RenderFlush(ctx_->renderer);
    // A rectangle reaching past the frame SDL stretches whole and cuts as it
    // copies it.
    if (x < 0 || y < 0 || x + w > frame->w || y + h > frame->h)
        return blitStretched(*ctx_, frame, clip, texture, be, part, x, y, w, h, color, blend, false);
    // Else it stretches the part the clip leaves, worked out as SDL works it
    // out (in doubles, rounded to whole pixels).
    const int cx0 = std::max(clip[0], 0), cy0 = std::max(clip[1], 0);
    const int cx1 = std::min(clip[0] + clip[2], frame->w), cy1 = std::min(clip[1] + clip[3], frame->h);
    if (cx0 >= cx1 || cy0 >= cy1) return true;
    const double sw = double(w) / part.w, sh = double(h) / part.h;
    double sx0 = part.x, sy0 = part.y, sx1 = part.x + part.w, sy1 = part.y + part.h;
    double dx0 = x - cx0, dy0 = y - cy0, dx1 = x + w - cx0, dy1 = y + h - cy0;
    const double cw = cx1 - cx0, ch = cy1 - cy0;
    if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
    if (dx1 > cw) sx1 -= (dx1 - cw) / sw, dx1 = cw;
    if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
    if (dy1 > ch) sy1 -= (dy1 - ch) / sh, dy1 = ch;
    SDL_Rect src{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
    SDL_Rect dst{int(std::round(dx0 + cx0)), int(std::round(dy0 + cy0)), int(std::round(dx1 - dx0)),
                 int(std::round(dy1 - dy0))};
    const SDL_Rect bounds{0, 0, int(texture->getPixelsWide()), int(texture->getPixelsHigh())};
    const SDL_Rect clipRect{cx0, cy0, cx1 - cx0, cy1 - cy0};
    if (!SDL_IntersectRect(&bounds, &src, &src) || !SDL_IntersectRect(&clipRect, &dst, &dst)) return true;
    return blitStretched(*ctx_, frame, clip, texture, be, src, dst.x, dst.y, dst.w, dst.h, color, blend, false);
}

void SdlRenderer::noteOpaque(Texture* texture, const Rect& src, const Quad& q, const Color4B& color, BlendMode blend) {
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return;
    // Over and unblended draws of opaque texels at full opacity give the
    // texels themselves, whatever lay under them.
    if (color.a != 255 || blend != BlendMode::Alpha) return;
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (!be) return;
    const Image* img = texture->getImage();
    const int tw = int(texture->getPixelsWide()), th = int(texture->getPixelsHigh());
    if (!img || img->getWidth() != tw || img->getHeight() != th) return;
    const sdl::TexelBox box = be->opaque ? sdl::TexelBox{0, 0, tw, th} : be->opaqueRows;
    if (box.empty()) return;
    const float H = float(frameH_);
    ctx_->noteOpaque(sdl::opaqueRect(box, tw, th, src.getMinX(), src.getMinY(), src.getMaxX(), src.getMaxY(), q.tl.x,
                                     H - q.tl.y, q.br.x, H - q.br.y, ctx_->frameRect));
}

double SdlRenderer::uprightArea(const Quad& q, float& x0, float& y0, float& x1, float& y1,
                                sdl::PixelRect& limit) const {
    const float H = float(frameH_);
    x0 = q.tl.x, y0 = H - q.tl.y, x1 = q.br.x, y1 = H - q.br.y;
    // The frame, or the clip in force, and the part of the quad inside it.
    limit = sdl::PixelRect{0, 0, int(frameSize().width), frameH_};
    if (!clips_.empty()) {
        const Rect& clip = clips_.back();
        limit = sdl::PixelRect{int(clip.origin.x), int(clip.origin.y), int(clip.size.width), int(clip.size.height)};
    }
    const float left = std::max(std::min(x0, x1), float(limit.x));
    const float right = std::min(std::max(x0, x1), float(limit.x + limit.w));
    const float top = std::max(std::min(y0, y1), float(limit.y));
    const float bottom = std::min(std::max(y0, y1), float(limit.y + limit.h));
    return double(std::max(0.0f, right - left)) * double(std::max(0.0f, bottom - top));
}

bool SdlRenderer::trimFor(Texture* texture, const Rect& src, const Quad& q, sdl::PixelRect& out) const {
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (!be || be->opaque) return false;
    // The box is in the picture's texels, which the texture coordinates
    // must be.
    const Image* img = texture->getImage();
    const int tw = int(texture->getPixelsWide()), th = int(texture->getPixelsHigh());
    if (!img || img->getWidth() != tw || img->getHeight() != th) return false;
    float x0, y0, x1, y1;
    sdl::PixelRect limit;
    const double area = uprightArea(q, x0, y0, x1, y1, limit);
    if (area < kTrimDrawPixels) return false;
    out = sdl::visibleRect(be->visible, tw, th, src.getMinX(), src.getMinY(), src.getMaxX(), src.getMaxY(), x0, y0, x1,
                           y1, limit);
    const double kept = double(std::max(0, out.w)) * double(std::max(0, out.h));
    return area - kept >= std::max(kTrimSparePixels, kTrimSpareShare * area);
}

bool SdlRenderer::bandsFor(Texture* texture, const Rect& src, const Quad& q) {
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (!be || be->opaque) return false;
    float x0, y0, x1, y1;
    sdl::PixelRect limit;
    const double area = uprightArea(q, x0, y0, x1, y1, limit);
    if (area < double(kBandedDrawPixels)) return false;
    if (!be->coverage) {
        Image* img = texture->getImage();
        be->coverage = std::make_unique<sdl::PictureCoverage>();
        if (img && img->getWidth() == int(texture->getPixelsWide()) && img->getHeight() == int(texture->getPixelsHigh()))
            *be->coverage = sdl::measureCoverage(img->getData(), img->getWidth(), img->getHeight());
    }
    if (be->coverage->bands.empty() || be->coverage->covered > kBandedDrawShare) return false;
    std::vector<sdl::PixelRect>& rects = ctx_->bandRects;
    if (!sdl::coveredRects(*be->coverage, src.getMinX(), src.getMinY(), src.getMaxX(), src.getMaxY(), x0, y0, x1, y1, limit,
                           rects))
        return false;
    double drawn = 0;
    for (const sdl::PixelRect& r : rects) drawn += double(r.w) * double(r.h);
    return drawn <= double(kBandedDrawShare) * area && area - drawn >= kSparedPixelsPerDraw * double(rects.size());
}

bool SdlRenderer::uprightPart(Texture* texture, const Rect& src, const Quad& q, SDL_Rect& part, float& x0, float& y0,
                              int& w, int& h) const {
    // An upright rectangle, as SDL's software renderer finds it in the
    // geometry and copies it as a rectangle: top-left, bottom-right.
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
    const float H = float(frameH_);
    x0 = q.tl.x, y0 = H - q.tl.y;
    const float x1 = q.br.x, y1 = H - q.br.y;
    if (!(x0 < x1 && y0 < y1)) return false;
    // The part of the picture and the size SDL reads from these corners
    // (truncating as it does).
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const float iw = 1.0f / tw, ih = 1.0f / th;
    const float u0 = src.getMinX() * iw, u1 = src.getMaxX() * iw;
    const float v0 = src.getMinY() * ih, v1 = src.getMaxY() * ih;
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false;
    part.x = int(u0 * tw);
    part.y = int(v0 * th);
    part.w = int(u1 * tw - float(part.x));
    part.h = int(v1 * th - float(part.y));
    w = int(x1 - x0), h = int(y1 - y0);
    return part.w > 0 && part.h > 0 && w > 0 && h > 0 && long(w) * long(h) <= kMaxSizedCopyPixels;
}

bool SdlRenderer::insideClip(float x0, float y0, int w, int h) const {
    if (clips_.empty()) return true;
    // SDL stretches a rectangle that a clip cuts to the part left, so it
    // samples the picture otherwise than a copy cut by the clip would.
    const Rect& clip = clips_.back();
    const float dx = float(int(x0)), dy = float(int(y0));
    return dx >= clip.getMinX() && dy >= clip.getMinY() && dx + float(w) <= clip.getMaxX() &&
           dy + float(h) <= clip.getMaxY();
}

bool SdlRenderer::drawSized(Texture* texture, const Rect& src, const Quad& q, const Color4B& color, BlendMode blend) {
    SDL_Rect part;
    float x0 = 0, y0 = 0;
    int w = 0, h = 0;
    if (!uprightPart(texture, src, q, part, x0, y0, w, h)) return false;
    if (!insideClip(x0, y0, w, h)) return drawCut(texture, part, int(x0), int(y0), w, h, color, blend);
    const float H = float(frameH_);
    SdlTextureBackend* be = backendFor(ctx_, texture);
    if (!be) return false;
    // Straight into the frame when it is known (SDL's blitters and its
    // stretching through scratch surfaces cost several times more).
    SDL_Surface* frame = SDL_GetRenderTarget(ctx_->renderer) ? nullptr : ctx_->frameSurface;
    int clip[4] = {0, 0, 0, 0};
    if (frame) clipOn(frame, clip);
    SizedCopy* copy = sizedCopy(*ctx_, texture, be, color, part, w, h);
    if (!copy) {
        if (!frame) return false;
        clearNow();
        ctx_->flush();
        SDL_RenderFlush(ctx_->renderer);
        if (part.w == w && part.h == h && (color.r & color.g & color.b) == 255)
            return blitOwnSize(frame, clip, be, part, int(x0), int(y0), color, blend);
        return blitStretched(*ctx_, frame, clip, texture, be, part, int(x0), int(y0), w, h, color, blend);
    }
    SDL_BlendMode mode = sdlBlend(blend);
    if (be->opaque && color.a == 255 && blend == BlendMode::Alpha) mode = SDL_BLENDMODE_NONE;
    if (ctx_->clearPending) {
        // An opaque copy over the whole frame (as SDL places it) writes
        // every pixel the clear would.
        const int dx = int(x0), dy = int(y0);
        const bool covers = mode == SDL_BLENDMODE_NONE && clips_.empty() && dx <= 0 && dy <= 0 &&
                            dx + w >= int(frameSize().width) && dy + h >= frameH_;
        if (covers) {
            ctx_->clearPending = false;
        } else {
            clearNow();
        }
    }
    if (frame) {
        ctx_->flush();
        SDL_RenderFlush(ctx_->renderer);
        blitCopy(frame, clip, *copy, int(x0), int(y0), Color4B(255, 255, 255, color.a), mode);
        return true;
    }
    if (!textureOf(*ctx_, *copy)) return false;
    ctx_->batchFor(copy->tex, mode);
    if (copy->blend != mode) {
        SDL_SetTextureBlendMode(copy->tex, mode);
        copy->blend = mode;
    }
    SDL_Color c = toSdl(Color4B(255, 255, 255, color.a));
    SDL_Vertex* v = ctx_->appendQuad();
    v[0] = {{q.bl.x, H - q.bl.y}, c, {0, 1}};
    v[1] = {{q.br.x, H - q.br.y}, c, {1, 1}};
    v[2] = {{q.tl.x, H - q.tl.y}, c, {0, 0}};
    v[3] = {{q.tr.x, H - q.tr.y}, c, {1, 0}};
    return true;
}

void SdlRenderer::clipOn(const SDL_Surface* frame, int clip[4]) const {
    if (clips_.empty()) {
        clip[0] = 0;
        clip[1] = 0;
        clip[2] = frame->w;
        clip[3] = frame->h;
        return;
    }
    const Rect& r = clips_.back();
    clip[0] = int(r.origin.x);
    clip[1] = int(r.origin.y);
    clip[2] = int(r.size.width);
    clip[3] = int(r.size.height);
}

bool SdlRenderer::drawTurned(Texture* texture, const Rect& src, const Quad& q, const Color4B& color,
                             BlendMode blend) {
    SDL_Surface* frame = ctx_->frameSurface;
    if (!frame || SDL_GetRenderTarget(ctx_->renderer)) return false;
    // Quads with an upright edge are left to SDL, which copies those it
    // finds to be rectangles.
    if (q.tl.x == q.tr.x || q.tl.y == q.tr.y || q.tl.x == q.bl.x || q.tl.y == q.bl.y) return false;
    Image* img = texture->getImage();
    if (!img || img->getWidth() != int(texture->getPixelsWide()) || img->getHeight() != int(texture->getPixelsHigh()))
        return false;
    SdlTextureBackend* be = backendFor(ctx_, texture);
    if (!be) return false;
    // What SDL has gathered lands first.
    ctx_->flush();
    SDL_RenderFlush(ctx_->renderer);
    // The corners and texels SDL takes from the geometry: the same float
    // texture coordinates as the geometry path, truncated as SDL does.
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const float iw = 1.0f / tw, ih = 1.0f / th;
    const float u0 = src.getMinX() * iw, u1 = src.getMaxX() * iw;
    const float v0 = src.getMinY() * ih, v1 = src.getMaxY() * ih;
    const float H = float(frameH_);
    auto corner = [&](const Vec2& p, float u, float v) {
        sdl::TriangleCorner c;
        c.x = int(p.x);
        c.y = int(H - p.y);
        c.u = int(u * tw);
        c.v = int(v * th);
        return c;
    };
    const sdl::TriangleCorner bl = corner(q.bl, u0, v1), br = corner(q.br, u1, v1), tl = corner(q.tl, u0, v0),
                              tr = corner(q.tr, u1, v0);
    int clip[4];
    clipOn(frame, clip);
    sdl::TriangleBlend mode = blend == BlendMode::Additive ? sdl::TriangleBlend::Add : sdl::TriangleBlend::Blend;
    if (be->opaque && color.a == 255 && blend == BlendMode::Alpha) mode = sdl::TriangleBlend::None;
    const uint8_t modulate[4] = {color.r, color.g, color.b, color.a};
    // Finding the clear rectangle pays off on large draws: small ones
    // (particles, a picture turning in from a dot) go without it till then.
    const long spanX = std::max({bl.x, br.x, tl.x, tr.x}) - std::min({bl.x, br.x, tl.x, tr.x});
    const long spanY = std::max({bl.y, br.y, tl.y, tr.y}) - std::min({bl.y, br.y, tl.y, tr.y});
    if (!be->clearKnown && (be->opaque || spanX * spanY >= kClearRectMinPixels)) {
        if (!be->opaque) sdl::findClearRect(img->getData(), img->getWidth(), img->getHeight(), be->clear);
        be->clearKnown = true;
    }
    sdl::TrianglePicture picture{img->getData(), img->getWidth(), img->getHeight()};
    picture.clearX0 = be->clear[0];
    picture.clearY0 = be->clear[1];
    picture.clearX1 = be->clear[2];
    picture.clearY1 = be->clear[3];
    // The quad's two triangles, in the order the geometry path gives them.
    const sdl::TriangleCorner first[3] = {bl, br, tl}, second[3] = {br, tr, tl};
    sdl::drawTexturedTriangle(frame, clip, picture, first, modulate, mode);
    sdl::drawTexturedTriangle(frame, clip, picture, second, modulate, mode);
    return true;
}

SDL_Texture* SdlRenderer::prepare(Texture* texture, BlendMode blend, Color4B& color) {
    SdlTextureBackend* be = backendFor(ctx_, texture);
    if (!be) return nullptr;
    SdlCopy* copy = &be->plain;
    SDL_BlendMode mode = sdlBlend(blend);
    if (ctx_->shortcuts) {
        if (ctx_->software && (color.r & color.g & color.b) != 255) {
            if (SdlCopy* t = tintedCopy(*ctx_, texture, be, color)) {
                copy = t;
                color = Color4B(255, 255, 255, color.a);
            }
        }
        // Blending a fully opaque pixel gives the pixel itself (and a GPU
        // renderer then skips reading the frame back).
        if (be->opaque && color.a == 255 && blend == BlendMode::Alpha) mode = SDL_BLENDMODE_NONE;
    }
    ctx_->batchFor(copy->tex, mode);
    // The texture's blend mode is read when SDL gets the geometry: only set
    // it once the draws gathered with another mode are submitted.
    if (copy->blend != mode) {
        SDL_SetTextureBlendMode(copy->tex, mode);
        copy->blend = mode;
    }
    return copy->tex;
}

int SdlRenderer::submissions() const { return ctx_->submissions; }

void SdlRenderer::drawTriangles(Texture* texture, const TexVertex* vs, int count, const Color4B& color,
                                BlendMode blend) {
    if (!texture || color.a == 0 || count < 3 || preparing_) return;
    if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
    clearNow();
    Color4B shown = color;
    SDL_Texture* tex = prepare(texture, blend, shown);
    if (!tex) return;
    float iw = 1.0f / float(texture->getPixelsWide()), ih = 1.0f / float(texture->getPixelsHigh());
    float H = float(frameH_);
    SDL_Color c = toSdl(shown);
    int n = count - count % 3;
    SDL_Vertex* v = ctx_->appendTriangles(size_t(n));
    for (int i = 0; i < n; ++i) v[i] = {{vs[i].pos.x, H - vs[i].pos.y}, c, {vs[i].uv.x * iw, vs[i].uv.y * ih}};
    ++drawCalls_;
}

void SdlRenderer::drawSolid(const Quad& q, const Color4B& color) {
    if (color.a == 0 || preparing_) return;
    if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
    clearNow();
    float H = float(frameH_);
    if (fillUpright(q, color)) {
        ++drawCalls_;
        return;
    }
    SDL_Color c = toSdl(color);
    // An opaque colour over a pixel gives the colour itself: no blending
    // (a GL renderer then skips reading the frame).
    const bool opaque = color.a == 255 && ctx_->shortcuts && !ctx_->software;
    ctx_->batchFor(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Vertex* v = ctx_->appendQuad();
    v[0] = {{q.bl.x, H - q.bl.y}, c, {0, 0}};
    v[1] = {{q.br.x, H - q.br.y}, c, {0, 0}};
    v[2] = {{q.tl.x, H - q.tl.y}, c, {0, 0}};
    v[3] = {{q.tr.x, H - q.tr.y}, c, {0, 0}};
    ++drawCalls_;
}

bool SdlRenderer::fillUpright(const Quad& q, const Color4B& color) {
    SDL_Surface* frame = ctx_->frameSurface;
    if (!frame || !ctx_->shortcuts || SDL_GetRenderTarget(ctx_->renderer)) return false;
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
    // The rectangle SDL fills for these corners (truncating as it does).
    const float H = float(frameH_);
    const float x0 = q.tl.x, y0 = H - q.tl.y, x1 = q.br.x, y1 = H - q.br.y;
    if (!(x0 < x1 && y0 < y1)) return false;
    const int rect[4] = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    if (rect[2] < 1 || rect[3] < 1) return false;
    int clip[4];
    clipOn(frame, clip);
    ctx_->flush();
    SDL_RenderFlush(ctx_->renderer);
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    sdl::fillSolidRect(frame, clip, rect, rgba);
    return true;
}

void SdlRenderer::pushClip(const Rect& world) {
    clearNow();
    ctx_->flush();
    // World rect (y up) -> pixel rect (y down), snapped outwards to whole pixels.
    float x0 = std::floor(world.getMinX()), x1 = std::ceil(world.getMaxX());
    float y0 = std::floor(float(frameH_) - world.getMaxY()), y1 = std::ceil(float(frameH_) - world.getMinY());
    Rect px(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float ix0 = std::max(px.getMinX(), top.getMinX()), ix1 = std::min(px.getMaxX(), top.getMaxX());
        float iy0 = std::max(px.getMinY(), top.getMinY()), iy1 = std::min(px.getMaxY(), top.getMaxY());
        px = Rect(ix0, iy0, std::max(0.0f, ix1 - ix0), std::max(0.0f, iy1 - iy0));
    }
    clips_.push_back(px);
    applyClip();
}

void SdlRenderer::popClip() {
    ctx_->flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(ctx_->renderer, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    SDL_Rect rect{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
    if (rect.w <= 0 || rect.h <= 0) return;  // draws are skipped while the clip is empty
    SDL_RenderSetClipRect(ctx_->renderer, &rect);
}

bool SdlRenderer::prepares() const { return ctx_->software && ctx_->shortcuts; }

void SdlRenderer::beginPrepare(int callsLeft) {
    constexpr long kFirstPixels = 600L * 1000L, kLeastPixels = 200L * 1000L, kMostPixels = 1500L * 1000L;
    preparing_ = prepares();
    preparedPixels_ = 0;
    neededPixels_ = 0;
    prepareLeft_ = false;
    prepareBudget_ = leftPixels_ < 0 ? kFirstPixels
                                     : std::clamp(leftPixels_ / std::max(1, callsLeft), kLeastPixels, kMostPixels);
}

bool SdlRenderer::endPrepare() {
    const bool done = !prepareLeft_;
    preparing_ = false;
    prepareLeft_ = false;
    leftPixels_ = done ? -1 : std::max(0L, neededPixels_ - preparedPixels_);
    return done;
}

void SdlRenderer::prepareDraw(Texture* texture, const Rect& src, const Quad& q, const Color4B& color) {
    // What a copy of more than half a call's first share is made in pieces.
    constexpr long kPreparePixels = 600L * 1000L;
    auto room = [this](long pixels) {
        neededPixels_ += pixels;
        if (preparedPixels_ > 0 && preparedPixels_ + pixels > prepareBudget_) {
            prepareLeft_ = true;
            return false;
        }
        preparedPixels_ += pixels;
        return true;
    };
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (!be || be->ctx != ctx_) {
        if (!room(long(texture->getPixelsWide()) * long(texture->getPixelsHigh()))) return;
        be = backendFor(ctx_, texture);
        if (!be) return;
    }
    // Upright draws inside the clip take sized copies (the others draw
    // from the picture itself).
    SDL_Rect part;
    float x0 = 0, y0 = 0;
    int w = 0, h = 0;
    if (!uprightPart(texture, src, q, part, x0, y0, w, h) || !insideClip(x0, y0, w, h)) return;
    if (madeSizedCopy(be, color, part, w, h)) return;
    if (prepareLeft_ && !be->pending) {
        // Past this call's share: only counted.
        neededPixels_ += long(w) * long(h);
        return;
    }
    const long pixels = long(w) * long(h);
    if (pixels <= kPreparePixels / 2) {
        if (room(pixels)) makeSizedCopy(*ctx_, texture, be, color, part, w, h);
        return;
    }
    // A larger copy is made a share of its rows a call (its rows measured
    // as they are made, unless the picture is opaque: each costs twice).
    const uint32_t key = tintKey(color);
    if (!be->pending || !be->pending->same(key, part, w, h)) {
        if (be->pending) ctx_->giveBlock(be->pending->pixels);
        be->pending.reset();
        PixelBlock block = ctx_->takeBlock(size_t(pixels));
        if (!block.px) return;
        be->pending = std::make_unique<SizedCopy>();
        be->pending->rgb = key;
        be->pending->src = part;
        be->pending->w = w;
        be->pending->h = h;
        be->pending->pixels = block;
        be->pendingRows = 0;
    }
    const long perRow = long(w) * (be->opaque ? 1 : 2);
    neededPixels_ += long(h - be->pendingRows) * perRow;
    const long left = prepareBudget_ - preparedPixels_;
    if (left < perRow * 16) {
        prepareLeft_ = true;
        return;
    }
    const int rows = int(std::min(left / perRow, long(h - be->pendingRows)));
    preparedPixels_ += long(rows) * perRow;
    const Rows made = makePendingRows(*ctx_, be, rows);
    if (made == Rows::More) prepareLeft_ = true;
    if (made == Rows::Failed) makeSizedCopy(*ctx_, texture, be, color, part, w, h);
}

Image* SdlRenderer::readPixels() {
    clearNow();
    ctx_->flush();
    ctx_->submitPending();
    Size s = frameSize();
    int w = int(s.width), h = int(s.height);
    Image* img = Image::create(w, h);
    if (!img || w <= 0 || h <= 0) return nullptr;
    // Read the whole frame regardless of an active clip.
    SDL_Rect saved;
    SDL_bool clipped = SDL_RenderIsClipEnabled(ctx_->renderer);
    SDL_RenderGetClipRect(ctx_->renderer, &saved);
    SDL_RenderSetClipRect(ctx_->renderer, nullptr);
    int rc = SDL_RenderReadPixels(ctx_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img->getData(), w * 4);
    if (clipped) SDL_RenderSetClipRect(ctx_->renderer, &saved);
    if (rc != 0) {
        log("SdlRenderer: cannot read the frame: %s", SDL_GetError());
        return nullptr;
    }
    // The frame is opaque for every purpose a capture serves.
    uint8_t* p = img->getData();
    for (size_t i = 3; i < img->getDataLength(); i += 4) p[i] = 255;
    return img;
}

size_t SdlRenderer::bytesToUpload(const Texture* texture) const {
    if (!ctx_->uploadsAhead || !texture) return 0;
    const Image* img = texture->getImage();
    if (!img || img->getWidth() <= 0 || img->getHeight() <= 0) return 0;
    const size_t rowBytes = size_t(img->getWidth()) * 4;
    const auto* be = static_cast<const SdlTextureBackend*>(texture->getBackend());
    if (be && be->ctx == ctx_) return size_t(img->getHeight() - be->rows) * rowBytes;
    return size_t(img->getHeight()) * rowBytes;
}

size_t SdlRenderer::uploadPart(Texture* texture, size_t bytes) {
    if (bytesToUpload(texture) == 0) return 0;
    const Image* img = texture->getImage();
    const int w = img->getWidth(), h = img->getHeight();
    auto* be = static_cast<SdlTextureBackend*>(texture->getBackend());
    if (!be || be->ctx != ctx_) {
        SDL_Texture* tex = blankTexture(ctx_->renderer, ctx_->software, w, h);
        if (!tex) return 0;  // its first draw tries again, and says why
        be = attachBackend(ctx_, texture, tex, 0, true);
    }
    // The rows left, in as few bands of about `bytes` as they need, of
    // even heights (no band of a row or two at the end).
    const size_t rowBytes = size_t(w) * 4;
    const int from = be->rows;
    const size_t leftRows = size_t(h - from);
    const size_t bands = std::max<size_t>(1, (leftRows * rowBytes + bytes - 1) / std::max<size_t>(1, bytes));
    const int upTo = from + int((leftRows + bands - 1) / bands);
    if (!uploadMoreRows(*be, img, upTo)) return 0;
    return size_t(upTo - from) * rowBytes;
}

void SdlRenderer::setUploadsAhead(bool on) { ctx_->uploadsAhead = on; }

}  // namespace pel
