#pragma once

#include "platform/controls/Scroller.h"

namespace lunaveil {

/// Scrolls whatever is added to its `content()`, from the content's origin to the far edge of its children.
class ScrollContainer : public Scroller {
public:
    explicit ScrollContainer(Direction direction = Direction::vertical) : Scroller(direction) {}

    using Scroller::content;

    /// Measures the content again; call it after changing that.
    void layOut();

private:
    float contentLength() const override { return _length; }

    float _length = 0;
};

} // namespace lunaveil
