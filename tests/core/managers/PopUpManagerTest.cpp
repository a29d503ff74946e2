/*
 * Drives panels, alerts and tooltips through a PopUpManager on a real layer stack and a stage,
 * with time moved on by hand. Panels are created, closed and tapped, and the tests then compare
 * the layer's children, the panels' places and a log that events and callbacks write into. The
 * stage measures 1000 by 768, from which the expected coordinates follow. Several tests advance
 * the loop between two calls on purpose, because a closing panel stays on its layer until its
 * transition has ended, though the manager no longer finds it.
 */
#include "core/managers/PopUpManager.h"

#include "core/events/AlertEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/SoundsManager.h"
#include "core/support/ViewTest.h"
#include "core/ui/Button.h"
#include "platform/base/Json.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "support/SoundFiles.h"

namespace lunaveil {
namespace {

class PlainPanel : public Panel {
protected:
    void createChildren() override
    {
        addChild(make<Quad>(400, 200));
        announceContentReady();
    }
};

class FramedPanel : public Panel {
protected:
    void createChildren() override
    {
        // The first decoration uses one word for both its layout name and its texture; the pair
        // places the texture "star" under the name "crown".
        createCommonChildren("Framed", "Title", {.headerTexture = "star", .decorations = {"star", {"crown", "star"}}});
        addButton("Framed.ok", "star", "OK", closer());
        announceContentReady();
    }
};

/// Closes from its button or its timer with work pending, and goes on using itself.
class HastyPanel : public Panel {
public:
    // Static, because the count must outlive the panels that raise it. The test resets it before
    // use.
    static inline int closings = 0;

protected:
    void createChildren() override
    {
        const auto button = addChild(Button::createButton(Texture::fromColor(400, 200), [this] { leave(); }));
        button->highlight();
        // The tween and the timer below both end after five seconds, long after the panel has
        // closed. Either of them firing on a panel that is gone fails the test.
        tween(button, 5s).alpha(0).then([] { FAIL(); });
        after(1s, [this] { leave(); });
        after(5s, [] { FAIL(); });
        announceContentReady();
    }

private:
    void leave()
    {
        // Without a transition the panel is disposed of inside close(), yet the next line still
        // uses it. The object must therefore live until the handler that called leave() has
        // returned.
        close([] { ++closings; });
        setAlpha(alpha() / 2);
    }
};

class PopUpManagerTest : public ViewTest {
protected:
    PopUpManagerTest() { noteEvents(*stage, {PanelEvent::PANEL_OPENED, PanelEvent::PANEL_CLOSED}); }

    Ref<Panel> slideIn() { return popUps.createPanel<PlainPanel>({PopUpManager::PANEL_SLIDE_BOTTOM}); }
    bool isReachable(const Panel& panel)
    {
        // The hit may be a child of the panel, so ancestry is checked rather than identity.
        // Another object in front, or no hit at all, makes this false.
        const DisplayObject* hit = stage->hitTest(panel.bounds().center());
        return hit && hit->isWithin(panel);
    }

