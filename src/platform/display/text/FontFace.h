#pragma once

#include "platform/base/Bytes.h"
#include "platform/display/render/Effects.h"

#include <filesystem>
#include <memory>

namespace lunaveil {

/// One weight of one typeface: HarfBuzz places its glyphs and FreeType draws them.
class FontFace {
public:
    /// Lengths are shares of the font size.
    struct Glyph {
        const FontFace* face;
        uint32_t id;
        /// The first byte of the text that it stands for.
        uint32_t cluster;
        float advance;
        Point offset;
        int level;
    };

    /// Some bytes of a text that run one way.
    struct Stretch {
        size_t begin;
        size_t end;
        /// How deep it lies in stretches of alternating direction; right to left when odd.
        int level = 0;
    };

    /// `index` picks a face from a file that has several. Throws DecodeError.
    explicit FontFace(const std::filesystem::path& file, int index = 0);
    ~FontFace();

    /// Tells this face from all others, also from those that are gone.
    uint32_t id() const { return _id; }
    /// The share of a line's height that lies above the baseline.
    float ascent() const;

    bool has(char32_t character) const;
    /// In the order in which they are read.
    std::vector<Glyph> shape(std::string_view text, const Stretch& stretch, bool kerning) const;
    /// Placed relative to the pen on the baseline, which stands `shift` of a pixel to the right of the origin.
    Mask rasterize(uint32_t glyph, float pixelSize, float shift, bool slanted) const;

private:
    struct Libraries;

    std::unique_ptr<Libraries> _libraries;
    uint32_t _id;
};

} // namespace lunaveil
