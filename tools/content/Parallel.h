#pragma once

#include <cstddef>
#include <functional>

namespace lunaveil::content {

/// Calls `work` for each index below `count`, on as many cores as are idle; calls may be nested.
/// After a failure no further index is begun, and the exception of the lowest index is passed on.
void inParallel(size_t count, const std::function<void(size_t)>& work);

} // namespace lunaveil::content
