#include "pel/sdl/SdlViews.h"

#include <SDL.h>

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
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindowView::getFrameSize() const {
    return renderer_ ? renderer_->frameSize() : Size();
}

void SdlWindowView::present() {
    if (!sdl_) return;
    if (captureRequested_) {
        captureRequested_ = false;
        captured_ = captureFrame();
    }
    SDL_RenderPresent(sdl_);
}

Image* SdlWindowView::takeCapturedFrame() {
    Image* img = captured_.get();
    if (img) {
        img->retain();
        img->autorelease();
    }
    captured_ = nullptr;
    return img;
}

void SdlWindowView::reloadRendererState() {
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
