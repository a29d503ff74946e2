#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Files.h"
#include "platform/display/Bitmap.h"

#include <optional>

/// Picture files: PNG, JPEG and our own ".atf" (docs/formats.md). All of this is safe on any thread.
namespace lunaveil::pictures {

inline constexpr int MAX_SIDE = 8192;
inline constexpr size_t MAX_PIXELS = 4096 * 4096;

/// Throws DecodeError for a size beyond the limits.
void checkSize(int64_t width, int64_t height, size_t maxPixels);

/// Tells the format by its content. Throws DecodeError, also for a picture beyond the limits.
Bitmap decode(ByteView file, size_t maxPixels = MAX_PIXELS);

/// Begins to read and decode a file on a worker thread, for a picture that is wanted soon and whole.
void decodeAhead(const files::Path& path);
/// What `decodeAhead`, called by this same thread, made of the file; nothing if it was not asked for the file.
/// Waits for it if need be. Throws as `decode` does, and FileError.
std::optional<Bitmap> takeDecoded(const files::Path& path);

Bytes encodeAtf(const Bitmap& bitmap);
Bytes encodePng(const Bitmap& bitmap);
/// Drops the alpha channel.
Bytes encodeJpeg(const Bitmap& bitmap, int quality = 90);

} // namespace lunaveil::pictures
