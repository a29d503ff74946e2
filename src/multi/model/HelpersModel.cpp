/*
 * Keeps the helper catalogue in memory, with the player's stock, price and gift cooldown on each
 * entry, and pays for a use from the stock first, then with the helper's currency. The catalogue
 * has to be loaded before the player's own entries, which are laid over it by name. Entries are
 * changed in place, and listeners hear of it through HelperEvents sent by Context. A tutorial's
 * free use passes from the next command to the first purchase booked after it, and is then spent.
 */
#include "multi/model/HelpersModel.h"

#include "multi/controller/CallsMap.h"
#include "multi/controller/StatsController.h"
#include "multi/events/HelperEvent.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/PlayerRecord.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"

namespace lunaveil {

namespace {

void announce(std::string_view type)
{
    Context::dispatch(HelperEvent(type));
}

// Takes the list by value, so the caller's own stays whole. `std::not_fn` calls through
// `std::invoke`, which lets `keep` be a lambda or a pointer to a member.
template <class T>
std::vector<T> only(std::vector<T> items, const auto& keep)
{
    std::erase_if(items, std::not_fn(keep));
    return items;
}

} // namespace

// The callback holds `this`, so the model must stay at its address for as long as the ticker can
// call it.
HelpersModel::HelpersModel() : _ticker([this](int32_t elapsed) { onTick(elapsed); }) {}

void HelpersModel::loadHelpers(const Value& rows)
{
    _helpers = HelperVO::fromRows(rows);
    _loaded = true;
    // The map is static and outlives a load: without the clear, helpers gone from the new rows
    // would keep their old cooldowns.
    COOLDOWNS.clear();
    for (const HelperVO& helper : _helpers)
        if (const Value& cooldown = helper.params["coolDown"])
            COOLDOWNS[helper.name] = cooldown.toInt();
}

void HelpersModel::loadUserHelpers(const Value& helpers)
{
    // With no catalogue there is nothing to match, and going on would store an empty list for the
    // player.
    if (!helpers || !_loaded)
        return;
    for (const Value& entry : helpers.items())
        for (HelperVO& helper : _helpers)
            if (helper.name == entry["name"].text())
                helper.fromObject(entry);
    store();
    announce(HelperEvent::HELPERS_DATA_CHANGE);
}

const HelperVO* HelpersModel::getHelper(std::string_view name) const
{
    const auto found = std::ranges::find(_helpers, name, &HelperVO::name);
    return found == _helpers.end() ? nullptr : &*found;
}

HelperVO* HelpersModel::find(std::string_view name)
{
    // The cast is sound because this method is not const, so `_helpers` can be changed here.
    return const_cast<HelperVO*>(getHelper(name));
}

int32_t HelpersModel::getAmount(std::string_view name) const
{
    const HelperVO* helper = getHelper(name);
    return helper ? helper->amount : 0;
}

int32_t HelpersModel::getCooldown(std::string_view name) const
{
    const HelperVO* helper = getHelper(name);
    return helper ? helper->cooldown : 0;
}

int32_t HelpersModel::getCards(std::string_view name) const
{
    const HelperVO* helper = getHelper(name);
    return helper ? helper->params["cards"].toInt() : 0;
}

bool HelpersModel::maxReached(std::string_view name) const
{
    return getAmount(name) >= Context::config().MAX_GIFT_AMOUNT;
}

std::vector<HelperVO> HelpersModel::inGameHelpers() const
{
    return only(_helpers, [](const HelperVO& helper) { return helper.type == IN_GAME_TYPE; });
}

std::vector<HelperVO> HelpersModel::giftHelpers() const
{
    return only(_helpers, &HelperVO::allowAsGift);
}

std::vector<std::string> HelpersModel::filterByMode(std::vector<std::string> names, std::string_view roomType) const
{
    return only(std::move(names), [&](const std::string& name) { return suitsMode(name, roomType); });
}

std::vector<HelperVO> HelpersModel::filterByMode(std::vector<HelperVO> helpers, std::string_view roomType) const
{
    return only(std::move(helpers), [&](const HelperVO& helper) { return suitsMode(helper.name, roomType); });
}

bool HelpersModel::suitsMode(std::string_view name, std::string_view roomType) const
{
    const HelperVO* helper = getHelper(name);
    // No list of modes means that the helper suits every room type, while an empty list suits
    // none. An unknown name suits none either.
    return helper && (!helper->modes || std::ranges::count(*helper->modes, roomType) > 0);
}

bool HelpersModel::canAfford(std::string_view name) const
{
    const HelperVO* helper = getHelper(name);
    return helper && helper->affordable(Context::userModel().user().balance());
}

bool HelpersModel::useHelper(std::string_view name, bool localOnly)
{
    HelperVO* helper = find(name);
    if (!helper || !helper->usable())
        return false;
    if (helper->amount <= 0)
        return buy(*helper, localOnly);
    useFromStock(*helper, localOnly);
    return true;
}

void HelpersModel::useFromStock(HelperVO& helper, bool localOnly)
{
    // One entry for each name, however often it is used.
    if (std::ranges::count(_giftsUsed, helper.name) == 0)
        _giftsUsed.push_back(helper.name);
    // Comes before the event, so that listeners already read the lowered amount.
    --helper.amount;
    announce(HelperEvent::HELPERS_DATA_CHANGE);
    store();
    if (!localOnly && helper.allowAsGift)
        Context::callsMap().useGift(helper.name);
    activate(helper, 0);
}

bool HelpersModel::buy(const HelperVO& helper, bool localOnly)
{
    UserModel& user = Context::userModel();
    // Only uses booked by the server need the special price; otherwise the catalogue's present
    // cost applies, which is 0 while a tutorial makes the helper free.
    const int32_t cost = localOnly ? bookedPrice(helper) : helper.cost;
    const bool paid = helper.currency == UserModel::CASH_CURRENCY ? user.alterCash(-cost, localOnly)
                                                                  : user.alterCoins(-cost, localOnly);
    if (!paid) {
        Context::dispatch(
            OpenAlertEvent(OpenAlertEvent::NO_CURRENCY_ALERT, {.initObj = NoCurrencyAlertInput{helper.currency}}));
        return false;
    }
    // Counted before the activation, so that a listener asking `hasBought` already gets true.
    ++_helpersBought[helper.name];
    activate(helper, cost);
    return true;
}

// The server knows nothing of the tutorial's end, and gives nothing for a tutorial that merely shows.
int32_t HelpersModel::bookedPrice(const HelperVO& helper)
{
    // The exchange empties the field whether or not the name matches, so a free use covers one
    // booked purchase at most.
    if (std::exchange(_freeOnItsWay, {}) == helper.name)
        return 0;
    // With a normal cost of 50 set to 0 by a tutorial, a booked use that is not the free one still
    // costs 50.
    const auto normal = _costsToRestore.find(helper.name);
    return helper.cost == 0 && normal != _costsToRestore.end() ? normal->second : helper.cost;
}

void HelpersModel::activate(const HelperVO& helper, int32_t price)
{
    Context::dispatch(HelperEvent(HelperEvent::ACTIVATE_HELPER, {.helper = helper.name}));
    // A use from the stock is recorded with price 0, but a helper whose cost is 0 at present is
    // not recorded at all.
    if (helper.cost != 0)
        Context::statsController().helperStat(helper.name, price, false);
}

void HelpersModel::clearHelpersBought()
{
    _helpersBought.clear();
    _taughtForNextCommand.clear();
    _freeOnItsWay.clear();
}

void HelpersModel::addLocalGift(std::string_view name)
{
    if (HelperVO* helper = find(name))
        ++helper->amount;
}

void HelpersModel::removeLocalGift(std::string_view name)
{
    if (HelperVO* helper = find(name); helper && helper->amount > 0)
        --helper->amount;
}

void HelpersModel::clearLocalGift(std::string_view name)
{
    if (HelperVO* helper = find(name))
        helper->amount = 0;
}

void HelpersModel::makeZeroCost(std::string_view name)
{
    // Done before the helper is looked up, so it counts even when the cost is already 0. A second
    // call for the same name leaves the next command alone.
    if (_taught.emplace(name).second)
        _taughtForNextCommand = name;
    HelperVO* helper = find(name);
    // Also guards the saved price: a second call in a row would otherwise overwrite it with 0.
    if (!helper || helper->cost <= 0)
        return;
    _costsToRestore[helper->name] = std::exchange(helper->cost, 0);
    announce(HelperEvent::HELPERS_DATA_CHANGE);
}

void HelpersModel::restoreNormalCost(std::string_view name)
{
    const auto normal = _costsToRestore.find(name);
    // The saved price stays in the map, so restoring twice does no harm.
    if (HelperVO* helper = find(name); helper && normal != _costsToRestore.end())
        helper->cost = normal->second;
}

void HelpersModel::noteCommandSent(std::string_view helper)
{
    // If the tutorial taught one helper and this command asks for another or for none, both fields
    // end up empty and the free use is lost.
    _freeOnItsWay = !helper.empty() && helper == _taughtForNextCommand ? std::string(helper) : "";
    _taughtForNextCommand.clear();
}

void HelpersModel::restoreAllCosts()
{
    for (const HelperVO& helper : _helpers)
        restoreNormalCost(helper.name);
}

void HelpersModel::registerMessages(const Value& requests)
{
    _messages.clear();
    if (!requests)
        return;
    for (const Value& request : requests.items()) {
        if (!request["data"]["gift"])
            continue;
        _messages.push_back({.requestId = request["id"].toText(),
                             .gift = request["data"]["gift"].toText(),
                             .quantity = request["data"]["qty"].toInt(),
                             .targetName = request["to"]["name"].toText(),
                             .targetId = request["to"]["id"].toText(),
                             .senderName = request["from"]["name"].toText(),
                             .senderId = request["from"]["id"].toText()});
    }
    announce(HelperEvent::MESSAGES_CHANGE);
}

void HelpersModel::acceptGift(std::string_view name, std::string_view requestId)
{
    // The message stays in the list, marked, and `giftsPendingAccept` leaves it out from then on.
    for (MessageVO& message : _messages)
        if (message.requestId == requestId)
            message.accepted = true;

    if (HelperVO* helper = find(name)) {
        ++helper->amount;
        const auto cooldown = COOLDOWNS.find(name);
        helper->cooldown = cooldown == COOLDOWNS.end() ? 0 : cooldown->second;
        announce(HelperEvent::HELPERS_DATA_CHANGE);
        store();
        Context::callsMap().acceptGift(name, requestId);
    }
    announce(HelperEvent::COOLDOWN_TICK);
}

// The message is a copy because the caller may pass an element of `_messages`, which the erase
// would destroy before its gift and sender are read.
void HelpersModel::sendGiftBack(MessageVO message)
{
    std::erase(_messages, message);
    Context::callsMap().sendGifts(message.gift, {message.senderId});
    announce(HelperEvent::MESSAGES_CHANGE);
}

std::vector<MessageVO> HelpersModel::giftsPendingAccept() const
{
    return only(_messages, std::not_fn(&MessageVO::accepted));
}

void HelpersModel::onTick(int32_t elapsed)
{
    for (HelperVO& helper : _helpers) {
        if (helper.cooldown > 0) {
            // May go below 0: with 2 left and 5 elapsed it becomes -3, and later ticks skip the
            // helper.
            helper.cooldown -= elapsed;
            announce(HelperEvent::COOLDOWN_TICK);
        }
    }
}

void HelpersModel::store() const
{
    // Writes the whole catalogue each time, not just the helper that changed.
    storeForPlayer("helpers", toValue(_helpers));
}

} // namespace lunaveil
