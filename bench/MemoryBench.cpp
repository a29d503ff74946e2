#include "Bench.h"
#include "Probes.h"

namespace lunaveil::bench {
namespace {

/// Of whole processes: code, the embedded server and, with a software renderer, every texture.
void measure()
{
    const Probes probes;
    const double bare = probes.bareWindow().at("peak").front();
    const double tour = probes.game("tour").at("peak").front();
    report("memory.bare_mb", bare, "MB");
    report("memory.tour_peak_mb", tour, "MB");

    const Probes::Readings evening = probes.game("evening");
    report("memory.evening_peak_mb", evening.at("peak").front(), "MB");
    report("memory.above_bare_mb", std::max(tour, evening.at("peak").front()) - bare, "MB");
    for (const auto& [name, values] : evening) {
        if (name != "peak")
            report("memory." + name, values.front(), name.starts_with("mb") ? "MB" : "alive");
    }
}

const Measurement MEMORY("memory", measure);

} // namespace
} // namespace lunaveil::bench
