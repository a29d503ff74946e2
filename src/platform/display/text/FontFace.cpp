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

FontFace::FontFace(Bytes file) : _file(std::move(file)), _libraries(std::make_unique<Libraries>()), _id(nextId++)
{
    auto& [freeType, face, font, buffer] = *_libraries;
    if (FT_Init_FreeType(&freeType) ||
        FT_New_Memory_Face(freeType, reinterpret_cast<const FT_Byte*>(_file.data()), _file.size(), 0, &face) ||
        !FT_IS_SCALABLE(face) || face->ascender <= face->descender)
        throw DecodeError("not a scalable font");

    hb_blob_t* blob = hb_blob_create(_file.data(), _file.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* tables = hb_face_create(blob, 0);
    font = hb_font_create(tables);
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
}

FontFace::~FontFace() = default;

float FontFace::ascent() const
{
    const FT_Face face = _libraries->face;
    return static_cast<float>(face->ascender) / (face->ascender - face->descender);
}

std::vector<FontFace::Glyph> FontFace::shape(std::string_view line, bool kerning) const
{
    hb_buffer_t* buffer = _libraries->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    // Without ligatures a caret can stand between any two letters.
    const hb_feature_t features[]{{HB_TAG('k', 'e', 'r', 'n'), kerning, 0, HB_FEATURE_GLOBAL_END},
                                  {HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END}};
    hb_shape(_libraries->font, buffer, features, std::size(features));

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float unit = 1.f / _libraries->face->units_per_EM;
    std::vector<Glyph> glyphs(hb_buffer_get_length(buffer));
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = {infos[i].codepoint,
                     infos[i].cluster,
                     positions[i].x_advance * unit,
                     {positions[i].x_offset * unit, -positions[i].y_offset * unit}};
    return glyphs;
}

Mask FontFace::rasterize(uint32_t glyph, float pixelSize, float shift, bool slanted) const
{
    const FT_Face face = _libraries->face;
    FT_Matrix slant{ONE, slanted ? SLANT : 0, 0, ONE};
    FT_Vector pen{std::lround(shift * SUBPIXELS), 0};
    FT_Set_Transform(face, &slant, &pen);
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * SUBPIXELS), 0, 0) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP))
        return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Mask mask{face->glyph->bitmap_left, -face->glyph->bitmap_top, static_cast<int>(bitmap.width),
              static_cast<int>(bitmap.rows)};
    for (int row = 0; row < mask.height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, mask.width, std::back_inserter(mask.coverage));
    return mask.trimmed();
}

} // namespace lunaveil
