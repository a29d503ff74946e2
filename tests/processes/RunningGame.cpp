/*
 * Drives a game process through lines of text: a command goes to its input, and a JSON answer
 * comes back. Everything else is built on that exchange. Looking for a node reads the whole tree
 * afresh, the waits repeat such looks while the current Loop advances, and the taps combine a look
 * with a wait, so that tests need no fixed delays. A refused command or a vain wait ends in an
 * exception that names the player.
 */
#include "processes/RunningGame.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"

namespace lunaveil {
namespace {

constexpr Seconds LOOK_INTERVAL = 100ms;
constexpr Seconds TIME_FOR_A_TAP = 1500ms;

// A place of x 100, y 40, w 60 and h 20 gives the point 130, 50.
Point middleOf(const Value& place)
{
    return {place["x"].toFloat() + place["w"].toFloat() / 2, place["y"].toFloat() + place["h"].toFloat() / 2};
}

} // namespace

RunningGame::RunningGame(std::string playerName, files::Path folder, ServerAccess access)
    : name(std::move(playerName)), socket(access.gamePort), tunnel(access.tunnelPort), _folder(std::move(folder))
{
    // The proxies were built from the server's own ports; from here on `access` names the proxies'
    // ports instead. The file must be written before the process starts, as its path is handed
    // over on the command line.
    access.gamePort = socket.port();
    access.tunnelPort = tunnel.port();
    files::write(_folder / "client.json", json::stringify(toValue(access)));
    _process.emplace("lunaveil-driver",
                     std::vector<std::string>{"--real-time", "--size", "1024x768", "--data-dir", _folder / "data",
                                              "--connect", _folder / "client.json"},
                     _folder / "log");
}

bool RunningGame::quit()
{
    command("quit");
    const bool well = _process->endsWell();
    // An empty _process is what hasQuit reports, and command must not be called after this.
    _process.reset();
    return well;
}

Value RunningGame::command(std::string_view line)
{
    _process->writeLine(line);
    // One answer is read for each line written, which keeps answers matched to their commands.
    const Value answer = json::parse(_process->readLine(PATIENCE));
    if (!answer["ok"])
        throw std::runtime_error(fmt::format("{}: {}: {}", name, line, answer["error"].text()));
    return answer;
}

Value RunningGame::find(std::string_view node)
{
    // A later match replaces an earlier one, so when several nodes fit, the last in the tree is
    // returned.
    Value found;
    for (const Value tree = command("tree"); const Value& each : tree["nodes"].items()) {
        for (const char* key : {"name", "class", "texture", "text"}) {
            if (each[key].text() == node)
                found = each;
        }
    }
    return found;
}

void RunningGame::waitUntil(std::string_view what, const std::function<bool()>& condition)
{
    if (Loop::current().advanceUntil(condition, PATIENCE, LOOK_INTERVAL))
        return;
    std::string shown;
    for (const Value tree = command("tree"); const Value& node : tree["nodes"].items()) {
        if (node.has("name") || node.has("text"))
            shown += fmt::format(" {}={}", node["name"].text(), node["text"].text());
    }
    throw std::runtime_error(
        fmt::format("{} waited in vain for {}.\nState: {}\nShown:{}", name, what, json::stringify(state()), shown));
}

void RunningGame::waitFor(std::string_view node)
{
    waitUntil(node, [&] { return shows(node); });
}

void RunningGame::waitForNo(std::string_view node)
{
    waitUntil(fmt::format("{} to go", node), [&] { return !shows(node); });
}

void RunningGame::tapAt(const Value& place)
{
    const Point middle = middleOf(place);
    command(fmt::format("tap {} {}", middle.x, middle.y));
}

void RunningGame::tap(std::string_view node)
{
    Value place;
    // Two looks in a row must find the node with its middle moved by less than 3, so the first
    // look can't suffice. With middles at x 100, 140 and 141 and the same y, the tap follows the
    // third look.
    waitUntil(node, [&] {
        const Value before = std::exchange(place, find(node));
        return place && before && (middleOf(place) - middleOf(before)).length() < 3;
    });
    tapAt(place);
}

void RunningGame::tapFor(std::string_view node, std::string_view effect)
{
    tapUntil(node, effect, [&] { return shows(effect); });
}

void RunningGame::tapAway(std::string_view node)
{
    tapUntil(node, fmt::format("{} to go", node), [&] { return !shows(node); });
}

void RunningGame::tapUntil(std::string_view node, std::string_view what, const std::function<bool()>& condition)
{
    tap(node);
    Micros lastTap = Loop::current().now();
    waitUntil(what, [&] {
        // The condition is checked before any further tap, so that a tap which has worked isn't
        // followed by one on whatever has opened since.
        if (condition())
            return true;
        if (const Micros now = Loop::current().now(); now - lastTap > TIME_FOR_A_TAP) {
            // The node may have gone while its effect is still on the way; then nothing is tapped,
            // and the time to the next try starts anew.
            if (const Value place = find(node))
                tapAt(place);
            lastTap = now;
        }
        return false;
    });
}

void RunningGame::shot(std::string_view title)
{
    if (const char* shots = std::getenv("LUNAVEIL_SHOTS"))
        command(fmt::format("shot {}/{}-{}.png", shots, title, name));
}

} // namespace lunaveil
