#pragma once

#include "platform/base/Bytes.h"

/// Digests, secure randomness and the text forms of bytes. Digests come back as raw bytes.
namespace lunaveil::crypto {

Bytes md5(ByteView message);
Bytes sha256(ByteView message);
Bytes hmacMd5(ByteView key, ByteView message);
Bytes hmacSha256(ByteView key, ByteView message);

Bytes randomBytes(size_t count);
/// Takes the same time wherever the first difference lies.
bool equalInConstantTime(ByteView a, ByteView b);

/// Lower case.
std::string toHex(ByteView bytes);
/// With padding and without line breaks.
std::string toBase64(ByteView bytes);
/// Skips white space; throws DecodeError.
Bytes fromBase64(std::string_view text);

} // namespace lunaveil::crypto
