#include "pel/sdl/SdlViews.h"

#include <SDL.h>

#include <cstring>

#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"

namespace pel {

// --- OffscreenView -----------------------------------------------------------

std::unique_ptr<OffscreenView> OffscreenView::create(int width, int height) {
    std::unique_ptr<OffscreenView> v(new OffscreenView());
    v->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    }
    SDL_RenderPresent(sdl_);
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
