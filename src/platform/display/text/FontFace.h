#pragma once

#include "platform/base/Bytes.h"
#include "platform/display/render/Effects.h"

#include <memory>

namespace lunaveil {

/// One weight of one typeface: HarfBuzz places its glyphs and FreeType draws them.
class FontFace {
public:
    /// Lengths are shares of the font size.
    struct Glyph {
        uint32_t id;
        /// The first byte of the text that it stands for.
        uint32_t cluster;
        float advance;
        Point offset;
    };

    /// Throws DecodeError.
    explicit FontFace(Bytes file);
    ~FontFace();

    /// Tells this face from all others, also from those that are gone.
    uint32_t id() const { return _id; }
    /// The share of a line's height that lies above the baseline.
    float ascent() const;

    std::vector<Glyph> shape(std::string_view line, bool kerning) const;
    /// Placed relative to the pen on the baseline, which stands `shift` of a pixel to the right of the origin.
    Mask rasterize(uint32_t glyph, float pixelSize, float shift, bool slanted) const;

private:
    struct Libraries;

    Bytes _file;
    std::unique_ptr<Libraries> _libraries;
    uint32_t _id;
};

} // namespace lunaveil
