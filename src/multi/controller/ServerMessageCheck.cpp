/*
 * Tests what the game server sends before the rest of the game uses it. The small predicates build
 * on one another, from a card up to a slot, a board and a command's answer, and from an account up
 * to a match and a tourney bracket. Responses pass through checkedResponse, which picks the fields
 * to test by the response's name and converts the params only once they have passed. Changes of
 * room variables pass through areUsableVariables, which tests each by its name and converts
 * nothing. The predicates keep no state, so messages can be checked in any order.
 */
#include "multi/controller/ServerMessageCheck.h"

#include "multi/controller/server/GameServer.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/vos/PlayingCard.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/ValueShape.h"
#include "platform/net/RealtimeClient.h"

#include <algorithm>

namespace lunaveil::serverMessages {
namespace {

using namespace shape;

/// More than any room seats, or any board holds.
constexpr size_t MAX_SEATS = 16;
constexpr size_t MAX_CARDS = 104;
// Caps both the round number and the depth of a bracket. With 8 stages, the first one holds 128
// games.
constexpr int MAX_ROUND = 8;

constexpr std::array FRIEND_STATUSES{FriendsModel::FRIEND_AVAILABLE_STATUS, FriendsModel::FRIEND_BUSY_STATUS,
                                     FriendsModel::FRIEND_OFFLINE_STATUS};
constexpr std::array ENDINGS{GameServer::CLEARED_BOARD_ENDING, GameServer::GOLD_COLLECTED_ENDING,
                             GameServer::DONE_TIMEOUT_ENDING, GameServer::RESIGNED_ENDING,
                             GameServer::RESIGNED_NO_CARDS_ENDING};
// The element type is spelled out because plain literals would deduce an array of const char*,
// which isOneOf does not accept.
constexpr std::array<std::string_view, 6> COMMANDS{"transferCard", "undo",    "extraCards",
                                                   "extraJoker",   "shuffle", "done"};

template <size_t N>
bool isOneOf(const Value& value, const std::array<std::string_view, N>& choices)
{
    return value.isText() && std::ranges::find(choices, value.text()) != choices.end();
}

// The text must also parse as a card, so that later code can parse it again without meeting a
// failure.
bool isCard(const Value& value)
{
    return value.isText() && PlayingCard::parse(value.text());
}

/// An account of a seat, of which only the id must be there; what else it has is shown at the table.
bool isAccount(const Value& value)
{
    if (!value.isObject() || !isName(value["userId"]))
        return false;
    // A null passes, but a value that is present must still be a count. The rating is tested apart
    // from these, since it may be negative but has to fit 32 bits: -20 passes and 3000000000 does
    // not.
    const auto isCountOrNull = [&](const char* key) { return isCount(value[key]) || value[key].isNull(); };
    const Value& rating = value["rating"];
    return std::ranges::all_of(std::array{"username", "photoPath", "locale", "country"},
                               [&](const char* key) { return isTextOrNull(value[key]); }) &&
           std::ranges::all_of(std::array{"xpPoints", "xpLevel", "coins", "cash", "winnings", "abandons", "totalGames"},
                               isCountOrNull) &&
           (rating.isNull() || (rating.isInt() && rating.toInt64() >= INT32_MIN && rating.toInt64() <= INT32_MAX)) &&
           (value["ratings"].isNull() || isObjectOf(value["ratings"], [](const Value& wish) { return wish.isBool(); }));
}

// A free seat is a null in the list of users, so seats keep their positions.
bool isAccountOrFree(const Value& value)
{
    return value.isNull() || isAccount(value);
}

// The room must be one that the lobby knows, because isRoom is asked about the id. Seats may be
// free here; a caller that needs a certain player has to test that seat itself.
bool isMatch(const Value& match, const RoomCheck& isRoom)
{
    return match.isObject() && isName(match["id"]) && match["roomId"].isText() && isRoom(match["roomId"].text()) &&
           isListOf(match["users"], MAX_SEATS, isAccountOrFree) &&
           (match["isReady"].isBool() || match["isReady"].isNull()) && isTextOrNull(match["password"]) &&
           isTextOrNull(match["server"]);
}

/// Its rounds halve, down to the final.
bool isBracket(const Value& tourney, const RoomCheck& isRoom)
{
    const Value& stages = tourney["stages"];
    // The number of stages is bounded here, before the loop below uses it in a shift. An empty
    // list has no final and is refused.
    if (!tourney.isObject() || !isName(tourney["id"]) || !isRoom(tourney["roomId"].text()) || !stages.isList() ||
        stages.size() == 0 || stages.size() > MAX_ROUND || !isCount(tourney["stagesNo"], MAX_ROUND))
        return false;
    // A null stands for a game without data; otherwise a game lists at most two users, either of
    // whom may be null.
    const auto isGame = [](const Value& game) {
        return game.isNull() || (game.isObject() && isListOf(game["users"], 2, isAccountOrFree));
    };
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        // Three stages must hold 4, 2 and 1 games: 1 << 2, 1 << 1 and 1 << 0.
        const size_t expected = size_t{1} << (stages.size() - 1 - stage);
        if (stages[stage].size() != expected || !isListOf(stages[stage], expected, isGame))
            return false;
    }
    return true;
}

// A share of the whole, both ends included: 0.35 and 1 pass, 1.2 does not.
bool isProgress(const Value& value)
{
    return isFinite(value) && value.toReal() >= 0 && value.toReal() <= 1;
}

bool isSlot(const Value& slot, size_t slotsNo)
{
    // Dependencies are indices into the same list of slots, so the highest allowed is one less
    // than its size: 19 for 20 slots. This keeps a dependency from pointing past the board.
    const auto isSlotIndex = [slotsNo](const Value& index) { return isCount(index, int64_t(slotsNo) - 1); };
    const Value& pos = slot["pos"];
    return slot.isObject() && (isCard(slot["card"]) || slot["card"].isNull()) && isFinite(pos["x"]) &&
           isFinite(pos["y"]) && (isFinite(slot["rotation"]) || slot["rotation"].isNull()) &&
           isListOf(slot["dependency"], slotsNo, isSlotIndex) &&
           (slot["allDependencies"].isNull() || isListOf(slot["allDependencies"], slotsNo, isSlotIndex)) &&
           isTextOrNull(slot["obstacle"]) && isTextOrNull(slot["key"]);
}

bool isSlots(const Value& slots)
{
    return isListOf(slots, MAX_CARDS, [&](const Value& slot) { return isSlot(slot, slots.size()); });
}

/// A player's board as the host holds it.
bool isBoard(const Value& board)
{
    return board.isObject() && isSlots(board["slots"]) && isListOf(board["deckHolder"], MAX_CARDS, isCard) &&
           isListOf(board["mainHolder"], MAX_CARDS, isCard);
}

// What an answer must carry depends on its command and on whether it succeeded. No answer at all
// is accepted.
bool isAnswer(const Value& command, const Value& answer)
{
    if (answer.isNull())
        return true;
    if (!answer.isObject() || !(answer["success"].isBool() || answer["success"].isNull()))
        return false;
    // Extra cards that were granted must include at least one card; a refusal needs none.
    if (command == "extraCards" && answer["success"].truthy())
        return isListOf(answer["cards"], MAX_CARDS, isCard) && answer["cards"].size() > 0;
    // A transfer that did not succeed must bring the host's board. A missing success counts as not
    // succeeded. A shuffle may come without a board, but one that is sent must be sound.
    if ((command == "transferCard" && !answer["success"].truthy()) || (command == "shuffle" && answer["board"]))
        return isBoard(answer["board"]);
    if (command == "done")
        return isTextOrNull(answer["doneUser"]);
    if (command == "undo")
        return isTextOrNull(answer["reason"]);
    return true;
}

// Only the user's id is required. The counts, the card and the progress may each be null.
bool isTally(const Value& tally)
{
    if (!tally.isObject() || !tally["userId"].isText() || !(isCard(tally["lastCard"]) || tally["lastCard"].isNull()))
        return false;
    for (const char* count :
         {"pos", "score", "multiplier", "maxStreak", "collectedGoldCards", "cardsLeft", "deckCardsLeft"})
        if (!isCount(tally[count]) && !tally[count].isNull())
            return false;
    return tally["progress"].isNull() || isProgress(tally["progress"]);
}

bool isUsableVariable(std::string_view name, const Value& value)
{
    if (name == "status")
        return value == GameModel::STATUS_PLAYING || value == GameModel::STATUS_FINISHED;
    if (name == "round")
        return value.isInt() && value.toInt() >= 1 && value.toInt() <= MAX_ROUND;
    if (name == "isRematch")
        return value.isBool();
    // Unlike the seats of a match, no user here may be null, and the list may not be empty.
    if (name == "users")
        return isListOf(value, MAX_SEATS, isAccount) && value.size() > 0;
    if (name == "levelId")
        return value.isText();
    if (name == "slots")
        return isSlots(value);
    if (name == "deck")
        return isListOf(value, MAX_CARDS, isCard);
    if (name == "tasks")
        return value.isObject();
    if (name == "players")
        return isListOf(value, MAX_SEATS, isTally);
    if (name == "doneUser" || name == "winner" || name == "rematchUnable")
        return isTextOrNull(value);
    if (name == "rematch")
        return value.isNull() || isObjectOf(value, [](const Value& wish) { return wish.isBool(); });
    // A variable of any other name is accepted unchecked, so a new one that the game reads needs
    // its own test above.
    return true;
}

/// The statuses that can be read; each that cannot is named and left out, so that it costs only its own friend.
std::optional<ServerEventFields> checkedStatuses(std::string_view command, const Value& statuses)
{
    if (!statuses.isObject()) {
        reportUnusable(command, "friendsStatuses");
        return std::nullopt;
    }
    ServerEventFields fields;
    for (const auto& [userId, status] : statuses.members()) {
        if (isOneOf(status, FRIEND_STATUSES))
            fields.friendsStatuses.emplace(userId, status.text());
        else
            reportUnusable(command, fmt::format("friendsStatuses.{}", userId));
    }
    // The result may hold no statuses, when none could be read; it is still a usable response.
    return fields;
}

} // namespace

