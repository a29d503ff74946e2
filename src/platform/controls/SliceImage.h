#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace lunaveil {

/// A texture with the grid that cuts it in nine: the rectangle of its centre, in the texture's units.
struct NineSlice {
    Ref<Texture> texture;
    Rect grid;
};

/// A picture that is resized by stretching its middle while its rims keep their size. Rims that don't fit
/// shrink together. It starts at the size of its texture.
class SliceImage : public DisplayObject {
public:
    void dispose() override;

    const Ref<Texture>& texture() const { return _slices.texture; }
    Color color() const { return _color; }
    void setColor(Color color);

    /// These resize the picture and leave the scale as it is.
    void setWidth(float width) override;
    void setHeight(float height) override;
    void readjustSize();
    Rect boundsUnder(const Matrix& transform) const override;

protected:
    explicit SliceImage(NineSlice slices);

    /// Keeps the size.
    void setSlices(NineSlice slices);
    void paint(Painter& painter) override;

private:
    NineSlice _slices;
    Size _size;
    Color _color = 0xFFFFFF;
};

/// Stretches in both directions.
class NineSliceImage : public SliceImage {
public:
    explicit NineSliceImage(NineSlice slices) : SliceImage(std::move(slices)) {}
    NineSliceImage(Ref<Texture> texture, const Rect& grid) : SliceImage({std::move(texture), grid}) {}

    using SliceImage::setSlices;
};

/// Keeps its two ends along one direction, and is simply scaled in the other.
class ThreeSliceImage : public SliceImage {
public:
    enum class Direction { horizontal, vertical };

    /// `first` and `middle` are the lengths of the first two regions; the third takes the rest.
    ThreeSliceImage(const Ref<Texture>& texture, float first, float middle,
                    Direction direction = Direction::horizontal);
};

} // namespace lunaveil
