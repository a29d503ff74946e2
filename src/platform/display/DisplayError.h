#pragma once

#include <stdexcept>

namespace lunaveil {

/// There is no display or no usable GL context; the message is one line that says what to do about it.
class DisplayError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace lunaveil