    // The order of these members matters: layer and popUps refer to layers, so it is built before
    // them and destroyed after them.
    LayersManager layers{stage.get()};
    Sprite& layer = *layers.getLayer(LayersManager::PANELS_LAYER);
    PopUpManager popUps{layers, *stage};
};

TEST_F(PopUpManagerTest, PanelSlidesInAndOutAndCallsBackWhenGone)
{
    const auto panel = popUps.createPanel<PlainPanel>({PopUpManager::PANEL_SLIDE_BOTTOM, {}, Point{0, -50}});
    noteEvents(*panel, {PanelEvent::ON_OPEN_TRANSITION_COMPLETE, PanelEvent::ON_CLOSE_TRANSITION_START});
    // x is (1000 - 400) / 2 = 300, and y starts below the stage's lower edge at 768. The resting
    // y, checked next, is (768 - 200) / 2 - 50 = 234.
    EXPECT_EQ(panel->position(), (Point{300, 868}));
    EXPECT_EQ(popUps.getPanel("PlainPanel"), panel);
    EXPECT_EQ(popUps.getPanel<Alert>(), nullptr);
    loop.advance(0.3s);
    EXPECT_EQ(panel->position(), (Point{300, 234}));
    EXPECT_THAT(takeLog(), ElementsAre("panelOpened", "onOpenTransitionComplete"));

    panel->close(note("first"));
    // A closing panel is no longer found by its type, although it is still a child of the layer.
    EXPECT_EQ(popUps.getPanel<Panel>(), nullptr);
    EXPECT_THAT(layer.children(), ElementsAre(panel)) << "the dim goes at once";
    loop.advance(0.15s);
    // Half the time has passed but only a quarter of the alpha is gone, so the fade starts slowly.
    EXPECT_NEAR(panel->alpha(), 0.75, 1e-3);
    // Closing again replaces the callback without starting the transition afresh: the panel is
    // still gone after 0.3 seconds in all, and "first" never reaches the log.
    panel->close(note("second"));
    loop.advance(0.15s);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_THAT(log, ElementsAre("onCloseTransitionStart", "second", "panelClosed"));
}

TEST_F(PopUpManagerTest, OneDimStaysJustBelowTheTopmostLockingPanel)
{
    const auto first = slideIn();
    const auto overlay = popUps.createPanel<PlainPanel>({.centerOnScreen = false, .lockBackground = false});
    const auto second = slideIn();
    const auto third = slideIn();
    // The children are first, overlay, second, dim and third, so the dim has index 3.
    const auto dim = layer.getChildAt(3);
    EXPECT_EQ(dim->bounds(), AlignUtil::stageRect());
    // The overlay, which neither centres nor locks, isn't counted among the panels, and
    // closeAllPanels later leaves it on the layer.
    EXPECT_EQ(popUps.panelsNo(), 3);

    second->close();
    // The repeated call must not give up the panel's share in the dim twice, or the count below
    // would be 1 instead of 2.
    second->close();
    EXPECT_EQ(popUps.lockingPanelsNo(), 2);
    EXPECT_THAT(layer.children(), ElementsAre(first, overlay, second, dim, third));
    third->close();
    loop.advance(0.3s);
    // With the third panel gone as well, the dim drops below the first, the only locking panel
    // left.
    EXPECT_THAT(layer.children(), ElementsAre(dim, first, overlay));

    slideIn();
    popUps.closePanel(popUps.createPanel<PlainPanel>({.autoOpen = false}));
    EXPECT_EQ(popUps.lockingPanelsNo(), 2) << "a panel that never opened had no share in the dim";
    popUps.closeAllPanels();
    EXPECT_EQ(popUps.panelsNo(), 0);
    loop.advance(0.3s);
    EXPECT_THAT(layer.children(), ElementsAre(overlay));
}

TEST_F(PopUpManagerTest, DrawerHidesAndOpensAgainEvenHalfway)
{
    const auto drawer = popUps.createPanel<PlainPanel>({.transition = {Pose{.scaleX = 0, .scaleY = 0}},
                                                        .offsets = Point{0, 500},
                                                        .centerOnScreen = false,
                                                        .lockBackground = false,
                                                        .autoOpen = false});
    EXPECT_FALSE(drawer->visible());
    popUps.openPanel(drawer);
    // Passing false hides the panel after its transition and keeps it for later. Opening it again
    // after 0.1 seconds must cancel that, or the end of the old closing would hide a drawer that
    // is open.
    popUps.closePanel(drawer, false);
    loop.advance(0.1s);
    popUps.openPanel(drawer);
    loop.advance(1s);
    // Without centring, the offsets are the position itself. The full 400 by 200 shows that the
    // scale has come back from 0.
    EXPECT_EQ(drawer->bounds(), (Rect{0, 500, 400, 200}));
    EXPECT_TRUE(isReachable(*drawer));

    popUps.closePanel(drawer, false);
    loop.advance(0.3s);
    EXPECT_FALSE(drawer->visible() || drawer->isDisposed());
    // The drawer is already hidden, so there is no transition to wait for and it is disposed of at
    // once.
    drawer->close();
    EXPECT_TRUE(drawer->isDisposed());
}

TEST_F(PopUpManagerTest, ClosingPoseIsReachedAndNoTweenCanHoldThePanelBack)
{
    // The first pose is where the panel comes from and the second is where it leaves to.
    const auto leaving = popUps.createPanel<PlainPanel>({{Pose{.alpha = 0}, Pose{.x = -400}}});
    const auto disturbed = slideIn();
    popUps.closeAllPanels();
    // This kills the closing tween from outside. The panel must still be gone in time, so its
    // removal can't depend on that tween reaching its end.
    Tween::killTweensOf(disturbed);
    loop.advance(0.3s);
    EXPECT_EQ(leaving->x(), -400);
    EXPECT_EQ(layer.numChildren(), 0);
}

TEST_F(PopUpManagerTest, TransitionsAndPressesAreHeard)
{
    // Declared before the overrides that point to it, so that it is destroyed after them.
    SoundsManager sounds;
    const std::vector<std::string> ids{"open", "close", "own", "buttonSound"};
    // Each tone lasts a second and no time passes in this test, so a sound that was started is
    // still playing when heard() asks.
    for (const auto& id : ids)
        sounds.loadSound(id, Sound::fromWav(toneWav(1s)));
    const Override manager(PopUpManager::SOUNDS_MANAGER, &sounds);
    const Override buttonManager(Button::DEFAULT_SOUNDS_MANAGER, &sounds);
    const Override opening(PopUpManager::PANEL_OPEN_SOUND, "open");
    const Override closing(PopUpManager::PANEL_CLOSE_SOUND, "close");
    // Returns the ids that are playing, in the order of ids and not in that of their start, then
    // silences everything so that the next check begins anew.
    const auto heard = [&] {
        auto playing = ids;
        std::erase_if(playing, [&](const auto& id) { return !sounds.isPlaying(id); });
        sounds.stopAllSounds();
        return playing;
    };

    slideIn()->close();
    EXPECT_THAT(heard(), ElementsAre("open", "close"));
    // Sounds given with the panel take the place of the defaults, so "open" and "close" stay
    // silent here.
    popUps.createPanel<PlainPanel>({.transition = PopUpManager::PANEL_FADE, .sounds = PanelSounds{"own", ""}})->close();
    EXPECT_THAT(heard(), ElementsAre("own"));
    popUps.createPanel<HastyPanel>();
    press(AlignUtil::screenCenter());
    // This panel has no transition and so opens without the "open" sound; only the press on its
    // button is heard.
    EXPECT_THAT(heard(), ElementsAre("buttonSound"));
}

TEST_F(PopUpManagerTest, ResizeRefitsPanelsAndDim)
{
    const auto panel = popUps.createPanel<PlainPanel>({.offsets = Point{0, 10}, .fitToScreen = false});
    AlignUtil::STAGE_WIDTH = 200;
    stage->dispatchEvent(ScreenEvent(ScreenEvent::RESIZE));
    // The 400 by 200 panel shrinks by half to the stage's new width. Its y becomes (768 - 100) / 2
    // + 10 = 344.
    EXPECT_EQ(panel->bounds(), (Rect{0, 344, 200, 100}));
    EXPECT_EQ(layer.getChildAt(0)->width(), 200);
}

TEST_F(PopUpManagerTest, PanelMayDisposeItselfFromItsHandlersWithWorkPending)
{
    const size_t objects = DisplayObject::liveCount();
    HastyPanel::closings = 0;
    // Two transitions times two ways of closing give the four closings counted below. The empty
    // transition disposes of the panel within close(), the fade some time later.
    for (const PanelTransition& transition : {PanelTransition{}, PopUpManager::PANEL_FADE}) {
        for (const bool tapped : {true, false}) {
            popUps.createPanel<HastyPanel>({.transition = transition, .lockBackground = false});
            loop.advance(0.5s);
            if (tapped)
                tap(AlignUtil::screenCenter());
            // Long enough for the panel's own timer to close it at one second if it wasn't tapped,
            // and for anything left over from the five-second work to show itself.
            loop.advance(10s);
        }
    }
    EXPECT_EQ(HastyPanel::closings, 4);
    EXPECT_EQ(DisplayObject::liveCount(), objects);
    EXPECT_EQ(Animation::count(), 0u);
}

TEST_F(PopUpManagerTest, DoubleTapOnAClosingPanelActsOnce)
{
    // This button fills the stage behind the panel. The second tap must neither buy again nor fall
    // through the fading panel to it.
    layers.addChild(Button::createButton(Texture::fromColor(1000, 768), note("behind")));
    const auto panel = popUps.createPanel<PlainPanel>({PopUpManager::PANEL_FADE});
    const auto buy = panel->addChild(Button::createButton(Texture::fromColor(100, 40), [&] {
        log.push_back("bought");
        panel->close();
    }));
    tap(*buy);
    tap(*buy);
    EXPECT_THAT(log, ElementsAre("panelOpened", "bought"));
}

TEST_F(PopUpManagerTest, FrameIsBuiltFromWhatTheLayoutHas)
{
    // "closeSupport" is 0, which counts as no entry, so that part is left out without a complaint.
    // The grid inside "support" makes it a NineSliceImage.
    LayoutManager::LAYOUT_DATA = json::parse(R"({"Framed": {
        "offsets": {"x": 5, "y": 0}, "header": {"x": 0}, "star": {"x": 1}, "crown": {"x": 2}, "closeSupport": 0,
        "support": {"width": 400, "height": 300, "grid": {"x": 5, "y": 5, "width": 10, "height": 10}},
        "closeButton": {"x": 380}, "txtTitle": {"width": 200, "height": 40}, "ok": {"y": 200, "label": {"size": 9}}}})");
    for (const auto name : {"panels/panelBack", "panels/closeButton", "panels/star", "star"})
        assets.assetQueue().addTexture(name, Texture::fromColor(20, 20));

