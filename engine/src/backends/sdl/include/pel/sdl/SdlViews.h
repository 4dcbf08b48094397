// The two drawing surfaces of the desktop build, both drawn by SdlRenderer:
//  - SdlWindowView: a window with SDL's default (accelerated) renderer;
//  - OffscreenView: a software surface for headless runs, tests and tools,
//    whose current frame can be captured or saved as a PNG at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pel/base/RefPtr.h"
#include "pel/media/Image.h"
#include "pel/sdl/SdlRenderer.h"
#include "pel/scene/Director.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace pel {

// A frame's pixels as SDL's ARGB8888 rows, top to bottom, with no padding
// (width * height * 4 bytes: B, G, R, A on a little-endian machine); alpha
// says nothing (a frame is opaque).
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> argb;
};

// SDL's allocations of 2 MB or more (the software renderer's texture
// pixels, which SDL clears as it makes them) start on 2 MB boundaries, each
// whole 2 MB of them asked to be backed by huge pages: a 768x1024 picture's
// texture is then faulted in a few pages at a time rather than 768, on the
// game thread in the first frame. Freed as before (the C library's own
// blocks). Before SDL starts; once per process.
void useHugePagesForLargeSdlBlocks();

class OffscreenView : public View {
public:
    // Null (with a log line) when the surface cannot be made.
    static std::unique_ptr<OffscreenView> create(int width, int height);
    ~OffscreenView() override;

    Size getFrameSize() const override;
    Renderer* getRenderer() override { return renderer_.get(); }
    void present() override {}  // the frame stays in the surface for capture
    // Re-creates the software renderer and drops every uploaded texture.
    void reloadRendererState() override;

    // The current content of the surface (autoreleased).
    Image* captureFrame();
    // The same as it lies in the surface: a copy of its rows, no conversion.
    bool copyFrame(FramePixels& out);
    bool saveFramePNG(const std::string& path);

private:
    OffscreenView() = default;
    bool makeRenderer();
    SDL_Surface* surface_ = nullptr;
    void* pixels_ = nullptr;  // the surface's, ours
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

class SdlWindowView : public View {
public:
    struct Options {
        std::string title = "Pelmora";
        int width = static_cast<int>(kDefaultFrameSize.width);  // frame size in pixels
        int height = static_cast<int>(kDefaultFrameSize.height);
        bool vsync = false;
        bool hidden = false;
        bool software = false;  // SDL's software renderer instead of the default
    };
    // Initialises SDL video when needed. Null (with a log line) on failure.
    static std::unique_ptr<SdlWindowView> create(const Options& options);
    ~SdlWindowView() override;

    Size getFrameSize() const override;
    Renderer* getRenderer() override { return renderer_.get(); }
    void present() override;
    void reloadRendererState() override;

    // The frame drawn so far (call before present()).
    Image* captureFrame();
    // Keeps the frame now being made: it is drawn into a texture the view
    // keeps, and shown from there as it is presented. The kept frame stays
    // until the next request (or the renderer is made anew), and can be
    // read back between frames, when the drawing has long finished, instead
    // of making the frame wait for the read at present.
    void requestCapture();
    bool holdsCapture() const { return captureHeld_; }
    // The kept frame read back, as the texture holds it (false when none).
    bool copyCapture(FramePixels& out);
    // The same as a picture (autoreleased; null when none).
    Image* takeCapturedFrame();

    // Reading the kept frame back a few rows a frame (readBytesPerFrame at
    // most, before the first draw of each frame after the kept one, when no
    // drawing waits to be done before the read), so that no frame waits for
    // a whole phone-sized read: `done` gets the pixels once every row is in
    // (or an empty frame when the kept frame is gone). Asked while a frame is
    // being kept, the read is of that frame; asked later, of the one held;
    // with none, `done` runs at once with nothing. Several readers of one
    // frame share one read. A new capture or a new renderer finishes a read
    // under way first.
    using CaptureReader = std::function<void(FramePixels&)>;
    void readCaptureLater(CaptureReader done);
    // The Director's frame reader: keeps the frame about to be drawn and
    // gives it back as a picture (RGBA, opaque), read as above.
    bool readFrameLater(std::function<void(Image*)> fn) override;
    void beforeFrame() override;
    // Reads what is left of a read under way now and hands it over.
    void finishCaptureRead();
    bool readingCapture() const { return !readers_.empty() || !pictureReaders_.empty(); }
    static constexpr size_t kReadBytesPerFrame = 512 * 1024;
    void setReadBytesPerFrame(size_t bytes) { readBytesPerFrame_ = bytes ? bytes : kReadBytesPerFrame; }
    SDL_Window* window() const { return window_; }
    // Name of the SDL render driver in use ("opengl", "software", ...).
    std::string driverName() const;

private:
    SdlWindowView() = default;
    bool makeRenderer();
    Options opts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Texture* captureTarget_ = nullptr;  // made by the first request, kept
    bool capturing_ = false;    // the frame being made goes into the target
    bool captureHeld_ = false;  // the target holds a presented frame
    // A read of the kept frame under way: rows [0, readRow_) are in readFrame_.
    std::vector<CaptureReader> readers_;
    std::vector<std::function<void(Image*)>> pictureReaders_;
    FramePixels readFrame_;             // the rows read so far
    std::vector<uint8_t> readPicture_;  // the same as RGBA, for picture readers
    int readRow_ = 0;
    bool readStarted_ = false;  // the frame is presented: rows may be read
    size_t readBytesPerFrame_ = kReadBytesPerFrame;
    bool startRead();
    bool readRows(int rows);
    void deliverRead(bool complete);
};

// Draws the running scene now and returns the frame as a picture (the game's
// photo function). Null when the director has no view that can be read.
Image* captureScreen();

}  // namespace pel
