#include "Fuzz.h"

#include "platform/display/Pictures.h"

void lunaveil::fuzz(ByteView input)
{
    const Bitmap bitmap = pictures::decode(input);
    if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4)
        throw std::logic_error("The picture's size and its pixels disagree");
}
