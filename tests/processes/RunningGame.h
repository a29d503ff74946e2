#pragma once

#include "platform/base/Geometry.h"
#include "platform/wire/ServerAccess.h"
#include "support/ChildProcess.h"
#include "support/TcpProxy.h"

namespace lunaveil {

/// A lunaveil-driver process on the real clock, whose real-time traffic passes through proxies of its own.
///
/// A node is named by its layout key, class, texture or text. Whatever waits in vain throws, and says what shows.
class RunningGame {
public:
    /// Far more than anything takes: only a failing test waits this long.
    static constexpr Seconds PATIENCE = 90s;

    RunningGame(std::string name, files::Path folder, ServerAccess access);

    /// Closes the window, and says whether the program then ended without an error.
    bool quit();
    bool hasQuit() const { return !_process; }
    std::string log() const { return files::read(_folder / "log"); }

    Value command(std::string_view line);
    Value state() { return command("state"); }
    Value table() { return state()["table"]; }
    bool playing() { return state()["playing"].truthy(); }
    /// The topmost; null when there is none.
    Value find(std::string_view node);
    bool shows(std::string_view node) { return !find(node).isNull(); }
    std::string textOf(std::string_view node) { return find(node)["text"].text(); }

    void waitUntil(std::string_view what, const std::function<bool()>& condition);
    void waitFor(std::string_view node);
    void waitForNo(std::string_view node);

    /// `place` has an x and a y, and may have a width and a height, whose middle is then tapped.
    void tapAt(const Value& place);
    /// Waits for the node to be there and to stand still.
    void tap(std::string_view node);
    /// The same until `effect` shows, since a panel that is still opening or closing takes no tap.
    void tapFor(std::string_view node, std::string_view effect);
    /// The same until the node has gone.
    void tapAway(std::string_view node);

    /// Writes TITLE-NAME.png into the folder that $LUNAVEIL_SHOTS names, if it is set.
    void shot(std::string_view title);

    const std::string name;
    TcpProxy socket;
    TcpProxy tunnel;

private:
    void tapUntil(std::string_view node, std::string_view what, const std::function<bool()>& condition);

    files::Path _folder;
    std::optional<ChildProcess> _process;
};

} // namespace lunaveil
