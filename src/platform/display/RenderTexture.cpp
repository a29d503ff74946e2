/*
 * Makes a texture on a canvas surface and records objects into that surface's drawing, in stage
 * units that a view maps to pixels.
 */
#include "platform/display/RenderTexture.h"

#include "platform/display/render/Painter.h"
#include "platform/display/render/Surface.h"

namespace lunaveil {

namespace {

int wholePixels(float length)
{
    return std::max(1, static_cast<int>(std::ceil(length)));
}

} // namespace

// Only the canvas is rounded up: 33.5 units at scale 1.5 use 50.25 pixels of 51, which keeps the
// scale exact.
RenderTexture::RenderTexture(float width, float height, float scale)
    : Texture(make<Surface>(Surface::Kind::canvas, wholePixels(width * scale), wholePixels(height * scale)),
              {0, 0, width * scale, height * scale}, {0, 0, width, height}, {width, height}, {})
{
}

void RenderTexture::draw(DisplayObject& object)
{
    Painter painter(surface()->editDrawing(), {.feather = true, .once = true});
    painter.setView(Matrix::mapping(content(), region()), region());
    painter.draw(object);
}

} // namespace lunaveil
