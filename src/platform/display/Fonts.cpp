#include "platform/display/Fonts.h"

#include "platform/base/Files.h"
#include "platform/display/text/FontFace.h"
#include "platform/display/text/SystemFonts.h"

namespace lunaveil::fonts {

namespace {

constexpr std::string_view SYSTEM_FONTS = "/usr/share/fonts/opentype/roboto/slab";

/// Regular and bold.
using Family = std::array<Ref<FontFace>, 2>;

thread_local std::map<std::string, Family, std::less<>> families;
thread_local Family defaultFamily;
thread_local std::array<std::optional<SystemFonts>, 2> substitutes;

Ref<FontFace> loadDefault(bool bold)
{
    const char* name = bold ? "RobotoSlab-Bold.otf" : "RobotoSlab-Regular.otf";
    const files::Path packaged = files::programFolder() / "assets/fonts" / name;
    return make<FontFace>(std::filesystem::exists(packaged) ? packaged : files::Path(SYSTEM_FONTS) / name);
}

} // namespace

void add(std::string_view name, const std::filesystem::path& file, bool bold)
{
    Ref<FontFace> face = make<FontFace>(file);
    families[std::string(name)][bold] = std::move(face);
}

bool has(std::string_view name)
{
    return families.contains(name);
}

Ref<FontFace> find(std::string_view name, bool bold)
{
    if (const auto found = families.find(name); found != families.end())
        return found->second[bold] ? found->second[bold] : found->second[!bold];
    bold = bold || name.ends_with(" Bold");
    if (!defaultFamily[bold])
        defaultFamily[bold] = loadDefault(bold);
    return defaultFamily[bold];
}

const FontFace* substitute(char32_t character, bool bold)
{
    if (!substitutes[bold])
        substitutes[bold].emplace(bold);
    return substitutes[bold]->faceWith(character);
}

} // namespace lunaveil::fonts
