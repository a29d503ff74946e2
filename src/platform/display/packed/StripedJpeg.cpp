/*
 * Makes and reads JPEG files that restart markers cut into stripes, so that part of a picture can
 * be decoded without the rest. Opening a file checks its layout and notes where the stripes lie.
 * Unpacking puts the stripes it needs behind the header, with the height changed to match, and
 * decodes that smaller file. Joining uses the same assembly to build a whole file from single
 * stripes.
 */
#include "platform/display/packed/StripedJpeg.h"

#include "platform/display/Pictures.h"

#include <span>

namespace lunaveil {

namespace {

constexpr ByteView START_OF_IMAGE = "\xFF\xD8";
constexpr ByteView END_OF_IMAGE = "\xFF\xD9";
constexpr ByteView FRAME = "\xFF\xC0";
constexpr ByteView SCAN = "\xFF\xDA";
constexpr ByteView RESTART_INTERVAL = "\xFF\xDD";
constexpr uint8_t FIRST_RESTART = 0xD0;
constexpr int RESTART_CYCLE = 8;

// Within the frame's segment.
constexpr size_t HEIGHT_AT = 5;
constexpr size_t WIDTH_AT = 7;
constexpr size_t SAMPLING_AT = 11;
constexpr char SAMPLING_420 = 0x22;

int wordAt(ByteView bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]);
}

Bytes word(int value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

/// Blocks are as wide as stripes are high.
int blocksFor(int pixels)
{
    return (pixels + StripedJpeg::STRIPE_HEIGHT - 1) / StripedJpeg::STRIPE_HEIGHT;
}

/// The header's segment that begins with `marker`; empty if there is none.
ByteView segment(ByteView file, ByteView marker)
{
    for (size_t at = START_OF_IMAGE.size(); at + 4 <= file.size();) {
        // The length counts its own two bytes but not the marker's, so a length of 17 makes a
        // segment of 19 bytes. The walk ends at the scan, because the pixels behind it have no
        // length to step over.
        const ByteView found = file.substr(at, 2 + wordAt(file, at + 2));
        if (found.starts_with(marker))
            return found;
        if (found.starts_with(SCAN))
            break;
        at += found.size();
    }
    return {};
}

/// All that comes before the pixels; empty if there are none.
ByteView headerOf(ByteView file)
{
    const ByteView scan = segment(file, SCAN);
    return scan.empty() ? scan : file.substr(0, scan.data() + scan.size() - file.data());
}

std::vector<ByteView> splitAtRestarts(ByteView scan)
{
    std::vector<ByteView> stripes;
    size_t start = 0;
    for (size_t at = 0; (at = scan.find('\xFF', at)) != scan.npos && at + 1 < scan.size(); at += 2) {
        // Within the pixels an FF byte of data is followed by 00, so FF D0 to FF D7 can only be
        // restarts. The cast wraps smaller bytes round: 00 becomes 48 and fails the same
        // comparison.
        if (static_cast<uint8_t>(scan[at + 1] - FIRST_RESTART) < RESTART_CYCLE) {
            stripes.push_back(scan.substr(start, at - start));
            start = at + 2;
        }
    }
    stripes.push_back(scan.substr(start));
    return stripes;
}

ByteView scanOf(ByteView file)
{
    file.remove_prefix(headerOf(file).size());
    return file.substr(0, file.rfind(END_OF_IMAGE));
}

Bytes assemble(ByteView header, std::span<const ByteView> stripes, int height)
{
    Bytes file(header);
    // The header must contain a frame segment. Its place in the view is also its place in the
    // copy.
    file.replace(segment(header, FRAME).data() - header.data() + HEIGHT_AT, 2, word(height));
    for (size_t index = 0; index < stripes.size(); ++index) {
        // Markers are numbered afresh from D0, whichever stripes were picked, since a decoder
        // expects them in sequence; the ninth is D0 again.
        if (index > 0)
            file += word(0xFF00 | (FIRST_RESTART + static_cast<int>(index - 1) % RESTART_CYCLE));
        file += stripes[index];
    }
    return file += END_OF_IMAGE;
}

} // namespace

Bytes StripedJpeg::join(const std::vector<Bytes>& stripeFiles, int width, int height)
{
    // The first file's header serves for all, so there must be at least one file.
    Bytes header(headerOf(stripeFiles.front()));
    // The 4 is the segment's length, and the interval is one row of blocks: 7 for a width of 100.
    header.insert(segment(header, SCAN).data() - header.data(),
                  Bytes(RESTART_INTERVAL) + word(4) + word(blocksFor(width)));
    std::vector<ByteView> stripes;
    for (const Bytes& file : stripeFiles)
        stripes.push_back(scanOf(file));
    return assemble(header, stripes, height);
}

Ref<StripedJpeg> StripedJpeg::open(Ref<const Bytes> file)
{
    if (!file->starts_with(START_OF_IMAGE) || !file->ends_with(END_OF_IMAGE))
        return nullptr;
    const ByteView header = headerOf(*file);
    const ByteView frame = segment(header, FRAME);
    const ByteView interval = segment(header, RESTART_INTERVAL);
    // Six bytes are marker, length and interval. A missing segment is empty and fails here too, so
    // the reads below stay in range.
    if (frame.size() <= SAMPLING_AT || frame[SAMPLING_AT] != SAMPLING_420 || interval.size() != 6)
        return nullptr;

    const auto picture = make<StripedJpeg>();
    picture->_width = wordAt(frame, WIDTH_AT);
    picture->_height = wordAt(frame, HEIGHT_AT);
    pictures::checkSize(picture->_width, picture->_height, pictures::MAX_SIDE * pictures::MAX_SIDE);
    picture->_header = header;
    picture->_stripes = splitAtRestarts(scanOf(*file));
    // Moves only the reference; the bytes stay put, and the header and stripes go on pointing into
    // them.
    picture->_file = std::move(file);
    // A picture of 100 by 40 needs an interval of 7 and 3 stripes.
    const bool striped = wordAt(interval, 4) == blocksFor(picture->_width) &&
                         std::ssize(picture->_stripes) == blocksFor(picture->_height);
    return striped ? picture : nullptr;
}

Bitmap StripedJpeg::unpack(const PixelRect& part) const
{
    // Colour is smoothed between rows, so a part comes out right only with the rows next to it.
    const int first = std::max(part.y - 1, 0) / STRIPE_HEIGHT;
    const int top = first * STRIPE_HEIGHT;
    // For a part from row 16 whose bottom() is 32, in a picture 100 high, first is 0 and this is
    // 48, so three stripes are decoded for one. The last stripe may be cut short by the picture's
    // height.
    const int bottom = std::min(blocksFor(part.bottom() + 1) * STRIPE_HEIGHT, _height);
    const auto stripes = std::span(_stripes).subspan(first, blocksFor(bottom) - first);
    Bitmap result = pictures::decode(assemble(_header, stripes, bottom - top));
    // The decoded picture begins at row `top`, so the part moves up by as much.
    cropBitmap(result, part.moved(0, -top));
    return result;
}

} // namespace lunaveil
