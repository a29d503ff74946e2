/*
 * Reads a JSON list of promoted games into `_slots`, then shows one game at a time from a slot,
 * chosen by weight or by stepping through the list. Both ways end in `show`, which notes the game
 * in `_currentGame` and loads its picture. Stepping starts from `_currentGame`, and
 * `gotoPromoGame` opens its store page, so a click leads nowhere until a game has been shown.
 */
#include "multi/model/CrossPromotionModel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/events/CrossPromoEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/base/ValueShape.h"

#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace lunaveil {

namespace {

/// A picture this far from the panel's size is never chosen for its size.
constexpr double MAX_PICTURE_DISTANCE = 10000;

/// Forced games push all others out of their slot.
Value::List processForceMode(Value::List games)
{
    const auto isForced = [](const Value& game) { return game["force"].truthy(); };
    // With games A, B and C of which only B is forced, B alone is left. With none forced the list
    // stays whole, so a filled slot is never emptied here.
    if (std::ranges::any_of(games, isForced))
        std::erase_if(games, std::not_fn(isForced));
    return games;
}

// The weight in whole hundredths: 0.5 gives 50 shares and 0.004 gives none. Negative, NaN and
// infinite weights also count as 0, so that one bad entry can't spoil the total.
double sharesOf(const Value& game)
{
    const double shares = std::trunc(game["weight"].toReal() * 100);
    return shares > 0 && std::isfinite(shares) ? shares : 0;
}

/// Games without any weight are equally likely.
const Value& pickByWeight(const Value::List& games)
{
    Random& random = Loop::current().random();
    const double total = std::transform_reduce(games.begin(), games.end(), 0.0, std::plus(), sharesOf);
    // With shares of 50 and 150, a ticket of 120 falls to 70 at the first game and to -80 at the
    // second, which is picked. When all shares are 0 no game brings the ticket below zero, and the
    // even pick at the end decides. The list must not be empty, which `getPromoGame` checks.
    double ticket = random.between(0, total);
    for (const Value& game : games)
        if ((ticket -= sharesOf(game)) < 0)
            return game;
    return games[random.index(games.size())];
}

bool suitsPlatform(const Value& picture)
{
    // A picture that names no platform suits them all. Only our own platform's name is lowered, so
    // the list has to write its names in lower case.
    const std::string platform = picture["mobile_platform"].toText();
    return platform.empty() || platform == "null" || platform == StringUtil::toLowerCase(ViewUtil::getPlatform());
}

/// NaN for a resolution that is not of the form "640x480".
double distance(std::string_view resolution, Size target)
{
    const size_t cross = resolution.find('x');
    if (cross == std::string_view::npos)
        return NAN;
    const double width = Value(resolution.substr(0, cross)).toReal();
    const double height = Value(resolution.substr(cross + 1)).toReal();
    // For "640x480" and a target of 600 by 500 this is 40 + 20 = 60.
    return std::trunc(std::abs(target.width - width) + std::abs(target.height - height));
}

} // namespace

void CrossPromotionModel::loadCrossPromoData(const std::string& address)
{
    if (!address.empty())
        Context::assetsManager().loadData(address, _scope.guard([this](const Bytes& text) { onCrossPromoData(text); }));
}

void CrossPromotionModel::onCrossPromoData(std::string_view text)
{
    Value list;
    try {
        // A text that can't be parsed ends the load here: the slots keep what they had and no
        // event goes out.
        list = json::parse(text);
    } catch (const DecodeError& error) {
        return console::print(fmt::format("The cross-promotion list can't be read: {}", error.what()));
    }

    const auto isGame = [](const Value& game) { return game.isObject() && shape::isName(game["game_name"]); };
    for (const std::string_view slot : {MODES_LOCKED_SLOT, MORE_GAMES_SLOT, START_GAME_SLOT}) {
        // A slot that the list leaves out keeps the games of an earlier load.
        if (list[slot].isNull())
            continue;
        // One entry without a usable name rejects the whole slot, but the other slots are still
        // taken.
        if (shape::isListOf(list[slot], SIZE_MAX, isGame))
            _slots[std::string(slot)] = processForceMode(list[slot].items());
        else
            console::unusable("cross-promotion list", slot);
    }

    Context::dispatch(CrossPromoEvent(CrossPromoEvent::CROSS_PROMO_DATA_LOADED));
    if (!SetupMap::FIRST_RUN && hasPromoGames(START_GAME_SLOT))
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::CROSS_PROMOTION_PANEL,
                                         {.initObj = CrossPromotionPanelInput{std::string(START_GAME_SLOT)}}));
}

