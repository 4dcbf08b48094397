// What Label needs from the platform: UTF-8 text rendered with a TrueType
// font file into a picture. Backends implement it (engine/src/backends/);
// the one in use comes from pel/platform/Backends.h.
#pragma once

#include <string>

#include "pel/base/RefPtr.h"
#include "pel/media/Image.h"

namespace pel {

enum class TextHAlignment;

class FontRasterizer {
public:
    struct Result {
        enum class Status {
            Rendered,
            NoRenderer,    // the font renderer cannot start
            FontFailed,    // the font file does not open at that size
            RenderFailed,  // the text does not render with it
        };
        Status status = Status::Rendered;
        std::string error;   // why not, in the backend's words
        RefPtr<Image> image; // set when rendered
    };

    virtual ~FontRasterizer() = default;

    // `text` (not empty) drawn white on transparent with the font file at
    // `pixelSize`. `wrap`: lines break at line feeds and, when `wrapWidth`
    // > 0, wherever a line would get wider than `wrapWidth` pixels; the lines
    // are aligned by `align`. Otherwise one line. Fonts stay open for the
    // process once used.
    virtual Result render(const std::string& fontFile, int pixelSize, const std::string& text, bool wrap,
                          float wrapWidth, TextHAlignment align) = 0;
};

}  // namespace pel
