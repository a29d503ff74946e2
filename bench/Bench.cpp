/*
 * Runs the measurements of the groups named on the command line, or of all groups when none is
 * named. Measurement objects made before main fill the shared map, and runGroups checks the names
 * before it starts a measurement, so an unknown one stops it early with status 2. An exception
 * from a measurement ends the run with status 1.
 */
#include "Bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace lunaveil::bench {
namespace {

using Groups = std::map<std::string_view, std::vector<void (*)()>>;

Groups& groups()
{
    // Made on first use, as Measurement constructors in other files may run before this file's own
    // globals are set up.
    static Groups all;
    return all;
}

int runGroups(std::vector<std::string_view> names)
{
    std::vector<std::string_view> known;
    for (const auto& [name, measurements] : groups())
        known.push_back(name);

    for (const auto name : names) {
        if (name == "--help" || name == "-h") {
            fmt::print("Usage: lunaveil-bench [GROUP ...]\nPrints one JSON object a line. Groups: {}\n",
                       fmt::join(known, ", "));
            return 0;
        }
        if (!groups().contains(name)) {
            fmt::print(stderr, "lunaveil-bench: no group \"{}\"; choose from {}\n", name, fmt::join(known, ", "));
            return 2;
        }
    }

    for (const auto name : names.empty() ? known : names)
        for (const auto run : groups()[name])
            run();
    return 0;
}

} // namespace

Measurement::Measurement(std::string_view group, void (*run)())
{
    groups()[group].push_back(run);
}

void report(std::string_view name, double value, std::string_view unit)
{
    fmt::print("{{\"name\": \"{}\", \"value\": {:.6g}, \"unit\": \"{}\"}}\n", name, value, unit);
    std::fflush(stdout);
}

double percentile(std::vector<double> samples, double share)
{
    std::ranges::sort(samples);
    // Of 15 samples, share 0.5 picks index 7, the middle one, and share 1 is held to the last
    // index, 14. With no samples at() throws.
    return samples.at(std::min(samples.size() - 1, static_cast<size_t>(share * samples.size())));
}

} // namespace lunaveil::bench

int main(int argc, char** argv)
{
    try {
        return lunaveil::bench::runGroups({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "lunaveil-bench: {}\n", error.what());
        return 1;
    }
}
