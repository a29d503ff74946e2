/*
 * Parses the input as an atlas description and builds its textures.
 */
#include "Fuzz.h"

#include "platform/display/TextureAtlas.h"

void lunaveil::fuzz(ByteView input)
{
    TextureAtlas(Texture::fromColor(16, 16), AtlasDescription::parse(input)).getTextures();
}