std::optional<ServerEventFields> checkedResponse(std::string_view command, const Value& params, const RoomCheck& isRoom)
{
    // Each field that the response must carry, and whether it is sound.
    std::vector<std::pair<std::string_view, bool>> fields;
    const Value& match = params["match"];
    if (command == ServerEvent::FRIENDS_STATUS_CHANGE) {
        return checkedStatuses(command, params["friendsStatuses"]);
    } else if (command == ServerEvent::MATCH_UPDATE) {
        fields = {{"match", match.isNull() || isMatch(match, isRoom)}};
    } else if (command == ServerEvent::ASK_REMATCH) {
        fields = {{"match", isMatch(match, isRoom)}};
    } else if (command == ServerEvent::FRIEND_CHALLENGED_YOU) {
        // The first seat must hold an account, as isMatch alone would let it be free.
        fields = {{"match", isMatch(match, isRoom) && isAccount(match["users"][0])}};
    } else if (command == ServerEvent::TOURNEY_UPDATE) {
        fields = {{"tourney", isBracket(params["tourney"], isRoom)}};
    } else if (command == ServerEvent::END_DUEL_GAME || command == ServerEvent::END_TOURNEY_GAME) {
        fields = {{"winner", isTextOrNull(params["winner"])},
                  {"scores", isObjectOf(params["scores"], [](const Value& score) { return isCount(score); })},
                  {"progress", isObjectOf(params["progress"], isProgress)},
                  {"endingType", isOneOf(params["endingType"], ENDINGS)}};
        // The end of a tourney game carries all the fields of a duel's end and these two more.
        if (command == ServerEvent::END_TOURNEY_GAME) {
            fields.emplace_back("finalMatch", params["finalMatch"].isBool());
            fields.emplace_back("tourney", isBracket(params["tourney"], isRoom));
        }
    } else if (command == ServerEvent::SERVER_COMMAND) {
        // The answer is judged by the command named in the same message.
        fields = {{"command", isOneOf(params["command"], COMMANDS)},
                  {"params", isAnswer(params["command"], params["params"])}};
    } else {
        console::print(fmt::format("The game server sent the unknown response \"{}\"", command));
        return std::nullopt;
    }

    // Fields are tested in the order listed, so the first unsound one is the one reported. Refusal
    // relies on reportUnusable returning false.
    for (const auto& [field, isSound] : fields)
        if (!isSound && !reportUnusable(command, field))
            return std::nullopt;
    return fromValue<ServerEventFields>(params);
}

bool areUsableVariables(const Value& variables)
{
    if (!variables.isObject())
        return reportUnusable("roomVariables", "variables");
    // One unusable variable refuses the whole change, while an empty change passes.
    for (const auto& [name, value] : variables.members())
        if (!isUsableVariable(name, value))
            return reportUnusable("roomVariables", name);
    return true;
}

} // namespace lunaveil::serverMessages
