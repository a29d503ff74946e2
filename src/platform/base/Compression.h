#pragma once

#include "platform/base/Bytes.h"

#include <map>
#include <span>

namespace lunaveil {

/// The most that one compressed input may unpack to, unless the caller says otherwise.
inline constexpr size_t MAX_UNPACKED_SIZE = 128 << 20;

namespace zlib {

Bytes deflate(ByteView bytes, int level = 6);
/// Throws DecodeError.
Bytes inflate(ByteView bytes, size_t maxSize = MAX_UNPACKED_SIZE);

} // namespace zlib

namespace zip {

/// File contents by name.
using Entries = std::map<std::string, Bytes, std::less<>>;

/// The same entries always give the same bytes. Leave `compress` off for what is packed already.
Bytes pack(const Entries& entries, bool compress = true);
/// Without `only`, every entry. Throws DecodeError.
Entries unpack(ByteView archive, size_t maxSize = MAX_UNPACKED_SIZE, std::span<const std::string_view> only = {});
/// The bytes of an entry that the archive holds uncompressed, where they lie in it; empty for any other entry.
ByteView stored(ByteView archive, std::string_view name);

} // namespace zip

} // namespace lunaveil
