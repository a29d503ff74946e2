/*
 * Packs a bitmap into tiles that are compressed one by one, and unpacks a rectangle of it by
 * reading just the tiles that it touches. A file is a fixed header, a table with the compressed
 * size of each tile, then the tiles in the table's order. Both constructors go through `readHead`,
 * which turns the sizes into offsets, so that `unpack` finds tile i between offsets i and i + 1.
 * An empty `_path` means that the tiles lie in memory, in `_file`.
 */
#include "platform/display/packed/TiledPicture.h"

#include "platform/display/Pictures.h"

#include <fmt/format.h>
#include <zstd.h>

#include <bit>
#include <cstring>
#include <fstream>

namespace lunaveil {

namespace {

constexpr int TILE_WIDTH = 256;
constexpr int TILE_HEIGHT = 64;
constexpr int COMPRESSION_LEVEL = 6;

struct Header {
    char magic[4];
    uint32_t width;
    uint32_t height;
    float scale;
    uint32_t opaque;
};
// The header is copied to and from the file byte for byte, so padding or another byte order would
// change the format.
static_assert(sizeof(Header) == 20 && std::endian::native == std::endian::little);
static_assert(sizeof(Header) +
                  sizeof(uint32_t) * (pictures::MAX_SIDE / TILE_WIDTH) * (pictures::MAX_SIDE / TILE_HEIGHT) <=
              TiledPicture::LONGEST_HEAD);

/// Calls `visit(index, tile)` for the tiles of `whole` that touch `part`, row by row.
template <class F>
void forEachTile(const PixelRect& whole, const PixelRect& part, F visit)
{
    // Rounds up, so that a narrower last tile counts too: a width of 600 makes 3 columns. The
    // count comes from `whole` even for a small `part`, because the index must match the table.
    const int columns = (whole.width + TILE_WIDTH - 1) / TILE_WIDTH;
    // `part` must lie within `whole`, as it is not cut down here. With y from 100 to 200 it visits
    // rows 1 to 3.
    for (int row = part.y / TILE_HEIGHT; row * TILE_HEIGHT < part.bottom(); ++row)
        for (int column = part.x / TILE_WIDTH; column * TILE_WIDTH < part.right(); ++column)
            visit(row * columns + column,
                  whole.intersection({column * TILE_WIDTH, row * TILE_HEIGHT, TILE_WIDTH, TILE_HEIGHT}));
}

template <class T>
void append(Bytes& file, const T& plain)
{
    file.append(reinterpret_cast<const char*>(&plain), sizeof plain);
}

ByteView take(ByteView& file, size_t size)
{
    if (file.size() < size)
        throw DecodeError("the texture is cut short");
    // Moves `file` past the bytes taken and returns them as a view, without a copy.
    return std::exchange(file, file.substr(size)).substr(0, size);
}

template <class T>
T take(ByteView& file)
{
    T plain;
    // The bytes may lie at any address, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&plain, take(file, sizeof plain).data(), sizeof plain);
    return plain;
}

} // namespace

Bytes TiledPicture::encode(const Bitmap& bitmap)
{
    Header header{{}, uint32_t(bitmap.width), uint32_t(bitmap.height), bitmap.scale, bitmap.isOpaque()};
    MAGIC.copy(header.magic, sizeof header.magic);
    Bytes sizes;
    Bytes tiles;
    // Room for the worst case of a full tile, so one buffer serves them all.
    Bytes packed(ZSTD_compressBound(TILE_WIDTH * TILE_HEIGHT * 4), '\0');
    forEachTile(PixelRect::of(bitmap), PixelRect::of(bitmap), [&](int, const PixelRect& place) {
        Bitmap tile(place.width, place.height);
        pasteBitmap(tile, bitmap, -place.x, -place.y);
        const size_t size =
            ZSTD_compress(packed.data(), packed.size(), tile.pixels.data(), tile.pixels.size(), COMPRESSION_LEVEL);
        // zstd reports a failure through the size itself, which must be checked before it is used
        // as a length.
        if (ZSTD_isError(size))
            throw std::runtime_error(fmt::format("cannot pack a texture: {}", ZSTD_getErrorName(size)));
        append(sizes, static_cast<uint32_t>(size));
        tiles.append(packed, 0, size);
    });

    Bytes file;
    append(file, header);
    return file + sizes + tiles;
}

TiledPicture::TiledPicture(ByteView file, Ref<const void> owner) : _file(file), _owner(std::move(owner))
{
    readHead(file, 0, file.size());
}

// `head` is not kept, so it need not outlive the constructor.
TiledPicture::TiledPicture(ByteView head, files::Path path, size_t start) : _path(std::move(path))
{
    readHead(head, start, std::filesystem::file_size(_path));
}

void TiledPicture::readHead(ByteView head, size_t start, size_t fileSize)
{
    const auto header = take<Header>(head);
    pictures::checkSize(header.width, header.height, pictures::MAX_SIDE * pictures::MAX_SIDE);
    // Written as a negated test so that NaN is refused too.
    if (!(header.scale >= 1.f / 16 && header.scale <= 16))
        throw DecodeError("the texture's scale is out of bounds");
    _width = static_cast<int>(header.width);
    _height = static_cast<int>(header.height);
    _scale = header.scale;
    _opaque = header.opaque != 0;

    const PixelRect whole{0, 0, _width, _height};
    std::vector<uint32_t> sizes;
    forEachTile(whole, whole, [&](int, const PixelRect&) { sizes.push_back(take<uint32_t>(head)); });
    // A picture of 300 by 100 has 4 tiles, so from a start of 0 the first one begins at 20 + 4 * 4
    // = 36. Sizes of 10, 20, 30 and 40 then give the offsets 36, 46, 66, 96 and 136.
    _offsets.push_back(start + sizeof header + sizes.size() * sizeof(uint32_t));
    for (const uint32_t size : sizes)
        _offsets.push_back(_offsets.back() + size);
    // Offsets never decrease, so checking the last one covers them all.
    if (_offsets.back() > fileSize)
        throw DecodeError("the texture is cut short");
}

Bitmap TiledPicture::unpack(const PixelRect& part) const
{
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> codec(ZSTD_createDCtx(), ZSTD_freeDCtx);
    std::ifstream disk;
    if (!_path.empty())
        disk.open(_path, std::ios::binary);
    Bytes buffer;
    // The view that this returns for a tile from disk points into `buffer` and holds only until
    // the next call.
    const auto frameOf = [&](int index) -> ByteView {
        const size_t size = _offsets[index + 1] - _offsets[index];
        if (_path.empty())
            return _file.substr(_offsets[index], size);
        buffer.resize(size);
        // A stream that could not be opened fails here as well, so opening it needs no check of
        // its own.
        if (!disk.seekg(_offsets[index]).read(buffer.data(), size))
            throw DecodeError(fmt::format("{} can no longer be read", _path.string()));
        return buffer;
    };

    Bitmap result(part.width, part.height);
    Bitmap tile;
    forEachTile({0, 0, _width, _height}, part, [&](int index, const PixelRect& place) {
        tile.width = place.width;
        tile.height = place.height;
        tile.pixels.resize(place.pixels() * 4);
        const ByteView frame = frameOf(index);
        // A zstd error code never equals the tile's size, so one comparison catches both damaged
        // data and a tile of the wrong length.
        if (ZSTD_decompressDCtx(codec.get(), tile.pixels.data(), tile.pixels.size(), frame.data(), frame.size()) !=
            tile.pixels.size())
            throw DecodeError("the texture's pixels are damaged");
        // The offset is negative for a tile that begins before the part: the tile at 256 goes to
        // -44 when the part begins at 300.
        pasteBitmap(result, tile, place.x - part.x, place.y - part.y);
    });
    return result;
}

} // namespace lunaveil
