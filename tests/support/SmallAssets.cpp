/*
 * Writes a small set of game and server data for tests. The game data is parsed from JSON text,
 * given the caller's duel cooldown, encoded as AMF3 and deflated, while the server data is written
 * as the plain JSON it is. Both texts are constants, so tests can rely on their numbers.
 */
#include "support/SmallAssets.h"

#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Json.h"

namespace lunaveil {

namespace {

// DUEL_COOLDOWN is absent here because it is set on writing. The empty first entry of
// EXPERIENCE_LEVELS makes the index equal the level: level 2 takes 100 xp and level 3 takes 10000.
// A dependency is a pair of layer and index, so [0, 1] is the second card of the only layer.
constexpr std::string_view GAME_DATA = R"({
    "CONFIG": {"BONUS_COOLDOWN": 200, "TOURNEY_COOLDOWN": 300, "BONUS_UNLOCK_COST": 0, "DUEL_UNLOCK_COST": 3,
               "TOURNEY_UNLOCK_COST": 4, "REMATCH_COST": 1, "MERGE_GUEST_BONUS": 77, "RATE_PANEL_BONUS": 33,
               "NEXT_MATCH_DELAY": 2, "REMATCH_TIME": 15},
    "GAME_CONFIG": {"BASE_CARD_SCORE": 10, "STREAK_CARD_SCORE": 1, "GOLD_CARD_SCORE": 100, "DONE_TIME": 20,
                    "STREAK_GOAL": 3, "STREAK_AWARD": 10},
    "EXPERIENCE_LEVELS": [{}, {"xp": 0}, {"xp": 100, "coins": 1000, "cash": 5}, {"xp": 10000}],
    "HELPERS": [["undo", "inGame", 7, "coins", false, 1, null, null],
                ["extraJoker", "inGame", 1, "cash", false, 1, null, null],
                ["extraCards", "inGame", 60, "coins", true, 1, {"cards": 2}, null],
                ["extraCards2", "fixed", 15, "cash", false, 1, {"cards": 3}, null]],
    "LEVELS": {"inn_1": {"id": "inn_1", "cardsInDeck": 30, "slots": [[
        {"pos": {"x": 0, "y": 0}, "gold": true, "dependency": []},
        {"pos": {"x": 1, "y": 0}, "gold": true, "dependency": []},
        {"pos": {"x": 1, "y": 1}, "gold": true, "dependency": [[0, 1]]}]]}}})";

// The xpGain of room eight, 120, is more than the 100 xp that level 2 takes, and that of the
// others is less. The room lofty asks for level 3, and names neither bet nor winnings.
constexpr std::string_view SERVER_DATA = R"({
    "startingPurse": {"coins": 500, "cash": 20},
    "dailyBonus": {"award": {"coins": 250, "cash": 5}, "cooldown": 86400},
    "bots": [{"userId": "BOT_1", "username": "Bot"}],
    "rooms": [
        {"id": "bonus", "environment": "inn", "type": "bonus", "seats": 1, "minLevel": 1, "botsMode": 2,
         "bet": {"coins": 10}, "winnings": {"coins": 80}, "xpGain": 10},
        {"id": "duel", "environment": "inn", "type": "duel", "seats": 2, "minLevel": 1, "botsMode": 1,
         "bet": {"coins": 40}, "winnings": {"coins": 100}, "xpGain": 30, "settings": {"freeUndo": true}},
        {"id": "eight", "environment": "inn", "type": "tourney4", "seats": 2, "minLevel": 1, "botsMode": 2,
         "bet": {"coins": 20}, "winnings": {"coins": 300}, "xpGain": 120},
        {"id": "sixteen", "environment": "inn", "type": "tourney8", "seats": 2, "minLevel": 1, "botsMode": 2,
         "bet": {"coins": 20}, "winnings": {"coins": 600}, "xpGain": 80},
        {"id": "lofty", "environment": "tower", "type": "duel", "seats": 2, "minLevel": 3, "botsMode": 1}]})";

} // namespace

void writeSmallAssets(const files::Path& folder, int duelCooldown)
{
    const Value gameData = json::parse(GAME_DATA);
    // The new Value is a handle to the same record, so the change shows in gameData although that
    // is const. It has to come before the encoding below, or the file would lack the cooldown.
    Value(gameData["CONFIG"]).set("DUEL_COOLDOWN", duelCooldown);
    files::write(folder / "mobileData.bin", zlib::deflate(amf3::encode(gameData)));
    files::write(folder / "server.json", SERVER_DATA);
}

} // namespace lunaveil
