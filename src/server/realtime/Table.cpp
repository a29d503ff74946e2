#include "server/realtime/Table.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/base/Utf8.h"

namespace lunaveil {

namespace {

/// A game against an empty seat is dealt like any other, since it is the start and the end of a game that move
/// a client on. This lets the player see the deal before the other side resigns.
constexpr Seconds OVERTAKING_TIME = 10s;
constexpr Seconds WALKOVER_DELAY = 3s;

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> HELPERS_TAUGHT{{
    {"tutor_joker", HelperVO::EXTRA_JOKER},
    {"tutor_undo", HelperVO::UNDO},
    {"tutor_extraCards", HelperVO::EXTRA_CARDS},
}};

} // namespace

Value shownToOthers(Value plain)
{
    const auto cut = [](Value& account) {
        if (account.isObject())
            account = UserVO(account).toPublicObject();
    };
    std::vector<std::string> keys;
    for (const auto& member : plain.members())
        keys.push_back(member.first);
    for (const std::string& key : keys) {
        Value& value = plain.editMembers()[key];
        if (key == "users" && value.isList())
            std::ranges::for_each(value.editItems(), cut);
        else if (key == "winner")
            cut(value);
        else
            value = shownToOthers(std::move(value));
    }
    if (plain.isList()) {
        for (Value& item : plain.editItems())
            item = shownToOthers(std::move(item));
    }
    return plain;
}

Value Table::Outcome::toObject() const
{
    return Value::object({{"winner", winner}, {"scores", scores}, {"progress", progress}, {"endingType", endingType}});
}

Table::Table(Venue& venue, const RoomVO& room, std::array<Seat, 2> seats, std::function<void(const Outcome&)> onGameEnd)
    : _venue(venue), _room(room), _seats(std::move(seats)), _onGameEnd(std::move(onGameEnd))
{
    for (const Seat& seat : _seats) {
        if (!seat.player)
            continue;
        if (seat.player->table)
            seat.player->table->leave(*seat.player);
        seat.player->table = this;
    }
    broadcast(
        Value::object({{"type", protocol::ROOM_JOINED}, {"room", venue.newName(room)}, {"users", presentUsers()}}));
}

void Table::startGame(std::vector<std::string>& usedLevels, int round, bool isRematch)
{
    const Level* level =
        _venue.catalogue.drawLevel(_room, std::min(_seats[0].user.xpLevel, _seats[1].user.xpLevel), usedLevels);
    if (!level)
        throw std::runtime_error("the game data has no level for the room " + _room.id);

    for (Seat& seat : _seats) {
        Allowance& allowance = _allowances[seatOf(seat.user.userId)] = {};
        for (const std::string_view helper : {HelperVO::EXTRA_JOKER, HelperVO::UNDO}) {
            if (_room.grantsFreeUse(helper, round))
                allowance.freeUses.insert(helper);
        }
        if (!seat.player) {
            _scope.after(WALKOVER_DELAY, [this, &seat] { _game->userLeft(seat.user, false); });
            continue;
        }
        _venue.store.accounts.update(seat.user.userId, [&](Account& account) {
            _venue.ledger.stakeGame(account, _room, isRematch);
            seat.user = account.user;
        });
    }

    const std::vector<UserVO> users{_seats[0].user, _seats[1].user};
    Value shown = Value::list();
    for (const UserVO& user : users)
        shown.push(user.toPublicObject());
    setRoomVariable("round", round);
    setRoomVariable("isRematch", isRematch);
    setRoomVariable("users", std::move(shown));
    setRoomVariable("winner", nullptr);
    setRoomVariable("rematch", nullptr);
    setRoomVariable("rematchUnable", nullptr);
    _game.emplace(GameServer::Options{.config = _venue.catalogue.gameConfig, .strict = true});
    _game->initGame(*this, _room, users, *level);
    publishChanges();
    // The largest by far, and of no more use once the players have it.
    _variables.erase("slots");
}

void Table::gameCommand(const Player& player, std::string_view command, const Value& params)
{
    if (!isPlaying())
        return;
    const size_t seat = seatOf(player.id);
    const UserVO& user = _seats[seat].user;
    if (_variables["doneUser"].text() == user.userId) {
        refuseAfterDone(seat, command, params);
    } else if (command == "done" && _game->tally(seat).score < _game->tally(1 - seat).score) {
        // One who stops while behind has lost: the done time would only let them look on while the other plays.
        _game->userLeft(user, true);
    } else {
        const bool mustBeExtended = command == HelperVO::EXTRA_CARDS && _allowances[seat].boughtExtraCards;
        _game->gameCommand(user, command, mustBeExtended ? Value::object({{"extendedVersion", true}}) : params);
    }
    _allowances[seat].taught = {};
}

// Their device has put the cards away, so whatever comes now is answered as a move or a helper that can't be had.
void Table::refuseAfterDone(size_t seat, std::string_view command, const Value& params)
{
    Value answer;
    if (command == "transferCard") {
        answer = Value::object({{"success", false},
                                {"pos", seat},
                                {"from", params["from"]},
                                {"to", params["to"]},
                                {"board", _game->board(seat).toObject()}});
    } else if (command == HelperVO::UNDO) {
        answer = Value::object({{"success", false}, {"reason", "illegal"}});
    } else if (command == HelperVO::EXTRA_CARDS || command == HelperVO::EXTRA_JOKER) {
        answer = Value::object({{"success", false}});
    } else {
        return;
    }
    serverCommand({&_seats[seat].user, 1}, command, answer);
}

void Table::resign(const Player& player, bool outOfCards)
{
    if (isPlaying())
        _game->userLeft(_seats[seatOf(player.id)].user, outOfCards);
}

void Table::leave(Player& player)
{
    _seats[seatOf(player.id)].player = nullptr;
    player.table = nullptr;
    player.matchSession->send(Value::object({{"type", protocol::ROOM_LEFT}}));
    resign(player, false);
    broadcast(Value::object({{"type", protocol::ROOM_USERS}, {"users", presentUsers()}}));
}

void Table::chat(const Player& sender, std::string_view recipient, std::string_view text) const
{
    const Player* other = _seats[1 - seatOf(sender.id)].player;
    if (!other || other->id != recipient || text.empty())
        return;
    std::u32string characters = utf8::decode(utf8::truncate(text, protocol::MAX_CHAT_LENGTH));
    // A line break would let the rest pass for a line of someone else, and a turn of direction another's name. Any
    // control, old or new, and the separators of lines and paragraphs may break a line somewhere.
    std::erase_if(characters, utf8::turnsDirection);
    std::ranges::replace_if(
        characters, [](char32_t c) { return c < U' ' || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; },
        U' ');
    const std::string line = utf8::encode(characters);
    broadcast(Value::object({{"type", protocol::PRIVATE_MESSAGE}, {"sender", sender.id}, {"message", line}}));
}

void Table::onTutorialShown(const Player& player, std::string_view tutorialId)
{
    Allowance& allowance = _allowances[seatOf(player.id)];
    for (const auto& [tutorial, helper] : HELPERS_TAUGHT) {
        if (tutorial != tutorialId)
            continue;
        // This news comes by a web call, which the free use itself may have overtaken.
        const auto payment = allowance.payments.extract(std::string(helper));
        if (payment && Loop::current().now() - payment.mapped() < OVERTAKING_TIME) {
            const Price price = _venue.catalogue.helper(helper)->price();
            _venue.store.accounts.update(player.id, [price](Account& account) { account.earn(price); });
        } else {
            allowance.taught = helper;
        }
    }
}

void Table::publishVariable(std::string_view name, Value value)
{
    setRoomVariable(name, std::move(value));
    publishChanges();
}

// Changes go out together, ahead of the next answer, so that no client sees half a deal.
void Table::setRoomVariable(std::string_view name, Value value)
{
    _variables.set(name, value);
    _changes.set(name, std::move(value));
}

void Table::serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params)
{
    publishChanges();
    for (const UserVO& user : players) {
        if (const Player* player = _seats[seatOf(user.userId)].player)
            player->respond("serverCommand", Value::object({{"command", cmd}, {"params", params}}));
    }
}

