#pragma once

#include <chrono>
#include <string_view>
#include <vector>

/// What the measurements of lunaveil-bench share.
namespace lunaveil::bench {

/// Adds a measurement to a group; define one at namespace scope. A group may have several.
struct Measurement {
    Measurement(std::string_view group, void (*run)());
};

/// Prints one figure as a line of JSON.
void report(std::string_view name, double value, std::string_view unit);

/// The sample below which the given share (0 to 1) of them lies.
double percentile(std::vector<double> samples, double share);

template <class F>
double millisecondsOf(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace lunaveil::bench