    const auto panel = popUps.createPanel<FramedPanel>();
    std::vector<std::string> parts;
    for (const auto& child : panel->children())
        parts.push_back(child->className() + " " + child->name());
    EXPECT_THAT(parts, ElementsAre("NineSliceImage Framed.support", "Image Framed.header", "Image Framed.star",
                                   "Image Framed.crown", "Button Framed.closeButton", "TextField Framed.txtTitle",
                                   "Button Framed.ok"));
    EXPECT_THAT(problems::all(), IsEmpty());
    // The centred x of 300 plus the layout's offset of 5. Offsets passed in replace those of the
    // layout, even when they are zero, as the next line shows.
    EXPECT_EQ(panel->x(), 305);
    EXPECT_EQ(popUps.createPanel<FramedPanel>({.offsets = Point{}, .lockBackground = false})->x(), 300);

    // The second panel lies over the first and would catch the tap, so it goes first.
    popUps.removePanel(std::static_pointer_cast<Panel>(layer.children().back()));
    tap(*panel->getChildByName("Framed.closeButton"));
    EXPECT_TRUE(panel->isDisposed());
}

TEST_F(PopUpManagerTest, GenericAlertAnswersAndCloses)
{
    // This must come before GENERIC_ALERT is filled in, since an alert can't be built without it.
    EXPECT_THROW(popUps.createAlert("?", Alert::OK), std::logic_error);
    TextStyle style;
    style.width = style.height = 100;
    PopUpManager::GENERIC_ALERT = {.supportTexture = Texture::fromColor(400, 200),
                                   .messageStyle = style,
                                   .buttonTexture = Texture::fromColor(100, 40),
                                   .okButton = "OK",
                                   .yesButton = "Yes",
                                   .buttonsGap = 10};
    const auto alert = popUps.createAlert("Sure?", Alert::OK | Alert::YES, "A title without a style");
    noteEvents(*alert, {AlertEvent::ON_OK, AlertEvent::ON_YES});
    ASSERT_EQ(alert->numChildren(), 3);
    // Two buttons of 100 and a gap of 10 make 210, centred in 400 at x = 95. "Yes" starts at 95 +
    // 100 + 10 = 205, so the tap at 250 lands on it.
    EXPECT_EQ(alert->getChildAt(2)->bounds(), (Rect{95, 160, 210, 40}));
    EXPECT_EQ(popUps.getPanel<Alert>(), alert);

    tap(alert->localToGlobal({250, 180}));
    EXPECT_THAT(log, ElementsAre("panelOpened", "onYes", "panelClosed"));
    EXPECT_EQ(layer.numChildren(), 0);
}

