#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/Value.h"

/// JSON that keeps whole numbers and reals apart: 1 is an int, 1.0 a real, in both directions.
namespace lunaveil::json {

/// Throws DecodeError.
Value parse(std::string_view text);
/// Compact, with members in their order. NaN and the infinities become null, and bytes that are not
/// UTF-8 the replacement character. Throws `std::invalid_argument` for a cyclic value.
std::string stringify(const Value& value);

} // namespace lunaveil::json
