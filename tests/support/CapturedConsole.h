#pragma once

#include "platform/base/Diagnostics.h"

namespace lunaveil {

/// Collects the console's lines while it lives, and keeps its test's problems apart from those of others.
struct CapturedConsole {
    CapturedConsole()
    {
        problems::clear();
        console::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }

    ~CapturedConsole()
    {
        console::setSink({});
        problems::clear();
    }

    std::vector<std::string> lines;
};

} // namespace lunaveil
