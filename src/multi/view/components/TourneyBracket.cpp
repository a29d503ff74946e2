/*
 * Lays out a knockout tree and fills it with players, first from the seats of a search and then
 * from the tourney's matches. Slots are found by text keys, which slotKey derives from a match's
 * id. showTourney fills all games, then slides in the winners and marks the user's next slot last.
 * The record of slides is static and shared by all brackets, so a rebuilt one doesn't repeat them.
 */
#include "multi/view/components/TourneyBracket.h"

#include "multi/controller/Context.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/TourneyVO.h"
#include "multi/view/components/TourneyPlayerBox.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// The first stage's slots by seat: seat 0 is "pl111" and seat 3 is "pl122". The 16 entries suffice
// for 8 first games, that is, for a _stagesNo of up to 3.
constexpr std::array<std::string_view, 16> PLAYERS_ORDER{"pl111", "pl112", "pl121", "pl122", "pl131", "pl132",
                                                         "pl141", "pl142", "pl151", "pl152", "pl161", "pl162",
                                                         "pl171", "pl172", "pl181", "pl182"};
// No slot has this key, so an entry that holds it is skipped by slideWinners.
constexpr std::string_view SLIDE_SHOWN = "lock";
constexpr float FINAL_LOADING_SHIFT = 3;

// An id that ends in "_23" gives "pl231" for seat 0 and "pl232" for seat 1.
std::string slotKey(const MatchVO& game, int seat)
{
    return fmt::format("pl{}{}", game.id.substr(game.id.rfind('_') + 1), seat + 1);
}

} // namespace

TourneyBracket::TourneyBracket(std::string layoutRoot, int stagesNo) : _root(std::move(layoutRoot)), _stagesNo(stagesNo)
{
    // With a _stagesNo of 2 the loops make 4 games and then 2; the final is stage 3 and is made
    // apart, without lines.
    for (int stage = 1; stage <= _stagesNo; ++stage)
        for (int game = 1; game <= gamesIn(stage); ++game)
            createLines(stage, game);
    for (int stage = 1; stage <= _stagesNo; ++stage)
        for (int game = 1; game <= gamesIn(stage); ++game)
            createSlots(stage, game);
    createFinal();
}

void TourneyBracket::createLines(int stage, int game)
{
    addNineSlice(fmt::format("{}.lines{}{}", _root, stage, game),
                 game > gamesIn(stage) / 2 ? "panels/matchLinesRight" : "panels/matchLinesLeft");
    addImage(fmt::format("{}.line{}{}", _root, stage, game), "panels/matchLine");
}

void TourneyBracket::createSlots(int stage, int game)
{
    for (const int number : {1, 2}) {
        // The first half of a stage's games is on the left: games 1 and 2 of 4. A single game has
        // no halves, so its second slot goes to the right.
        const bool isRight = gamesIn(stage) > 1 ? game > gamesIn(stage) / 2 : number == 2;
        const std::string key = fmt::format("pl{}{}{}", stage, game, number);
        _slots[key] = add(_root + "." + key, make<TourneyPlayerBox>(isRight));
        _slots[key]->setIsLoading(stage == 1);
    }
}

void TourneyBracket::createFinal()
{
    addImage(_root + ".finalMatch", "panels/tourneyFinalMatch");
    createSlots(_stagesNo + 1, 1);
    for (const int number : {1, 2}) {
        TourneyPlayerBox& box = *slot(fmt::format("pl{}1{}", _stagesNo + 1, number));
        box.setInvisibleSlot(true);
        box.offsetLoading(number == 1 ? -FINAL_LOADING_SHIFT : FINAL_LOADING_SHIFT, 0);
    }
}

void TourneyBracket::showSeats(const MatchVO& match)
{
    for (int seat = 0; seat < 2 * gamesIn(1); ++seat) {
        TourneyPlayerBox& box = *slot(PLAYERS_ORDER[seat]);
        const UserVO* user = match.userAt(seat);
        box.setIsLoading(!user);
        box.setPlayerData(user);
        box.setShowArrow(user && user->userId == Context::userModel().userId());
    }
}

void TourneyBracket::showTourney(const TourneyVO& tourney)
{
    const RoomVO* room = Context::lobbyModel().getRoomById(tourney.roomId);
    for (const auto& stage : tourney.stages)
        for (const Ref<MatchVO>& game : stage)
            showGame(*game, room ? room->seats : 2);
    // The order matters: showGame collects the slides and clears the arrows, so both the slides
    // and the user's arrow have to follow all the games.
    slideWinners();

    const std::string& me = Context::userModel().userId();
    if (const Ref<MatchVO> next = tourney.findMatch(me))
        if (TourneyPlayerBox* mine = slot(slotKey(*next, next->getUserIndex(me))))
            mine->setShowArrow(true);
}

void TourneyBracket::showGame(const MatchVO& game, size_t seats)
{
    const std::array boxes{slot(slotKey(game, 0)), slot(slotKey(game, 1))};
    if (!boxes[0] || !boxes[1])
        return;
    for (const size_t seat : {0, 1}) {
        boxes[seat]->setPlayerData(game.userAt(seat));
        boxes[seat]->setShowArrow(false);
    }
    // Until all seats are taken, the game has no effect on the next stage.
    if (game.seatedUsers().size() != seats)
        return;

    const std::string target = game.nextMatch ? slotKey(*game.nextMatch, game.nextMatchIndex) : "";
    if (game.winner) {
        // Any index but 0 counts as seat 1, which keeps both this and 1 - winnerSeat within the
        // two boxes.
        const int winnerSeat = game.getUserIndex(game.winner->userId) == 0 ? 0 : 1;
        boxes[1 - winnerSeat]->setIsLooser(true);
        // try_emplace leaves an existing entry alone, so a slide marked as shown stays so when the
        // same result arrives again.
        _toSlide.try_emplace(target, slotKey(game, winnerSeat));
    } else if (TourneyPlayerBox* awaited = slot(target)) {
        // The pair is complete but undecided, so the slot it leads to waits. Filling that slot
        // with no user later in the loop doesn't stop the animation.
        awaited->setIsLoading(true);
    }
}

void TourneyBracket::slideWinners()
{
    for (auto& [target, source] : _toSlide) {
        if (slot(target) && slot(source)) {
            slot(target)->animateWinner(*slot(source));
            source = SLIDE_SHOWN;
        }
    }
}

TourneyPlayerBox* TourneyBracket::slot(std::string_view key) const
{
    const auto found = _slots.find(key);
    return found == _slots.end() ? nullptr : found->second.get();
}

} // namespace lunaveil
