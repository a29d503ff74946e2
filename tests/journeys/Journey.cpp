#include "journeys/Journey.h"

#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Record.h"

namespace lunaveil {
namespace {

constexpr Seconds LOOK_INTERVAL = 50ms;
constexpr Seconds PANEL_OPENING = 500ms;

} // namespace

Journey::Journey()
{
    options.dataFolder = folder / "data";
    problems::clear();
}

Journey::~Journey() = default;

void Journey::TearDown()
{
    if (HasFailure() && _game && !_game->window().isClosed())
        shot(fmt::format("failed-{}", testing::UnitTest::GetInstance()->current_test_info()->name()));
    quit();
    EXPECT_THAT(problems::all(), testing::IsEmpty());
    problems::clear();
}

void Journey::launch(bool online)
{
    quit();
    _game = std::make_unique<DrivenGame>(options, online);
}

void Journey::start(bool online)
{
    launch(online);
    waitUntil("the end of loading", [&] {
        return Context::loadController().isLoadingFinished() || (!panels().empty() && !screen().empty());
    });
}

void Journey::quit()
{
    if (_game)
        driver().quit();
    _game.reset();
}

void Journey::waitUntil(std::string_view what, const std::function<bool()>& condition, Seconds limit)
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

TreeNode Journey::waitFor(std::string_view node, Seconds limit)
{
    waitUntil(
        node, [&] { return shows(node); }, limit);
    return *find(node);
}

void Journey::waitForScreen(std::string_view name, Seconds limit)
{
    // A screen is current while its assets are still loading, but on the stage only afterwards.
    std::string className(name);
    className.front() = static_cast<char>(std::toupper(className.front()));
    waitUntil(
        name, [&] { return screen() == name && shows(className); }, limit);
}

void Journey::waitForPanel(std::string_view className, Seconds limit)
{
    waitUntil(
        className, [&] { return std::ranges::count(panels(), className) > 0; }, limit);
    wait(PANEL_OPENING);
}

std::optional<TreeNode> Journey::find(std::string_view node)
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

void Journey::tap(std::string_view node)
{
    // Some buttons never rest, so this gives up after a while.
    Point center = waitFor(node).bounds.center();
    for (int look = 0; look < 20; ++look) {
        wait(LOOK_INTERVAL);
        if (const Point now = waitFor(node).bounds.center(); (now - std::exchange(center, now)).length() < 1)
            break;
    }
    driver().tap(center);
    wait(2 * LOOK_INTERVAL);
}

std::vector<std::string> Journey::panels()
{
    return fromValue<std::vector<std::string>>(state()["panels"]);
}

void Journey::shot(std::string_view name)
{
    if (const char* shots = std::getenv("LUNAVEIL_SHOTS"))
        driver().shot(files::Path(shots) / fmt::format("{}.png", name));
}

} // namespace lunaveil
