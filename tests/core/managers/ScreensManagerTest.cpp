/*
 * Sends change requests as events on the stage and checks in which order screens are hidden,
 * loaded, shown and announced. NotingScreen and the stage's listeners write into the same log, so
 * one list shows how method calls and events interleave. The last test leaves screens aside and
 * checks how LayersManager orders children within a layer.
 */
#include "core/managers/ScreensManager.h"

#include "core/support/ViewTest.h"
#include "platform/display/Window.h"

namespace lunaveil {
namespace {

class NotingScreen : public Screen {
public:
    explicit NotingScreen(std::vector<std::string>& log) : _log(log) {}

    void show(InitObj shownWith) override
    {
        // The base class must store the input first, because the next line reads it back through
        // input(). A screen shown without input notes 0.
        Screen::show(std::move(shownWith));
        _log.push_back("show " + std::to_string(input<int>()));
    }
    void hide() override { _log.push_back("hide"); }
    // The same paths serve for loading and for unloading, so a test sets them once.
    std::vector<std::string> getRequiredAssets(const InitObj&) override { return paths; }
    std::vector<std::string> getAssetsToUnload() override { return paths; }

    std::vector<std::string> paths;

private:
    std::vector<std::string>& _log;
};

class ScreensManagerTest : public ViewTest {
protected:
    ScreensManagerTest()
    {
        screens.registerScreen("lobby", lobby);
        screens.registerScreen("game", game);
        for (const auto type : {"loadScreen", "onShow", "screenReady", "onHide"})
            stage->on<ScreenEvent>(scope, type, [this](auto& e) { log.push_back(e.type() + " " + e.screenName); });
    }

    std::vector<std::string> change(std::string name, InitObj input = {})
    {
        // The event is handled before dispatchEvent returns. The result therefore holds what
        // happened at once; work that waits for the loop shows up in a later takeLog().
        stage->dispatchEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {std::move(name), std::move(input)}));
        return takeLog();
    }

    // Both overrides stand above the manager so that they are in force when it is built.
    Override<std::string_view> mode{ScreensManager::DISPLAY_MODE, ScreensManager::DISPLAY_LIST_MODE};
    Override<std::string_view> policy{ScreensManager::LOADING_POLICY, ScreensManager::LOAD_AND_UNLOAD};
    LayersManager layers{stage.get()};
    ScreensManager screens{layers, *stage, assets, LayersManager::SCREENS_LAYER};
    Ref<NotingScreen> lobby = make<NotingScreen>(log);
    Ref<NotingScreen> game = make<NotingScreen>(log);
};

TEST_F(ScreensManagerTest, ChangeHidesLoadsAndShowsInOrder)
{
    EXPECT_THAT(change("lobby", 7), ElementsAre("loadScreen lobby", "show 7", "onShow lobby", "screenReady lobby"));
    EXPECT_EQ(layers.getChildLayer(*lobby), 1);
    // Asking for the current screen again isn't skipped: it is hidden, loaded and shown anew,
    // without its earlier input.
    EXPECT_THAT(change("lobby"),
                ElementsAre("hide", "onHide lobby", "loadScreen lobby", "show 0", "onShow lobby", "screenReady lobby"));

    // A name that was never registered still hides the current screen and leaves none in its
    // place.
    EXPECT_THAT(change("nowhere"), ElementsAre("hide", "onHide lobby"));
    EXPECT_EQ(screens.currentScreen(), nullptr);
    EXPECT_EQ(layers.numChildren(1), 0);
    EXPECT_EQ(change("game").front(), "loadScreen game");
}

TEST_F(ScreensManagerTest, OnlyTheLastScreenAskedForShows)
{
    // These files don't exist, so loading is still under way when change() returns. Its failure
    // doesn't keep the screen from being shown once the loop runs.
    lobby->paths = {"/missing/lobby.png"};
    game->paths = {"/missing/game.png"};
    EXPECT_THAT(change("lobby"), ElementsAre("loadScreen lobby"));
    // The lobby is told to hide though it was never shown, and its load, when it ends, must not
    // bring it up.
    EXPECT_THAT(change("game", 2), ElementsAre("hide", "onHide lobby", "loadScreen game"));
    loop.advance(1s);
    EXPECT_THAT(takeLog(), ElementsAre("show 2", "onShow game", "screenReady game"));

    change("lobby");
    // An unknown name also calls off the pending screen, so nothing is logged afterwards.
    change("nowhere");
    loop.advance(1s);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ScreensManagerTest, AScreenThatFollowsAnotherIsReadyOnceTheWindowHasItsPictures)
{
    Window window({.size = {100, 100}, .offscreen = true});
    window.setPaintsEachFrame(true);
    window.paint();
    EXPECT_THAT(change("lobby"), ElementsAre("loadScreen lobby", "show 0", "onShow lobby", "screenReady lobby"));
    // No "screenReady" yet: the first screen was announced at once, but one that follows another
    // waits until the window has painted.
    EXPECT_THAT(change("game", 1), ElementsAre("hide", "onHide lobby", "loadScreen game", "show 1", "onShow game"));
    loop.advance(100ms);
    EXPECT_THAT(takeLog(), ElementsAre("screenReady game"));

    // Only the last screen asked for is announced.
    change("lobby");
    change("game");
    loop.advance(100ms);
    EXPECT_THAT(takeLog(), ElementsAre("screenReady game"));
}

TEST_F(ScreensManagerTest, HidingReleasesTheScreensAssets)
{
    // Put in by hand under the name that the path below gives, so that only the release on leaving
    // is tested.
    assets.assetQueue().addTexture("lobby", Texture::fromColor(1, 1));
    lobby->paths = {"/graphics/lobby.png"};
    change("lobby");
    change("game");
    EXPECT_FALSE(assets.hasTexture("lobby"));
}

TEST_F(ScreensManagerTest, LayersReorderTheirOwnChildrenOnly)
{
    const auto a = box(1, 1), b = box(1, 1), c = box(1, 1), stranger = box(1, 1);
    layers.setDefaultLayer(3);
    for (const auto& child : {a, b, c})
        layers.addChild(child);
    // The lowest child can't go lower, the highest can't go higher, and a child that isn't in the
    // layer is ignored, so the order stays.
    layers.sendBackwards(*a);
    layers.bringForwards(*c);
    layers.bringForwards(*stranger);
    layers.bringToFront(*stranger);
    EXPECT_THAT(layers.getLayer(3)->children(), ElementsAre(a, b, c));
    // This gives c, a, b; moving a one step forwards then gives c, b, a.
    layers.sendToBack(*c);
    layers.bringForwards(*a);
    EXPECT_THAT(layers.getLayer(3)->children(), ElementsAre(c, b, a));

    layers.addChild(a, 4);
    // There is no layer 9, so the child stays in layer 4.
    layers.addChild(a, 9);
    EXPECT_EQ(layers.getChildLayer(*a), 4);
    // Without a layer the default one, 3, is searched. -1 says that the child isn't there, -2 that
    // the layer itself doesn't exist.
    EXPECT_EQ(layers.getChildIndex(*a), -1);
    EXPECT_EQ(layers.getChildIndex(*a, 9), -2);
    EXPECT_THROW(LayersManager(nullptr), std::invalid_argument);
}

} // namespace
} // namespace lunaveil
