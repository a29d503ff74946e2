#pragma once

#include "platform/display/render/DrawList.h"

namespace lunaveil {

/// The GL programs, each doing no more to a pixel than its batch needs, since a software renderer pays for
/// every instruction. They are compiled on first use and go with their context.
class Shaders {
public:
    enum Attribute : unsigned { POSITION, TEX_COORD, COLOR };

    /// `projection` takes pixels to clip space, and must be upright. Throws DisplayError.
    void use(const DrawList& list, const DrawList::Batch& batch, const Matrix& projection);

private:
    enum Kind { PLAIN_COLOR, PICTURE, TINTED_PICTURE, RECOLORED_PICTURE, KIND_COUNT };

    struct Program {
        unsigned name = 0;
        int projection = -1;
        int recoloring = -1;
    };

    static Kind kindOf(const DrawList::Batch& batch);
    static Program link(Kind kind);

    std::array<Program, KIND_COUNT> _programs;
};

} // namespace lunaveil
