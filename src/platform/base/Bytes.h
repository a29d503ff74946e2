#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lunaveil {

/// Binary data. It shares its type with text, since most of it passes through both worlds.
using Bytes = std::string;
using ByteView = std::string_view;

/// What every decoder throws for input that is malformed, truncated, too large or nested too deeply.
class DecodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace lunaveil