TEST_F(PopUpManagerTest, ToolTipFadesInAtThePointerAndGoesWithItsTarget)
{
    const auto target = box(1000, 100);
    layers.addChild(target, LayersManager::SCREENS_LAYER);
    const auto tip = box(80, 30);
    popUps.assignCutomToolTip(tip, target);
    tap({50, 50});
    EXPECT_EQ(tip->parent(), nullptr) << "a finger doesn't hover";

    // The tip appears 10 to the right of and below the pointer, with the fraction dropped: 50.9
    // gives 60.
    hover({50.9f, 50});
    loop.advance(0.7s);
    EXPECT_EQ(tip->position(), (Point{60, 60}));
    EXPECT_NEAR(tip->alpha(), 0, 1e-3);
    hover({990, 50});
    loop.advance(0.2s);
    // Beside the pointer the tip would stick out, so it is held at 1000 - 80 = 920.
    EXPECT_EQ(tip->x(), 920);
    EXPECT_EQ(tip->alpha(), 1);
    hover({990, 500});
    loop.advance(0.2s);
    EXPECT_EQ(tip->parent(), nullptr);

    hover({50, 50});
    // The tip belongs to its target: it is disposed of too and can't be looked up any more.
    target->dispose();
    EXPECT_TRUE(tip->isDisposed());
    EXPECT_EQ(popUps.getToolTip(target), nullptr);
}

} // namespace
} // namespace lunaveil
