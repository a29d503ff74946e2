#pragma once

#include "platform/display/DisplayObject.h"

namespace lunaveil {

/// A rectangle of one colour. With an opacity of 0 it still takes touches, and costs nothing to paint.
class Quad : public DisplayObject {
public:
    Quad(float width, float height, Color color = 0xFFFFFF);

    Color color() const { return _color; }
    void setColor(Color color);

    /// The size before scaling.
    Size naturalSize() const { return _size; }
    void setNaturalSize(Size size);

    Rect boundsUnder(const Matrix& transform) const override;

protected:
    void paint(Painter& painter) override;

private:
    Size _size;
    Color _color;
};

} // namespace lunaveil
