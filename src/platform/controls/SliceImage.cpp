/*
 * Draws a texture as a grid of three by three cells whose middle row and column stretch to fill
 * the picture's size. Setters only record slices, size and colour; `paint` works out the cuts for
 * both directions afresh and draws the nine cells from them. A picture in three slices is the same
 * grid with no rims in one direction.
 */
#include "platform/controls/SliceImage.h"

#include "platform/display/render/Painter.h"

namespace lunaveil {

namespace {

/// The four lines that cut one direction in three, in the texture and in the picture.
struct Cuts {
    Cuts(float textureLength, float middleStart, float middleEnd, float length)
    {
        // The start is clamped first because it is the lower bound for the end. The cuts thus stay
        // in ascending order even when the grid reaches beyond the texture.
        middleStart = std::clamp(middleStart, 0.f, textureLength);
        middleEnd = std::clamp(middleEnd, middleStart, textureLength);
        const float lastRim = textureLength - middleEnd;
        // Rims of 20 and 30 in a length of 25 are scaled by 0.5, which puts the target lines at 0,
        // 10, 10 and 25: the middle vanishes. Without rims the condition is false for a length of
        // 0 or more, so nothing is divided by zero.
        const float rimScale = length < middleStart + lastRim ? length / (middleStart + lastRim) : 1;
        source = {0, middleStart, middleEnd, textureLength};
        target = {0, middleStart * rimScale, length - lastRim * rimScale, length};
    }

    std::array<float, 4> source;
    std::array<float, 4> target;
};

Rect cell(const std::array<float, 4>& columns, const std::array<float, 4>& rows, size_t column, size_t row)
{
    return Rect::between({columns[column], rows[row]}, {columns[column + 1], rows[row + 1]});
}

NineSlice threeSlices(const Ref<Texture>& texture, float first, float middle, ThreeSliceImage::Direction direction)
{
    // The grid covers the whole texture in the other direction, leaving no rims there. A
    // horizontal 10 and 30 of a texture 50 wide leave 10 for the third region.
    const Size size = texture ? texture->size() : Size{};
    return {texture, direction == ThreeSliceImage::Direction::horizontal ? Rect{first, 0, middle, size.height}
                                                                         : Rect{0, first, size.width, middle}};
}

} // namespace

SliceImage::SliceImage(NineSlice slices) : _slices(std::move(slices))
{
    readjustSize();
}

void SliceImage::dispose()
{
    // Lets go of the texture; `paint` then draws nothing, while the size stays.
    setSlices({});
    DisplayObject::dispose();
}

void SliceImage::setColor(Color color)
{
    change(_color, color);
}

void SliceImage::setWidth(float width)
{
    change(_size.width, std::max(0.f, width));
}

void SliceImage::setHeight(float height)
{
    change(_size.height, std::max(0.f, height));
}

void SliceImage::readjustSize()
{
    change(_size, texture() ? texture()->size() : Size{});
}

Rect SliceImage::boundsUnder(const Matrix& transform) const
{
    return transform.apply(Rect::of(_size));
}

void SliceImage::setSlices(NineSlice slices)
{
    _slices = std::move(slices);
    invalidate();
}

void SliceImage::paint(Painter& painter)
{
    if (!texture())
        return;
    // An empty grid makes the whole texture the centre, so the picture is simply stretched.
    const Rect grid = _slices.grid.isEmpty() ? Rect::of(texture()->size()) : _slices.grid;
    const Cuts across(texture()->width(), grid.x, grid.right(), _size.width);
    const Cuts down(texture()->height(), grid.y, grid.bottom(), _size.height);
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
            painter.drawTexture(*texture(), cell(across.target, down.target, column, row),
                                cell(across.source, down.source, column, row), _color);
}

ThreeSliceImage::ThreeSliceImage(const Ref<Texture>& texture, float first, float middle, Direction direction)
    : SliceImage(threeSlices(texture, first, middle, direction))
{
}

} // namespace lunaveil
