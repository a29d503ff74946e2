/*
 * Runs both picture readers over the input and throws if a decoded bitmap does not hold exactly
 * four entries for each pixel.
 */
#include "Fuzz.h"

#include "platform/display/PackedPicture.h"
#include "platform/display/Pictures.h"

void lunaveil::fuzz(ByteView input)
{
    // The strip unpacked is one row at half the height, rounded down.
    if (const auto packed = PackedPicture::open(make<const Bytes>(input)))
        packed->unpack({0, packed->height() / 2, packed->width(), 1});

    const Bitmap bitmap = pictures::decode(input);
    if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4)
        throw std::logic_error("The picture's size and its pixels disagree");
}
