#pragma once

#include "platform/base/Ref.h"

#include <memory>

namespace lunaveil {

class FontFace;

/// The fonts installed on this machine, which stand in for the characters that the game's own face lacks.
/// Each is opened when it is first needed.
class SystemFonts {
public:
    explicit SystemFonts(bool bold);
    ~SystemFonts();

    /// Null when no font has the character as an outline. The face lives as long as this does.
    const FontFace* faceWith(char32_t character);

private:
    struct Catalogue;

    std::unique_ptr<Catalogue> _catalogue;
};

} // namespace lunaveil
