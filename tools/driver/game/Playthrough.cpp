/*
 * Starts, watches and touches a whole game from outside, through the driver's state and its tree
 * of nodes. Nearly everything that waits goes through `waitUntil`, which advances the loop until a
 * condition holds or throws with the state and the names on show. Apart from `launch`, `start`,
 * `quit` and `isRunning`, the methods need a game that is running.
 */
#include "driver/game/Playthrough.h"

#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "platform/base/Json.h"
#include "platform/base/Record.h"

namespace lunaveil {
namespace {

constexpr Seconds LOOK_INTERVAL = 50ms;
constexpr Seconds PANEL_OPENING = 500ms;

} // namespace

void Playthrough::launch(bool online)
{
    // The old game must be gone before the new one is built; the assignment alone would construct
    // the second while the first still lived.
    quit();
    _game = std::make_unique<DrivenGame>(options, online);
}

void Playthrough::start(bool online)
{
    launch(online);
    awaitLoading();
}

void Playthrough::awaitLoading()
{
    // An alert can stop loading for good, as when offline, so a panel over a named screen also
    // ends the wait.
    waitUntil("the end of loading", [&] {
        return Context::loadController().isLoadingFinished() || (!panels().empty() && !screen().empty());
    });
}

// The driver is told to quit while its game still exists. Without a game this does nothing.
void Playthrough::quit()
{
    if (_game)
        driver().quit();
    _game.reset();
}

void Playthrough::waitUntil(std::string_view what, const std::function<bool()>& condition, Seconds limit)
{
    if (loop.advanceUntil(condition, limit, LOOK_INTERVAL))
        return;
    std::string names;
    for (const TreeNode& node : driver().tree()) {
        if (!node.name.empty())
            names += " " + node.name;
    }
    throw std::runtime_error(
        fmt::format("Waited in vain for {}.\nState: {}\nShown:{}", what, json::stringify(state()), names));
}

TreeNode Playthrough::waitFor(std::string_view node, Seconds limit)
{
    waitUntil(
        node, [&] { return shows(node); }, limit);
    // The condition has just found the node and the loop hasn't moved since, so there is a node to
    // return.
    return *find(node);
}

void Playthrough::waitForScreen(std::string_view name, Seconds limit)
{
    // A screen is current while its assets are still loading, but on the stage only afterwards.
    std::string className(name);
    // Screen names start with a small letter and classes with a capital: "lobbyScreen" is looked
    // for as "LobbyScreen". The name must not be empty.
    className.front() = static_cast<char>(std::toupper(className.front()));
    waitUntil(
        name, [&] { return screen() == name && shows(className); }, limit);
}

void Playthrough::waitForPanel(std::string_view className, Seconds limit)
{
    waitUntil(
        className, [&] { return std::ranges::count(panels(), className) > 0; }, limit);
    wait(PANEL_OPENING);
}

// Later nodes are drawn on top, so the last match wins. A match by name beats one by class,
// texture or text, wherever it lies.
std::optional<TreeNode> Playthrough::find(std::string_view node)
{
    std::optional<TreeNode> named;
    std::optional<TreeNode> other;
    for (const TreeNode& each : driver().tree()) {
        if (each.name == node)
            named = each;
        else if (each.className == node || each.texture == node || each.text == node)
            other = each;
    }
    return named ? named : other;
}

void Playthrough::tap(std::string_view node)
{
    // Some buttons never rest, so this gives up after a while.
    Point center = waitFor(node).bounds.center();
    for (int look = 0; look < 20; ++look) {
        wait(LOOK_INTERVAL);
        // `exchange` stores the new centre while handing back the old, so each look is compared
        // with the one before. Less than one unit of movement counts as rest; after twenty looks,
        // about a second, the tap goes ahead anyway.
        if (const Point now = waitFor(node).bounds.center(); (now - std::exchange(center, now)).length() < 1)
            break;
    }
    driver().tap(center);
    wait(2 * LOOK_INTERVAL);
}

std::vector<std::string> Playthrough::panels()
{
    return fromValue<std::vector<std::string>>(state()["panels"]);
}

std::vector<std::string> Playthrough::textsOf(std::string_view name)
{
    std::vector<std::string> texts;
    for (const TreeNode& node : driver().tree()) {
        if (node.name == name)
            texts.push_back(node.text.value_or(""));
    }
    // A node without text adds an empty string, so positions still match the nodes.
    return texts;
}

} // namespace lunaveil
