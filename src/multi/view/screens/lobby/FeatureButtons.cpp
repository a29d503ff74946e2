/*
 * Offers up to three feature buttons at the lobby's side. The `LobbyScreen` flags decide in the
 * constructor which of them exist; the others stay null, and every later step allows for that. Two
 * things then act on a button separately: `update` sets its visibility by the player's state, and
 * `giveWay` sets its alpha and touch while the settings drawer is open.
 */
#include "multi/view/screens/lobby/FeatureButtons.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/CrossPromotionModel.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/view/screens/LobbyScreen.h"
#include "multi/view/screens/lobby/DailyBonusChest.h"

namespace lunaveil {

namespace {

constexpr const char* MORE_GAMES_SLOT = "more_games";
constexpr float SLIDE_DISTANCE = 200;
/// As long as the settings drawer takes to grow.
constexpr Seconds GIVE_WAY_TIME = 0.3s;

// `up` names every value that the other states change, so returning to it undoes them all.
const ButtonEffects FEATURE_EFFECTS{
    .up = ButtonEffect{.vars = {.x = 0, .y = 0, .scaleX = 1, .scaleY = 1, .alpha = 1}},
    .over = ButtonEffect{.vars = {.scaleX = 1.05f, .scaleY = 1.05f}},
    .down = ButtonEffect{.vars = {.y = 1, .scaleX = 1.05f, .scaleY = 1.05f}},
    .disabled = ButtonEffect{.vars = {.alpha = 0.5f}},
};

void onLeaderBoard()
{
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::LEADERBOARD_PANEL));
}

void onMoreGames()
{
    Context::dispatch(
        OpenPanelEvent(OpenPanelEvent::CROSS_PROMOTION_PANEL, {.initObj = CrossPromotionPanelInput{MORE_GAMES_SLOT}}));
}

/// The layout gives the top-left corner of a button whose origin is its middle.
void moveToPlace(Button& button, const std::string& key)
{
    // A button placed at 20, 100 with a pivot of 50, 40 gets its origin at 70, 140.
    const Sprite& content = *button.container();
    LayoutManager::position(button, key, {content.pivotX(), content.pivotY()});
}

} // namespace

FeatureButtons::FeatureButtons(View& screen)
{
    if (LobbyScreen::ENABLE_LEADERBOARD) {
        _leaderBoardButton =
            addFeature("LobbyScreen.leaderBoardButton", "leaderBoardButton", lang("button_leaderBoard"), onLeaderBoard);
    }
    if (LobbyScreen::ENABLE_MORE_GAMES) {
        _moreGamesButton =
            addFeature("LobbyScreen.moreGamesButton", "moreGamesButton", lang("button_moreGames"), onMoreGames);
    }
    if (LobbyScreen::ENABLE_DAILY_BONUS) {
        // The action looks up `_chest` when tapped, so the button can be made before the chest
        // that needs it.
        _dailyBonusButton = addFeature("LobbyScreen.dailyBonusButton", "dailyBonusButton", lang("button_dailyBonus"),
                                       [this] { _chest->onTap(); });
        _chest = std::make_unique<DailyBonusChest>(*_dailyBonusButton, screen);
    }
}

// Defined here, where `DailyBonusChest` is a complete type, as the `unique_ptr` needs in order to
// delete it.
FeatureButtons::~FeatureButtons() = default;

void FeatureButtons::dispose()
{
    // The chest goes first, because it holds references to its button and to the screen.
    _chest.reset();
    View::dispose();
}

void FeatureButtons::update()
{
    setOffered(_leaderBoardButton, !Context::isRegisteredGuest() && !Context::isUnidentified());
    setOffered(_moreGamesButton, Context::crossPromotionModel().hasPromoGames(MORE_GAMES_SLOT));
    setOffered(_dailyBonusButton, !Context::isUnidentified() && Context::dailyBonusModel().loaded());
}

void FeatureButtons::giveWay(float top)
{
    for (const Ref<Button>& button : {_leaderBoardButton, _moreGamesButton, _dailyBonusButton}) {
        if (!button)
            continue;
        // With the drawer's top at 500, a button that ends at 520 fades out and one that ends at
        // 480 stays.
        const bool covered = button->bounds().bottom() > top;
        // A faded button is still in place and would go on taking taps.
        button->setTouchable(!covered);
        tween(button, GIVE_WAY_TIME).alpha(covered ? 0 : 1);
    }
}

Ref<Button> FeatureButtons::addFeature(const std::string& key, std::string_view textureName, std::string_view label,
                                       Callback action)
{
    const auto button = addChild(Button::createButton(texture(textureName), std::move(action), label,
                                                      LayoutManager::askStyle(key + ".label"), FEATURE_EFFECTS));
    // Comes before the placing, which reads the pivot.
    AlignUtil::pivotCenter(button->container(), false);
    moveToPlace(*button, key);
    button->setFilter(make<GlowFilter>(Glow{.color = 0xFFFFFF, .blur = 2, .strength = 4}));
    // Starts hidden, so that the first `setOffered` with true counts as a change and slides it in.
    button->setVisible(false);
    return button;
}

void FeatureButtons::setOffered(const Ref<Button>& button, bool offered)
{
    // An unchanged state ends here, so frequent updates don't replay the slide.
    if (!button || button->visible() == offered)
        return;
    button->setVisible(offered);
    Tween::killTweensOf(button);
    if (offered) {
        // An interrupted slide may have left the button partway, so it goes back to its place,
        // found by its name as layout key, before that place is taken as the slide's end. A button
        // placed at x 90 starts from -110.
        moveToPlace(*button, std::string(button->name()));
        tweenFrom(button, 0.5s).xBy(-SLIDE_DISTANCE).delay(1s);
    }
}

} // namespace lunaveil
