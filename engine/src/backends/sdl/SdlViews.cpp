#include "pel/sdl/SdlViews.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"

namespace pel {

// --- OffscreenView -----------------------------------------------------------

namespace {

// The frame's pixels, cleared, on 2 MB boundaries and asked to be backed by
// huge pages: clearing a 768x1024 frame then faults two pages in rather than
// 768 (SDL's own surface memory is cleared page by page as it is faulted in,
// on the game thread before the first frame). Null when there is no memory.
void* newFramePixels(size_t bytes) {
    constexpr size_t kHugePage = size_t(2) << 20;
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, rounded) != 0) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    std::memset(p, 0, bytes);
    return p;
}

SDL_malloc_func g_sdlMalloc = nullptr;

void* largeBlockMalloc(size_t bytes) {
    constexpr size_t kHugePage = size_t(2) << 20;
    if (bytes < kHugePage) return g_sdlMalloc(bytes);
    // The C library's block (free and realloc take it as any other), its
    // whole huge pages asked for; the rest of it, under 2 MB, lies on plain
    // pages, so the block holds no more memory than it asks for.
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, bytes) != 0) return g_sdlMalloc(bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return p;
}

}  // namespace

void useHugePagesForLargeSdlBlocks() {
    if (g_sdlMalloc) return;
    SDL_malloc_func m = nullptr;
    SDL_calloc_func c = nullptr;
    SDL_realloc_func r = nullptr;
    SDL_free_func f = nullptr;
    SDL_GetMemoryFunctions(&m, &c, &r, &f);
    if (!m || !c || !r || !f) return;
    g_sdlMalloc = m;
    if (SDL_SetMemoryFunctions(largeBlockMalloc, c, r, f) != 0) g_sdlMalloc = nullptr;
}

std::unique_ptr<OffscreenView> OffscreenView::create(int width, int height) {
    std::unique_ptr<OffscreenView> v(new OffscreenView());
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
        (v->pixels_ = newFramePixels(size_t(width) * size_t(height) * 4))) {
        v->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(v->pixels_, width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
        if (!v->surface_) {
            std::free(v->pixels_);
            v->pixels_ = nullptr;
        }
    }
    // Else SDL's own (which says why it cannot make one).
    if (!v->surface_) v->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!v->surface_) {
        log("OffscreenView: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    if (!v->makeRenderer()) return nullptr;
    return v;
}

bool OffscreenView::makeRenderer() {
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log("OffscreenView: cannot make a software renderer: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    renderer_->setFrameSurface(surface_);
    return true;
}

OffscreenView::~OffscreenView() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    std::free(pixels_);
}

Size OffscreenView::getFrameSize() const {
    return surface_ ? Size(float(surface_->w), float(surface_->h)) : Size();
}

void OffscreenView::reloadRendererState() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    TextureCache::getInstance()->reloadAllTextures();
    makeRenderer();
}

Image* OffscreenView::captureFrame() { return renderer_ ? renderer_->readPixels() : nullptr; }

bool OffscreenView::copyFrame(FramePixels& out) {
    if (!surface_ || !renderer_) return false;
    SDL_RenderFlush(sdl_);
    out.width = surface_->w;
    out.height = surface_->h;
    const size_t row = size_t(surface_->w) * 4;
    out.argb.resize(row * size_t(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.argb.data() + row * size_t(y), static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    row);
    return true;
}

bool OffscreenView::saveFramePNG(const std::string& path) {
    Image* img = captureFrame();
    return img && img->saveToPNG(path);
}

// --- SdlWindowView -----------------------------------------------------------

std::unique_ptr<SdlWindowView> SdlWindowView::create(const Options& o) {
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlWindowView: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowView> v(new SdlWindowView());
    v->opts_ = o;
    Uint32 flags = o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    v->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!v->window_) {
        log("SdlWindowView: cannot open a %dx%d window: %s", o.width, o.height, SDL_GetError());
        return nullptr;
    }
    if (!v->makeRenderer()) return nullptr;
    return v;
}

