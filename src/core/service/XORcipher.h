#pragma once

#include "core/utils/PayloadCipher.h"

namespace lunaveil {

/// The payload cipher under this game's key.
class XORcipher {
public:
    static inline std::string KEY;

    static std::string encode(std::string_view text) { return PayloadCipher::encode(text, KEY); }
    /// Throws DecodeError.
    static std::string decode(std::string_view base64) { return PayloadCipher::decode(base64, KEY); }
};

} // namespace lunaveil
