/*
 * Turns picture files into bitmaps and back. `decode` picks a decoder by the first bytes, and each
 * decoder checks the size that the file states before it makes room for the pixels. `decodeAhead`
 * and `takeDecoded` share a map of running decodes that belongs to the calling thread, so a
 * picture has to be taken on the thread that asked for it. Failed decoding throws DecodeError,
 * failed encoding std::runtime_error.
 */
#include "platform/display/Pictures.h"

#include "platform/display/packed/StripedJpeg.h"
#include "platform/display/packed/TiledPicture.h"

#include <fmt/format.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>

namespace lunaveil::pictures {

namespace {

constexpr ByteView PNG_MAGIC = "\x89PNG";
constexpr ByteView JPEG_MAGIC = "\xFF\xD8";
constexpr size_t MAX_PNG_CHUNK = 16 << 20;

using PngCodec = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

// Being per thread, the map needs no lock. A future from `std::async` waits in its destructor, so
// a thread that ends with untaken pictures first waits for their decoding.
thread_local std::map<files::Path, std::future<Bitmap>> decodingAhead;
using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

// Takes 64-bit sizes so that the unsigned ones of a PNG header are checked before they are
// narrowed to int.
Bitmap allocate(int64_t width, int64_t height, size_t maxPixels)
{
    checkSize(width, height, maxPixels);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Bitmap decodeAtf(ByteView file, size_t maxPixels)
{
    const TiledPicture picture(file);
    checkSize(picture.width(), picture.height(), maxPixels);
    Bitmap bitmap = picture.unpack({0, 0, picture.width(), picture.height()});
    bitmap.scale = picture.scale();
    return bitmap;
}

Bitmap decodePng(ByteView file, size_t maxPixels)
{
    const auto check = [](int error) {
        if (error)
            throw DecodeError(fmt::format("bad PNG: {}", spng_strerror(error)));
    };
    const PngCodec codec(spng_ctx_new(0), spng_ctx_free);
    // The limits must be set before the header is asked for, as that is when spng starts to read
    // chunks.
    check(spng_set_chunk_limits(codec.get(), MAX_PNG_CHUNK, MAX_PNG_CHUNK));
    check(spng_set_png_buffer(codec.get(), file.data(), file.size()));
    spng_ihdr header;
    check(spng_get_ihdr(codec.get(), &header));

    Bitmap bitmap = allocate(header.width, header.height, maxPixels);
    check(spng_decode_image(codec.get(), bitmap.pixels.data(), bitmap.pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    // PNG stores colours that are not multiplied by alpha, so this step must follow the decoding;
    // `encodePng` undoes it.
    bitmap.premultiply();
    return bitmap;
}

Bitmap decodeJpeg(ByteView file, size_t maxPixels)
{
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    const auto check = [&](int error) {
        if (error)
            throw DecodeError(fmt::format("bad JPEG: {}", tjGetErrorStr2(codec.get())));
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int width = 0, height = 0, subsampling = 0, colorSpace = 0;
    check(tjDecompressHeader3(codec.get(), bytes, file.size(), &width, &height, &subsampling, &colorSpace));

    Bitmap bitmap = allocate(width, height, maxPixels);
    // The 0 after the width is the row pitch and means tightly packed rows. Stopping on warnings
    // turns damaged data, which turbojpeg would otherwise fill in, into a DecodeError. JPEG has no
    // alpha and comes out opaque, so nothing needs to be premultiplied.
    check(tjDecompress2(codec.get(), bytes, file.size(), bitmap.pixels.data(), width, 0, height, TJPF_RGBA,
                        TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS));
    return bitmap;
}

} // namespace

void checkSize(int64_t width, int64_t height, size_t maxPixels)
{
    // The sides are checked first, which keeps the product small. With the default limit of
    // 16,777,216 pixels, 8192 by 2048 just passes and 8192 by 2049 does not.
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<size_t>(width * height) > maxPixels)
        throw DecodeError(fmt::format("a picture of {} by {} pixels is out of bounds", width, height));
}

Bitmap decode(ByteView file, size_t maxPixels)
{
    if (file.starts_with(TiledPicture::MAGIC))
        return decodeAtf(file, maxPixels);
    if (file.starts_with(PNG_MAGIC))
        return decodePng(file, maxPixels);
    if (file.starts_with(JPEG_MAGIC))
        return decodeJpeg(file, maxPixels);
    throw DecodeError("not a picture in a known format");
}

void decodeAhead(const files::Path& path)
{
    // A second request for a path that was not yet taken changes nothing. The task has its own
    // copy of the path, since it can outlive the caller's, and whatever it throws waits in the
    // future.
    if (!decodingAhead.contains(path))
        decodingAhead.emplace(path, std::async(std::launch::async, [path] { return decode(files::read(path)); }));
}

std::optional<Bitmap> takeDecoded(const files::Path& path)
{
    const auto found = decodingAhead.find(path);
    if (found == decodingAhead.end())
        return std::nullopt;
    std::future<Bitmap> decoding = std::move(found->second);
    // The entry goes before `get`, which may throw; a failed file can thus be asked for again.
    decodingAhead.erase(found);
    return decoding.get();
}

Bytes encodeAtf(const Bitmap& bitmap)
{
    return TiledPicture::encode(bitmap);
}

Bytes encodePng(const Bitmap& bitmap)
{
    const Bitmap straight = bitmap.unpremultiplied();
    const PngCodec codec(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_ihdr header{static_cast<uint32_t>(bitmap.width), static_cast<uint32_t>(bitmap.height), 8,
                     SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    spng_set_option(codec.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(codec.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
    spng_set_ihdr(codec.get(), &header);
    int error = spng_encode_image(codec.get(), straight.pixels.data(), straight.pixels.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    // spng hands over a buffer made with malloc, hence `free`. It is fetched only if the encoding
    // succeeded, and `error` then holds the result of whichever step came last.
    const std::unique_ptr<void, decltype(&free)> file(error ? nullptr : spng_get_png_buffer(codec.get(), &size, &error),
                                                      free);
    if (!file)
        throw std::runtime_error(fmt::format("cannot make a PNG: {}", spng_strerror(error)));
    return {static_cast<const char*>(file.get()), size};
}

Bytes encodeJpeg(const Bitmap& bitmap, int quality)
{
    const JpegCodec codec(tjInitCompress(), tjDestroy);
    std::vector<Bytes> stripes;
    for (int y = 0; y < bitmap.height; y += StripedJpeg::STRIPE_HEIGHT) {
        const int rows = std::min(StripedJpeg::STRIPE_HEIGHT, bitmap.height - y);
        // This is the largest size the stripe can take. With TJFLAG_NOREALLOC turbojpeg writes
        // into our buffer and never replaces it; `size` then becomes the true length, to which the
        // stripe is cut.
        unsigned long size = tjBufSize(bitmap.width, rows, TJSAMP_420);
        Bytes& file = stripes.emplace_back(size, '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(file.data());
        if (tjCompress2(codec.get(), bitmap.at(0, y), bitmap.width, 0, rows, TJPF_RGBA, &bytes, &size, TJSAMP_420,
                        quality, TJFLAG_NOREALLOC))
            throw std::runtime_error(fmt::format("cannot make a JPEG: {}", tjGetErrorStr2(codec.get())));
        file.resize(size);
    }
    if (stripes.empty())
        throw std::runtime_error("cannot make a JPEG of an empty picture");
    return StripedJpeg::join(stripes, bitmap.width, bitmap.height);
}

} // namespace lunaveil::pictures
