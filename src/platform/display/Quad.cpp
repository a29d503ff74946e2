/*
 * Fills a rectangle at the origin with one colour; measuring and painting use the same rectangle,
 * and both setters go through `change` to store their value.
 */
#include "platform/display/Quad.h"

#include "platform/display/render/Painter.h"

namespace lunaveil {

Quad::Quad(float width, float height, Color color) : _size{width, height}, _color(color) {}

void Quad::setColor(Color color)
{
    change(_color, color);
}

void Quad::setNaturalSize(Size size)
{
    change(_size, size);
}

Rect Quad::boundsUnder(const Matrix& transform) const
{
    return transform.apply(Rect::of(_size));
}

void Quad::paint(Painter& painter)
{
    painter.fill(Rect::of(_size), _color);
}

} // namespace lunaveil
