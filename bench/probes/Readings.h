#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

/// What the probes share. A probe is a process that the bench starts; it prints lines of "NAME NUMBER".
namespace lunaveil::readings {

inline constexpr int WINDOW_WIDTH = 1280;
inline constexpr int WINDOW_HEIGHT = 720;

inline void print(const std::string& name, double value)
{
    std::printf("%s %f\n", name.c_str(), value);
}

/// On a clock that all processes share.
inline double milliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A line of the kernel's account of this process: "VmRSS:" is all that is resident now, "VmHWM:" its peak.
inline double megabytes(std::string_view label)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(label))
            return std::stod(line.substr(label.size())) * 1024 / 1e6;
    throw std::runtime_error("the kernel gives no figures on memory");
}

} // namespace lunaveil::readings
