#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Value.h"

/// The AMF 3 encoding, in which storage and the game data are kept.
namespace lunaveil::amf3 {

/// A cyclic value must be freed with `Value::unlink` and traps whoever walks it, so it has to be asked for.
enum class Cycles { refuse, allow };

/// Whole numbers beyond 29 bits are written as reals.
Bytes encode(const Value& value);
/// Sealed objects and associative arrays become plain objects, byte arrays and XML texts, dates reals.
/// Throws DecodeError.
Value decode(ByteView bytes, Cycles cycles = Cycles::refuse);

} // namespace lunaveil::amf3
