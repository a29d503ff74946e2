/*
 * Prints console lines to standard error or a sink, and collects distinct problem descriptions.
 * Both the sink and the list are thread_local: a sink set on one thread receives no lines from
 * others, and each thread sees its own problems.
 */
#include "platform/base/Diagnostics.h"

#include <algorithm>
#include <cstdio>

namespace lunaveil {
namespace {

constexpr size_t MAX_PROBLEMS = 1000;

thread_local std::function<void(std::string_view)> consoleSink;
thread_local std::vector<std::string> reported;

} // namespace

void console::print(std::string_view line)
{
    if (consoleSink)
        consoleSink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.empty() ? "" : line.data());
}

bool console::unusable(std::string_view source, std::string_view field)
{
    print("The " + std::string(source) + " has no usable \"" + std::string(field) + '"');
    return false;
}

void console::setSink(std::function<void(std::string_view)> sink)
{
    consoleSink = std::move(sink);
}

void problems::report(std::string description)
{
    // Once the list is full, new descriptions are neither kept nor printed.
    if (reported.size() >= MAX_PROBLEMS || std::ranges::find(reported, description) != reported.end())
        return;
    // Comes before the move below, which empties description.
    console::print("Problem: " + description);
    reported.push_back(std::move(description));
}

const std::vector<std::string>& problems::all()
{
    return reported;
}

void problems::clear()
{
    reported.clear();
}

} // namespace lunaveil