// In the order in which the device takes a use: from the stock, else at its price, which a tutorial waives.
bool Table::chargeHelper(std::string_view userId, std::string_view helperId, std::string_view, int32_t)
{
    const HelperVO* helper = _venue.catalogue.helper(helperId);
    if (!helper || !helper->usable())
        return false;
    Allowance& allowance = _allowances[seatOf(userId)];
    if (allowance.freeUses.erase(helperId) > 0)
        return true;

    bool fromStock = false;
    bool bought = false;
    _venue.store.accounts.update(userId, [&](Account& account) {
        fromStock = account.takeFromStock(helperId);
        bought = !fromStock && (allowance.taught == helperId || account.spend(helper->price()));
    });
    if (bought && allowance.taught != helperId)
        allowance.payments[std::string(helperId)] = Loop::current().now();
    if (bought && helperId == HelperVO::EXTRA_CARDS)
        allowance.boughtExtraCards = true;
    return fromStock || bought;
}

void Table::endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType)
{
    _scope.clear();
    publishChanges();
    if (_venue.catalogue.config.FORCE_FULL_XP_PROGRESS) {
        for (const Seat& seat : _seats)
            progress.set(seat.user.userId, 1.0);
    }
    _onGameEnd({winner.userId, std::move(scores), std::move(progress), std::string(endingType)});
}

Value Table::presentUsers() const
{
    Value users = Value::list();
    for (const Seat& seat : _seats) {
        if (seat.player)
            users.push(seat.user.userId);
    }
    return users;
}

void Table::broadcast(const Value& message, void (Session::*send)(std::string)) const
{
    const std::string text = json::stringify(message);
    for (const Seat& seat : _seats) {
        if (seat.player)
            (seat.player->matchSession->*send)(text);
    }
}

void Table::publishChanges()
{
    if (_changes.isNull())
        return;
    // The tallies alone change with a move, whose answer takes them along to the one player who waits for them.
    const bool isNews = _changes.size() == 1 && _changes.has("players");
    broadcast(Value::object({{"type", protocol::ROOM_VARIABLES}, {"variables", std::exchange(_changes, {})}}),
              isNews ? &Session::sendNews : &Session::sendJson);
}

} // namespace lunaveil
