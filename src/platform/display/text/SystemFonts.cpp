/*
 * Finds an installed font for a character through fontconfig. The constructor asks once for a list
 * sorted by likeness to a regular or bold sans-serif; `faceWith` walks that list, opens the first
 * outline font that has the character and keeps it for later calls. If fontconfig gives no
 * configuration, the list stays null and every lookup gives null.
 */
#include "platform/display/text/SystemFonts.h"

#include "platform/display/text/FontFace.h"

#include <fontconfig/fontconfig.h>

namespace lunaveil {

namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Glyphs are drawn as masks in the text's colour, which rules out fonts of pictures.
bool hasOutlineOf(FcPattern* font, char32_t character)
{
    // A property that the pattern lacks leaves its initial value: without FC_OUTLINE a font is
    // ruled out, without FC_COLOR it passes as uncoloured.
    FcBool outline = false, colored = false;
    FcCharSet* characters = nullptr;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    FcPatternGetBool(font, FC_COLOR, 0, &colored);
    FcPatternGetCharSet(font, FC_CHARSET, 0, &characters);
    return outline && !colored && FcCharSetHasChar(characters, character);
}

std::unique_ptr<FontFace> open(FcPattern* font)
{
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    try {
        return file ? std::make_unique<FontFace>(reinterpret_cast<const char*>(file), index) : nullptr;
    } catch (const DecodeError&) {
        return nullptr;
    }
}

} // namespace

// Members are destroyed in reverse order, so the faces go before the patterns that serve as their
// keys, and the configuration goes last.
struct SystemFonts::Catalogue {
    Owned<FcConfig> config{FcInitLoadConfigAndFonts(), FcConfigDestroy};
    /// The likeliest first, and only those that add characters to the ones before.
    Owned<FcFontSet> fonts{nullptr, FcFontSetDestroy};
    /// Null for a font that could not be opened.
    std::map<FcPattern*, std::unique_ptr<FontFace>> faces;
};

SystemFonts::SystemFonts(bool bold) : _catalogue(std::make_unique<Catalogue>())
{
    FcConfig* config = _catalogue->config.get();
    if (!config)
        return;

    const char* name = bold ? "sans-serif:bold:outline=true:color=false" : "sans-serif:outline=true:color=false";
    const Owned<FcPattern> wish(FcNameParse(reinterpret_cast<const FcChar8*>(name)), FcPatternDestroy);
    FcConfigSubstitute(config, wish.get(), FcMatchPattern);
    FcDefaultSubstitute(wish.get());
    FcResult result;
    _catalogue->fonts.reset(FcFontSort(config, wish.get(), true, nullptr, &result));
}

SystemFonts::~SystemFonts() = default;

const FontFace* SystemFonts::faceWith(char32_t character)
{
    auto& [config, fonts, faces] = *_catalogue;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        if (!hasOutlineOf(fonts->fonts[i], character))
            continue;
        // A failed opening is stored as null too, so a font is tried only once and the search
        // moves on to the next.
        const auto [entry, isNew] = faces.try_emplace(fonts->fonts[i]);
        if (isNew)
            entry->second = open(entry->first);
        if (entry->second)
            return entry->second.get();
    }
    return nullptr;
}

} // namespace lunaveil
