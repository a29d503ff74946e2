/*
 * Opens one scalable font in FreeType and HarfBuzz side by side and keeps both for the life of the
 * face. Shaping goes through HarfBuzz and gives glyph ids with advances and offsets as shares of
 * the font size; rasterising takes such an id and draws it through FreeType at a given pixel size.
 * Both change state held in `Libraries`, although the methods are const, so two threads must not
 * use one face at once.
 */
#include "platform/display/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace lunaveil {

namespace {

/// FreeType counts in 64ths of a pixel, and its matrices in 65536ths.
constexpr int SUBPIXELS = 64;
constexpr FT_Fixed ONE = 0x10000;
constexpr FT_Fixed SLANT = ONE / 5;

// An id does not come back when its face dies, so glyphs cached under it are not taken for those
// of a newer face. Each thread counts for itself.
thread_local uint32_t nextId = 0;

} // namespace

struct FontFace::Libraries {
    ~Libraries()
    {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        FT_Done_FreeType(freeType);
    }

    FT_Library freeType = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

FontFace::FontFace(const std::filesystem::path& file, int index)
    : _libraries(std::make_unique<Libraries>()), _id(nextId++)
{
    // The names bind to the members in the order of their declaration, so reordering `Libraries`
    // changes what each one means here.
    auto& [freeType, face, font, buffer] = *_libraries;
    // The test of the metrics keeps the divisor in `ascent` above zero. A throw still frees what
    // was opened, since `_libraries` is already built.
    if (FT_Init_FreeType(&freeType) || FT_New_Face(freeType, file.c_str(), index, &face) || !FT_IS_SCALABLE(face) ||
        face->ascender <= face->descender)
        throw DecodeError(file.string() + " is missing or is not a scalable font");

    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    // The upper half of an index counts the named weights of a variable font, from 1.
    hb_face_t* tables = hb_face_create(blob, index & 0xFFFF);
    font = hb_font_create(tables);
    if (const int instance = index >> 16)
        hb_font_set_var_named_instance(font, instance - 1);
    // The font holds its own reference to the tables, and they hold one to the blob.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
}

FontFace::~FontFace() = default;

float FontFace::ascent() const
{
    const FT_Face face = _libraries->face;
    // The descender is negative below the baseline: 800 and -200 give 0.8.
    return static_cast<float>(face->ascender) / (face->ascender - face->descender);
}

bool FontFace::has(char32_t character) const
{
    return FT_Get_Char_Index(_libraries->face, character) != 0;
}

std::vector<FontFace::Glyph> FontFace::shape(std::string_view text, const Stretch& stretch, bool kerning) const
{
    const bool rightToLeft = stretch.level % 2 == 1;
    hb_buffer_t* buffer = _libraries->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text goes in along with the range, so letters can join according to neighbours
    // outside it, and clusters count from the start of the text.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), stretch.begin,
                       static_cast<int>(stretch.end - stretch.begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    // Without ligatures a caret can stand between any two letters.
    const hb_feature_t features[]{{HB_TAG('k', 'e', 'r', 'n'), kerning, 0, HB_FEATURE_GLOBAL_END},
                                  {HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END}};
    hb_shape(_libraries->font, buffer, features, std::size(features));
    // HarfBuzz gives right-to-left glyphs from left to right; turned round, they stand in reading
    // order.
    if (rightToLeft)
        hb_buffer_reverse(buffer);

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float unit = 1.f / _libraries->face->units_per_EM;
    std::vector<Glyph> glyphs(hb_buffer_get_length(buffer));
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = {this,
                     infos[i].codepoint,
                     infos[i].cluster,
                     positions[i].x_advance * unit,
                     {positions[i].x_offset * unit, -positions[i].y_offset * unit},
                     stretch.level};
    return glyphs;
}

Mask FontFace::rasterize(uint32_t glyph, float pixelSize, float shift, bool slanted) const
{
    const FT_Face face = _libraries->face;
    FT_Matrix slant{ONE, slanted ? SLANT : 0, 0, ONE};
    // In 64ths: a shift of 1/3 becomes 21.
    FT_Vector pen{std::lround(shift * SUBPIXELS), 0};
    FT_Set_Transform(face, &slant, &pen);
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * SUBPIXELS), 0, 0) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP))
        return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Mask mask{face->glyph->bitmap_left, -face->glyph->bitmap_top, static_cast<int>(bitmap.width),
              static_cast<int>(bitmap.rows)};
    // Rows may be padded up to the pitch, so only the first `width` bytes of each are taken.
    for (int row = 0; row < mask.height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, mask.width, std::back_inserter(mask.coverage));
    return mask.trimmed();
}

} // namespace lunaveil
