/*
 * Keeps the last user seen on the device and holds it against the server's database, which it
 * reads directly. A run calls followAccount after each step, so that the copy is current when
 * compareBooks sets it against the account on the server. Separately, callbacks on ServiceCaller
 * count queued calls and formed batches, which are then looked up among the server's receipts.
 * Excuses relax the checks on figures until onFreshStart withdraws them, but the count of calls is
 * checked regardless.
 */
#include "driver/monkey/Auditor.h"

#include "core/managers/StorageManager.h"
#include "driver/monkey/SlowHttpClient.h"
#include "multi/controller/Context.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/UserModel.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/device/Device.h"

namespace lunaveil {
namespace {

constexpr Seconds CHEST_TIME = SlowHttpClient::LONGEST_LAG + 3s;

auto figuresOf(const UserVO& user)
{
    return std::tuple(user.coins, user.cash, user.xpPoints, user.xpLevel, user.winnings, user.totalGames, user.locale,
                      user.country);
}

[[noreturn]] void fail(std::string_view what, const UserVO& now, const UserVO& other)
{
    throw std::runtime_error(
        fmt::format("{}:\n  {}\n  {}", what, json::stringify(now.toObject()), json::stringify(other.toObject())));
}

} // namespace

void Auditor::followAccount()
{
    const UserVO& now = Context::userModel().user();
    // Until loading has finished the copy stays as it was, so a relaunch is judged against the
    // user seen before it.
    if (!Context::loadController().isLoadingFinished())
        return;
    // Signing out leaves the account behind for a guest of the device's own, who is followed from then on.
    const bool hasSignedOut = !_player.userId.empty() &&
                              !_player.userId.starts_with(SetupMap::REGISTERED_GUEST_PREFIX) &&
                              now.userId != _player.userId && Context::isRegisteredGuest() &&
                              !Device::current().secrets().holds(_player.userId);
    if (!_player.userId.empty() && !hasSignedOut) {
        // A changed id is accepted if the books, looked up under the old id, answer with the new
        // one, as after a merge.
        if (now.userId != _player.userId && now.userId != books().id())
            fail("The player has become somebody else (now, before)", now, _player);
        if (!_excused && (now.xpPoints < _player.xpPoints || now.winnings < _player.winnings))
            fail("Progress is lost (now, before)", now, _player);
    }
    _player = now;
}

void Auditor::compareBooks()
{
    // This comes before the queue check because it may also set the excuse that the comparison of
    // figures below depends on.
    const Account account = books();
    if (awaitsDailyBonus(account))
        return;
    const UserVO& booked = account.user;
    ++_comparisons;
    checkQueuedCalls();
    // Every call that the device queued is booked once: none is set aside, and what was played adds up on both sides.
    if (const Value refused = Context::storageManager().userData()["refusedCalls"]; refused.size() > 0)
        throw std::runtime_error("The server refused queued calls: " + json::stringify(refused));
    if (!_excused && figuresOf(booked) != figuresOf(_player))
        fail("The account differs from the books (device, server)", _player, booked);
    // This holds even when the account is excused, unless the excuse allowed for a server that is
    // ahead. An interrupted daily bonus, for one, sets no such allowance.
    if (!_serverMayBeAhead && (booked.totalGames > _player.totalGames || booked.xpPoints > _player.xpPoints))
        fail("The server has booked more than was played (device, server)", _player, booked);
}

Auditor::~Auditor()
{
    // The callbacks capture this object, so they must not outlive it.
    ServiceCaller::watch({});
}

void Auditor::watchQueues()
{
    ServiceCaller::watch(
        {.onQueued = [this] { ++_callsQueued; },
         .onFormed = [this](const CallsBatch& batch) { _batchesUnbooked[batch.messageId] = batch.calls.size(); }});
}

void Auditor::onKilled()
{
    ServiceCaller::watch({});
}

// The device's queue is empty, so each call that it queued has been booked, on the account that it plays as now (a
// merged guest's batches are the account's), in a batch that the server booked once under its id.
void Auditor::checkQueuedCalls()
{
    // Batches without a receipt stay in the map and add nothing. If 5 calls went out as batches of
    // 3 and 2, both receipts bring the sum to 5; if the batch of 3 was refused and its calls were
    // booked under new ids, the old entry just remains. Both counters run on through relaunches.
    for (auto batch = _batchesUnbooked.begin(); batch != _batchesUnbooked.end();) {
        const auto found = _store.database.number("SELECT count(*) FROM receipts WHERE account = ? AND batch = ?",
                                                  {_player.userId, batch->first});
        if (found.value_or(0) == 0) {
            ++batch;
            continue;
        }
        _callsBooked += batch->second;
        batch = _batchesUnbooked.erase(batch);
    }
    if (_callsBooked != _callsQueued)
        throw std::runtime_error(fmt::format("The device queued {} calls, and the server booked {} of them{}",
                                             _callsQueued, _callsBooked,
                                             _callsBooked > _callsQueued ? ", some twice" : ""));
}

/// The server books it at once, and the device when the chest has opened, if it gets that far.
bool Auditor::awaitsDailyBonus(const Account& account)
{
    const Cooldown& cooldown = account.dailyBonusCooldown;
    // The claim is reckoned back from the cooldown: one that ends at 100000 s and lasts 86400 s
    // was claimed at 13600 s. An interruption within CHEST_TIME of that moment may have cost the
    // device its chest, so the excuse then outlasts the opening itself.
    const Millis claim = Millis(cooldown.ends) - std::chrono::seconds(cooldown.length);
    const auto isChestOpening = [claim](Millis time) { return time >= claim && time < claim + CHEST_TIME; };
    _excused |= std::ranges::any_of(_interruptions, isChestOpening);
    return isChestOpening(Loop::current().wallTime());
}

void Auditor::onInterruption()
{
    _interruptions.push_back(Loop::current().wallTime());
}

void Auditor::excuse(bool serverMayBeAhead)
{
    _excused = true;
    _serverMayBeAhead |= serverMayBeAhead;
}

void Auditor::onFreshStart()
{
    // The account is followed while the old excuse still holds, since the fresh start may correct
    // figures downwards. Clearing the flags first would report that as lost progress.
    followAccount();
    _excused = _serverMayBeAhead = false;
    _interruptions.clear();
}

void Auditor::endow(int32_t xpPoints, int32_t xpLevel, Price purse)
{
    _store.accounts.update(_player.userId, [&](Account& account) {
        // Experience and level are only ever raised, whereas the purse is added to what is there.
        // The account is the one last followed, so its id must be known by now.
        account.user.xpPoints = std::max(account.user.xpPoints, xpPoints);
        account.user.xpLevel = std::max(account.user.xpLevel, xpLevel);
        account.earn(purse);
    });
}

Auditor::Opened Auditor::openRichAccount(std::string name)
{
    constexpr int32_t PLENTY = 1'000'000;
    Account account = _store.accounts.createSignedIn(std::move(name), {PLENTY, PLENTY});
    account.user.xpPoints = PLENTY;
    account.user.xpLevel = 50;
    account.lastActive = Loop::current().wallTime().count();
    // The fields above were set on a local copy, which reaches the store only here.
    _store.accounts.save(account);
    return {account.id(), _store.credentials.issueSecret(account.id())};
}

Account Auditor::books()
{
    const std::optional<Account> account = _store.accounts.find(_player.userId);
    if (!account)
        throw std::runtime_error("The server has no account for " + _player.userId);
    return *account;
}

} // namespace lunaveil