void CrossPromotionModel::preloadPromoImages()
{
    for (const auto& [slot, games] : _slots)
        for (const Value& game : games)
            loadPicture(game, nullptr);
}

bool CrossPromotionModel::hasPromoGames(std::string_view slot, bool several) const
{
    return gamesOf(slot).size() >= (several ? 2 : 1);
}

std::string CrossPromotionModel::getPromoGame(std::string_view slot, const Ref<Image>& picture)
{
    const Value::List& games = gamesOf(slot);
    return games.empty() ? "" : show(pickByWeight(games), picture);
}

std::string CrossPromotionModel::getNextGame(std::string_view slot, const Ref<Image>& picture, int direction)
{
    const Value::List& games = gamesOf(slot);
    if (games.empty())
        return {};
    // A game that isn't in this slot, such as one shown from another slot, is found as `end()`.
    // Forwards, that gives the first game, just as the last game does. Backwards, it gives the
    // last game, just as the first one does.
    auto game = std::ranges::find(games, _currentGame.identity(), &Value::identity);
    if (direction <= 0)
        game = (game == games.begin() ? games.end() : game) - 1;
    else if (game == games.end() || ++game == games.end())
        game = games.begin();
    return show(*game, picture);
}

void CrossPromotionModel::gotoPromoGame(std::string_view slot)
{
    if (!_currentGame)
        return;
    // The click is recorded on every platform, but only the two below have a page to open.
    Context::xPromoStatsController().xPromoStat(slot, _currentGame["game_name"].toText());
    if (ViewUtil::getPlatform() == "iOS")
        Context::callsMap().gotoURL(_currentGame["game_mob_ios_url"].text());
    else if (ViewUtil::getPlatform() == "Android")
        Context::callsMap().gotoURL(_currentGame["game_mob_android_url"].text());
}

std::string CrossPromotionModel::getPicturePath(const Value& game)
{
    const Size target{LayoutManager::require("CrossPromotionPanel.picture.width").toFloat(),
                      LayoutManager::require("CrossPromotionPanel.picture.height").toFloat()};
    const Value& pictures = game["urls"][0];
    // The first picture is the fallback when none passes the test below, whatever its own platform
    // or size.
    const Value* best = &pictures[0];
    double bestDistance = MAX_PICTURE_DISTANCE;
    for (const Value& picture : pictures.items()) {
        const double away = distance(picture["resolution"].text(), target);
        // A NaN distance fails the comparison, which rules out malformed resolutions. Of two
        // equally near pictures the earlier one stays.
        if (picture["url"] && suitsPlatform(picture) && away < bestDistance) {
            best = &picture;
            bestDistance = away;
        }
    }
    return (*best)["url"].text();
}

const Value::List& CrossPromotionModel::gamesOf(std::string_view slot) const
{
    // Lets an unknown slot give a reference that stays valid, without adding an entry to `_slots`.
    static const Value::List none;
    const auto found = _slots.find(slot);
    return found == _slots.end() ? none : found->second;
}

std::string CrossPromotionModel::show(const Value& game, const Ref<Image>& picture)
{
    // Kept as a value and not as a pointer into `_slots`, since a later load may replace the
    // slot's list.
    _currentGame = game;
    loadPicture(game, picture);
    return game["game_name"].toText();
}

void CrossPromotionModel::loadPicture(const Value& game, const Ref<Image>& picture)
{
    if (const std::string address = getPicturePath(game); !address.empty())
        Context::assetsManager().loadPhoto(address, picture);
}

} // namespace lunaveil
