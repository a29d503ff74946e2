#pragma once

#include "content/Sources.h"
#include "platform/display/Bitmap.h"

#include <cairo.h>

namespace lunaveil::content {

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// Premultiplied pixels, each 0xAARRGGBB as cairo has them.
class Canvas {
public:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    Canvas() = default;
    Canvas(int width, int height, uint32_t fill = 0);

    /// Throws Mistake.
    static Canvas fromSvg(std::string_view document, int width, int height);
    static Canvas fromPng(const Path& file);
    static Canvas fromBytes(ByteView bytes, int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    uint32_t& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    uint32_t at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    ByteView bytes() const;

    /// The box around all pixels that are more opaque than `alpha`, widened by `margin`; never empty.
    Area visibleArea(uint32_t alpha = 0, int margin = 0) const;
    Canvas cropped(const Area& area) const;
    Canvas resized(int width, int height) const;
    Canvas tinted(uint32_t rgb) const;

    /// For drawing this canvas, which must outlive the surface.
    CairoSurface surface() const;
    /// For drawing on this canvas, which must outlive the pen.
    Pen pen();

    Bitmap toBitmap() const;
    Bytes toPng() const;
    /// What is transparent turns black.
    Bytes toJpeg() const;

    friend bool operator==(const Canvas&, const Canvas&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
};

} // namespace lunaveil::content