bool SdlWindowView::makeRenderer() {
    Uint32 flags = opts_.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (opts_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    sdl_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdl_ && !opts_.software) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        log("SdlWindowView: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    return true;
}

SdlWindowView::~SdlWindowView() {
    finishCaptureRead();
    if (captureTarget_) SDL_DestroyTexture(captureTarget_);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindowView::getFrameSize() const {
    return renderer_ ? renderer_->frameSize() : Size();
}

void SdlWindowView::requestCapture() {
    if (!sdl_ || !renderer_) return;
    if (capturing_) return;  // this frame is being kept already
    finishCaptureRead();  // the target is about to be drawn over
    captureHeld_ = false;
    int w = 0, h = 0;
    if (!capturing_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    else SDL_QueryTexture(captureTarget_, nullptr, nullptr, &w, &h);
    int tw = 0, th = 0;
    if (captureTarget_) SDL_QueryTexture(captureTarget_, nullptr, nullptr, &tw, &th);
    if (captureTarget_ && (tw != w || th != h)) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_DestroyTexture(captureTarget_);
        captureTarget_ = nullptr;
    }
    if (!captureTarget_) {
        captureTarget_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!captureTarget_) {
            log("SdlWindowView: cannot keep a %dx%d frame: %s", w, h, SDL_GetError());
            capturing_ = false;
            return;
        }
        SDL_SetTextureBlendMode(captureTarget_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(sdl_, captureTarget_) != 0) {
        log("SdlWindowView: cannot draw into the kept frame: %s", SDL_GetError());
        capturing_ = false;
        return;
    }
    capturing_ = true;
}

void SdlWindowView::present() {
    if (!sdl_) return;
    if (capturing_) {
        // Shown from the kept frame, pixel for pixel.
        capturing_ = false;
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderCopy(sdl_, captureTarget_, nullptr, nullptr);
        captureHeld_ = true;
        // Its rows are read from the next frame on, when the drawing is done.
        if (readingCapture()) readStarted_ = true;
    }
    SDL_RenderPresent(sdl_);
}

bool SdlWindowView::startRead() {
    if (readingCapture()) return true;
    if (!capturing_ && (!captureHeld_ || !captureTarget_)) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(captureTarget_, nullptr, nullptr, &w, &h);
    readFrame_.width = w;
    readFrame_.height = h;
    // Room only: the pages are touched by the rows as they come, a slice a
    // frame, not all in the frame that asks.
    readFrame_.argb.clear();
    readFrame_.argb.reserve(size_t(w) * size_t(h) * 4);
    readPicture_.clear();
    readRow_ = 0;
    readStarted_ = captureHeld_;
    return true;
}

void SdlWindowView::readCaptureLater(CaptureReader done) {
    if (!done) return;
    if (!startRead()) {
        FramePixels none;
        done(none);
        return;
    }
    readers_.push_back(std::move(done));
}

bool SdlWindowView::readFrameLater(std::function<void(Image*)> fn) {
    if (!fn || !sdl_ || !renderer_) return false;
    requestCapture();
    if (!capturing_ || !startRead()) return false;
    if (pictureReaders_.empty()) readPicture_.reserve(size_t(readFrame_.width) * size_t(readFrame_.height) * 4);
    pictureReaders_.push_back(std::move(fn));
    return true;
}

void SdlWindowView::beforeFrame() {
    if (!readStarted_) return;
    const size_t row = size_t(std::max(1, readFrame_.width)) * 4;
    const int rows = std::max(1, int(readBytesPerFrame_ / row));
    if (!readRows(rows)) deliverRead(false);
    else if (readRow_ >= readFrame_.height) deliverRead(true);
}

bool SdlWindowView::readRows(int rows) {
    frame_phases::Scope timed(frame_phases::Phase::Readback);
    rows = std::min(rows, readFrame_.height - readRow_);
    if (rows <= 0) return true;
    const int w = readFrame_.width;
    const size_t rowBytes = size_t(w) * 4;
    readFrame_.argb.resize(size_t(readRow_ + rows) * rowBytes);
    uint8_t* into = readFrame_.argb.data() + size_t(readRow_) * rowBytes;
    // The target's own format: no conversion, and no row flip (a target's
    // rows already run top to bottom).
    SDL_Rect part{0, readRow_, w, rows};
    SDL_SetRenderTarget(sdl_, captureTarget_);
    const int rc = SDL_RenderReadPixels(sdl_, &part, SDL_PIXELFORMAT_ARGB8888, into, w * 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    if (rc != 0) {
        log("SdlWindowView: cannot read the kept frame: %s", SDL_GetError());
        return false;
    }
    if (!pictureReaders_.empty()) {
        // The picture readers' rows, opaque: the frame is for every purpose.
        readPicture_.resize(size_t(readRow_ + rows) * rowBytes);
        uint8_t* to = readPicture_.data() + size_t(readRow_) * rowBytes;
        SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_ARGB8888, into, w * 4, SDL_PIXELFORMAT_RGBA32, to, w * 4);
        const size_t n = size_t(rows) * rowBytes;
        for (size_t i = 3; i < n; i += 4) to[i] = 255;
    }
    readRow_ += rows;
    return true;
}

void SdlWindowView::deliverRead(bool complete) {
    std::vector<CaptureReader> readers;
    readers.swap(readers_);
    std::vector<std::function<void(Image*)>> pictureReaders;
    pictureReaders.swap(pictureReaders_);
    RefPtr<Image> picture;
    if (complete && !pictureReaders.empty())
        picture = Image::createWithPixels(readFrame_.width, readFrame_.height, std::move(readPicture_));
    FramePixels frame;
    if (complete && !readers.empty()) frame = std::move(readFrame_);
    readFrame_ = FramePixels();
    readPicture_ = std::vector<uint8_t>();
    readRow_ = 0;
    readStarted_ = false;
    for (auto& fn : pictureReaders) fn(picture.get());
    for (size_t i = 0; i < readers.size(); ++i) {
        if (i + 1 < readers.size()) {
            FramePixels copy = frame;
            readers[i](copy);
        } else {
            readers[i](frame);
        }
    }
}

void SdlWindowView::finishCaptureRead() {
    if (!readingCapture()) return;
    if (!readStarted_ && capturing_) {
        // The frame is still being drawn: it ends here, unshown.
        capturing_ = false;
        SDL_SetRenderTarget(sdl_, nullptr);
        captureHeld_ = true;
    }
    deliverRead(captureTarget_ && readRows(readFrame_.height - readRow_));
}

bool SdlWindowView::copyCapture(FramePixels& out) {
    if (!captureHeld_ || !captureTarget_ || capturing_) return false;
    frame_phases::Scope timed(frame_phases::Phase::Readback);
    int w = 0, h = 0;
    SDL_QueryTexture(captureTarget_, nullptr, nullptr, &w, &h);
    out.width = w;
    out.height = h;
    out.argb.resize(size_t(w) * size_t(h) * 4);
    // Read from the target in its own format: no conversion, and no row
    // flip (a target's rows already run top to bottom).
    SDL_SetRenderTarget(sdl_, captureTarget_);
    const int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    if (rc != 0) {
        log("SdlWindowView: cannot read the kept frame: %s", SDL_GetError());
        return false;
    }
    return true;
}

Image* SdlWindowView::takeCapturedFrame() {
    FramePixels f;
    if (!copyCapture(f)) return nullptr;
    Image* img = Image::create(f.width, f.height);
    if (!img) return nullptr;
    SDL_ConvertPixels(f.width, f.height, SDL_PIXELFORMAT_ARGB8888, f.argb.data(), f.width * 4, SDL_PIXELFORMAT_RGBA32,
                      img->getData(), f.width * 4);
    uint8_t* p = img->getData();
    for (size_t i = 3; i < img->getDataLength(); i += 4) p[i] = 255;
    return img;
}

void SdlWindowView::reloadRendererState() {
    finishCaptureRead();
    // The kept frame dies with the renderer.
    captureTarget_ = nullptr;
    capturing_ = captureHeld_ = false;
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    TextureCache::getInstance()->reloadAllTextures();
    makeRenderer();
}

Image* SdlWindowView::captureFrame() { return renderer_ ? renderer_->readPixels() : nullptr; }

std::string SdlWindowView::driverName() const {
    SDL_RendererInfo info;
    if (!sdl_ || SDL_GetRendererInfo(sdl_, &info) != 0) return "";
    return info.name ? info.name : "";
}

// --- capture -----------------------------------------------------------------

Image* captureScreen() {
    Director* d = Director::getInstance();
    View* view = d->getOpenGLView();
    if (!view || !view->getRenderer()) {
        log("captureScreen: no view to capture");
        return nullptr;
    }
    // A window's back buffer is gone after present(): keep the frame on the way.
    if (auto* window = dynamic_cast<SdlWindowView*>(view)) {
        window->requestCapture();
        d->drawScene();
        return window->takeCapturedFrame();
    }
    d->drawScene();
    return view->getRenderer()->readPixels();
}

}  // namespace pel
