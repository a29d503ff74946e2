#pragma once

#include "platform/base/Bytes.h"

namespace lunaveil {

/// Defined by each fuzz target. It may throw DecodeError; any other exception is a finding.
void fuzz(ByteView input);

} // namespace lunaveil
