// The gallery's leg through the panels that lead into and out of a match.

#include "driver/gallery/Gallery.h"
#include "driver/game/Fixtures.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"

namespace lunaveil::tours {
namespace {

// Needs the friends that `lobbyPanels` made, as the results of the lookups are dereferenced
// unchecked.
void challenges(Gallery& gallery)
{
    using enum ChallengeFriendPanelInput::Type;
    const RoomVO& room = *Context::lobbyModel().getRoom("cloudObservatory", "duel");
    Context::lobbyModel().challengedFriend = *Context::friendsModel().getFriendById("idWren");
    // The first three are the same request and differ only in the friend's status: Wren is
    // available, Orrin busy, and the third was given none.
    for (const auto& [name, type, id] : {std::tuple{"challenge-request", challengeRequest, "idWren"},
                                         {"challenge-busy", challengeRequest, "idOrrin"},
                                         {"challenge-offline", challengeRequest, "idMaximiliane Wunderli"},
                                         {"challenge-received", challengeResponse, "idMaximiliane Wunderli"},
                                         {"challenge-refused", challengeReject, "idWren"}})
        gallery.takePanel(name, OpenPanelEvent::CHALLENGE_FRIEND_PANEL,
                          ChallengeFriendPanelInput{type, *Context::friendsModel().getFriendById(id), room});
}

/// Where the server has no bots to offer, the search for a person goes on until the player calls it off.
void searching(Gallery& gallery)
{
    // Changes the model's own room, not a copy, so the old mode is kept and put back at the end.
    // The duel that `tables` plays in this same room needs its rival.
    auto& room = const_cast<RoomVO&>(*Context::lobbyModel().getRoom("greenCastle", "duel"));
    const int32_t botsMode = std::exchange(room.botsMode, RoomVO::BOTS_MODE_NONE);
    gallery.open(OpenPanelEvent::DUEL_START_PANEL, DuelStartPanelInput{"greenCastle", Context::userModel().user()});
    gallery.wait(1s);
    gallery.take("duelStart-searching");
    // Calls the search off as a player would; `closePanels` then clears whatever is still open.
    gallery.tap("DuelStartPanel.closeButton");
    gallery.closePanels();
    room.botsMode = botsMode;
}

void brackets(Gallery& gallery)
{
    for (const std::string type : {"tourney4", "tourney8"}) {
        TourneyVO tourney = fixtures::tourneyOf(type);
        // One match is decided before the bracket is handed over, so that the picture shows a
        // result along with matches still to be played.
        tourney.finishMatch("Player 7");
        gallery.open(OpenPanelEvent::TOURNEY_START_PANEL,
                     TourneyStartPanelInput{"greenCastle", type, tourney.toObject()});
        gallery.wait(1s);
        gallery.take("bracket-" + type);
        gallery.closePanels();
    }
}

// Made-up results, combined anew for each panel. The player's own result comes before the rival's,
// so the lost duel passes `loser` first. A won duel is missing, because the legs at the table
// picture the end of real ones.
void results(Gallery& gallery)
{
    const GameEndInput won{.isWinner = true, .prizes = {.xpPoints = 360, .coins = 35000, .cash = 12}};
    const GameEndInput lost{.prizes = {.xpPoints = 12, .coins = 0}};
    const PlayerResult winner{"Maelis", "portraits/03", true, 12400};
    // A long name, no portrait and a low score, against the winner's short name and full set.
    const PlayerResult loser{"Wolfgang Amadeus III", "", false, 980};
    gallery.takePanel("duelEnd-lost", OpenPanelEvent::DUEL_END_PANEL, DuelEndPanelInput{lost, loser, winner});
    gallery.takePanel("tourneyEnd-won", OpenPanelEvent::TOURNEY_END_PANEL,
                      TourneyEndPanelInput{won, "tourney8", winner});
    gallery.takePanel("tourneyEnd-lost", OpenPanelEvent::TOURNEY_END_PANEL,
                      TourneyEndPanelInput{lost, "tourney4", loser});
    gallery.takePanel("bonusEnd-won", OpenPanelEvent::BONUS_END_PANEL, won);
    gallery.takePanel("bonusEnd-lost", OpenPanelEvent::BONUS_END_PANEL, lost);
}

} // namespace

void matchPanels(Gallery& gallery)
{
    for (const std::string type : {"duel", "bonus"}) {
        // The cooldown is set first, so that the panel has one to show. It does not hinder the
        // later legs, where `prepareFor` skips the cooldown of the room it is given.
        Context::lobbyModel().setCooldown(type, false, false);
        gallery.takePanel("coolDown-" + type, OpenPanelEvent::COOLDOWN_PANEL, CoolDownPanelInput{type});
    }
    gallery.takePanel("duelType", OpenPanelEvent::DUEL_TYPE_PANEL, DuelTypePanelInput{"seaOfFire"});
    gallery.takePanel("tourneyType", OpenPanelEvent::TOURNEY_TYPE_PANEL, TourneyTypePanelInput{"seaOfFire"});
    challenges(gallery);
    searching(gallery);
    brackets(gallery);
    results(gallery);
}

} // namespace lunaveil::tours
