/*
 * Keeps one face per weight and one set of substitutes per weight for each thread, and loads each
 * on first use. A name matters only through its " Bold" ending.
 */
#include "platform/display/Fonts.h"

#include "platform/base/Files.h"
#include "platform/display/text/FontFace.h"
#include "platform/display/text/SystemFonts.h"

namespace lunaveil::fonts {

namespace {

constexpr std::string_view SYSTEM_FONTS = "/usr/share/fonts/opentype/roboto/slab";

/// Regular and bold.
thread_local std::array<Ref<FontFace>, 2> faces;
thread_local std::array<std::optional<SystemFonts>, 2> substitutes;

Ref<FontFace> load(bool bold)
{
    const char* name = bold ? "RobotoSlab-Bold.otf" : "RobotoSlab-Regular.otf";
    // The packaged file wins. The system path is not checked here, so a file missing from both
    // places surfaces only when the face is made.
    const files::Path packaged = files::programFolder() / "assets/fonts" / name;
    return make<FontFace>(std::filesystem::exists(packaged) ? packaged : files::Path(SYSTEM_FONTS) / name);
}

} // namespace

Ref<FontFace> find(std::string_view name, bool bold)
{
    // The flag also serves as the index into `faces`, 0 or 1.
    bold = bold || name.ends_with(" Bold");
    if (!faces[bold])
        faces[bold] = load(bold);
    return faces[bold];
}

const FontFace* substitute(char32_t character, bool bold)
{
    if (!substitutes[bold])
        substitutes[bold].emplace(bold);
    return substitutes[bold]->faceWith(character);
}

} // namespace lunaveil::fonts
