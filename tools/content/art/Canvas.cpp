/*
 * Holds pictures as plain pixel arrays and lets cairo and librsvg draw straight into them. A
 * canvas owns its pixels, while surfaces and pens merely borrow them, so what is drawn appears in
 * the canvas without copying back. Cropping, resizing and tinting give new canvases and leave the
 * old one alone. Encoding goes through a Bitmap, whose bytes are in another order.
 */
#include "content/art/Canvas.h"

#include "platform/display/Pictures.h"

#include <algorithm>
#include <cstring>
#include <librsvg/rsvg.h>

namespace lunaveil::content {

namespace {

constexpr int JPEG_QUALITY = 93;

[[noreturn]] void fail(GError* error)
{
    // Takes over the error and frees it once the exception has copied its message.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw Mistake(error->message);
}

} // namespace

Canvas::Canvas(int width, int height, uint32_t fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill)
{
}

Canvas Canvas::fromSvg(std::string_view document, int width, int height)
{
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!svg)
        fail(error);

    Canvas canvas(width, height);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(svg.get(), canvas.pen().get(), &viewport, &error))
        fail(error);
    return canvas;
}

Canvas Canvas::fromPng(const Path& file)
{
    const CairoSurface png(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked for.
    if (const auto status = cairo_surface_status(png.get()))
        throw ContentError(file, cairo_status_to_string(status));
    Canvas canvas(cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get()));
    const Pen pen = canvas.pen();
    // Painting converts whatever pixel format the file was loaded in to the canvas's own.
    cairo_set_source_surface(pen.get(), png.get(), 0, 0);
    cairo_paint(pen.get());
    return canvas;
}

Canvas Canvas::fromBytes(ByteView bytes, int width, int height)
{
    Canvas canvas(width, height);
    // Missing bytes leave the remaining pixels transparent, and surplus ones are ignored.
    std::memcpy(canvas._pixels.data(), bytes.data(), std::min(bytes.size(), canvas.bytes().size()));
    return canvas;
}

ByteView Canvas::bytes() const
{
    return {reinterpret_cast<const char*>(_pixels.data()), _pixels.size() * sizeof(uint32_t)};
}

Canvas::Area Canvas::visibleArea(uint32_t alpha, int margin) const
{
    // The right and bottom edges are exclusive, one past the last visible pixel.
    int left = _width, top = _height, right = 0, bottom = 0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (at(x, y) >> 24 > alpha) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = y + 1;
            }
        }
    }
    // Nothing was visible. One pixel is kept so that a crop still yields a picture.
    if (right == 0)
        return {0, 0, 1, 1};
    // The margin stops at the canvas's edge. With pixels 3 to 6 visible in a width of 10, a margin
    // of 1 gives left 2 and width 6.
    left = std::max(left - margin, 0);
    top = std::max(top - margin, 0);
    return {left, top, std::min(right + margin, _width) - left, std::min(bottom + margin, _height) - top};
}

// The area must lie within the canvas, as it is not checked here.
Canvas Canvas::cropped(const Area& area) const
{
    Canvas part(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            part.at(x, y) = at(area.x + x, area.y + y);
    }
    return part;
}

Canvas Canvas::resized(int width, int height) const
{
    Canvas result(width, height);
    const Pen pen = result.pen();
    cairo_scale(pen.get(), 1.0 * width / _width, 1.0 * height / _height);
    cairo_set_source_surface(pen.get(), surface().get(), 0, 0);
    // Repeats the edge pixels outwards, so that filtering does not blend the borders with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
    cairo_paint(pen.get());
    return result;
}

Canvas Canvas::tinted(uint32_t rgb) const
{
    Canvas result = *this;
    for (uint32_t& pixel : result._pixels) {
        // A channel of 0x80 under a tint of 0x80 becomes 128 * 128 / 255 = 64, and a white tint
        // changes nothing. Colours can only fall while alpha stays, so the pixels remain validly
        // premultiplied.
        const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * (rgb >> shift & 0xFF) / 255 << shift; };
        pixel = (pixel & 0xFF000000) | channel(16) | channel(8) | channel(0);
    }
    return result;
}

CairoSurface Canvas::surface() const
{
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(_pixels.data()));
    // Four bytes a pixel already meet cairo's row alignment, so rows need no padding.
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, _width, _height, _width * 4),
            cairo_surface_destroy};
}

Pen Canvas::pen()
{
    // The context keeps its own reference to the surface, so the handle may go at once.
    return {cairo_create(surface().get()), cairo_destroy};
}

Bitmap Canvas::toBitmap() const
{
    Bitmap bitmap(_width, _height);
    uint8_t* out = bitmap.pixels.data();
    for (const uint32_t pixel : _pixels) {
        // Red, green, blue, then alpha: 0x80402010 is written as 40 20 10 80.
        for (const int shift : {16, 8, 0, 24})
            *out++ = static_cast<uint8_t>(pixel >> shift);
    }
    return bitmap;
}

Bytes Canvas::toPng() const
{
    return pictures::encodePng(toBitmap());
}

Bytes Canvas::toJpeg() const
{
    return pictures::encodeJpeg(toBitmap(), JPEG_QUALITY);
}

} // namespace lunaveil::content
