/*
 * Refreshes a line of text over a translucent box once a second, from the window's paint counters
 * and the memory the process occupies.
 */
#include "platform/display/host/StatsDisplay.h"

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/Window.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace lunaveil {

namespace {

constexpr Size BOX{200, 18};

double residentMegabytes()
{
    // The second number counts pages: 2560 of 4096 bytes give 10. It stays 0 if the file can't be
    // read.
    double total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace

StatsDisplay::StatsDisplay(Window& window) : _window(window), _framesBefore(window.stats().frames)
{
    setTouchable(false);
    setPivotX(BOX.width / 2);
    addChild(make<Quad>(BOX.width, BOX.height, 0))->setAlpha(0.7f);
    _readout = addChild(make<TextField>(BOX.width, BOX.height, "", "", 12, 0xFFFFFF));
    scope().every(1s, [this] { refresh(); });
    refresh();
}

void StatsDisplay::refresh()
{
    const FrameStats& stats = _window.stats();
    setX(_window.stage().stageWidth() / 2);
    // The difference is a rate only because a second lies between refreshes; the first one shows
    // 0.
    _readout->setText(fmt::format("FPS {}   MEM {:.0f}   DRW {}", stats.frames - _framesBefore, residentMegabytes(),
                                  stats.drawCalls));
    _framesBefore = stats.frames;
}

} // namespace lunaveil
