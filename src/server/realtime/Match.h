#pragma once

#include "multi/model/vos/MatchVO.h"
#include "server/realtime/Table.h"

namespace lunaveil {

/// Players who gather for a room until every place is taken, and then come to its tables. A duel and a tourney
/// each carry on from there in their own way.
class Match : public std::enable_shared_from_this<Match> {
public:
    Match(Venue& venue, const RoomVO& room);
    virtual ~Match() = default;

    const std::string& id() const { return _record.id; }
    const RoomVO& room() const { return _room; }
    bool isReady() const { return _record.isReady; }
    /// Without the password until the match is ready.
    Value toObject() const { return shownToOthers(_record.toObject()); }

    /// For a player who is in no match, while this one is not ready.
    void join(Player& player, const UserVO& user);
    /// A player of this match asks to start. Nothing happens without its id and password.
    void arrive(Player& player, Session& session, std::string_view matchId, std::string_view password);
    void leave(Player& player);
    /// Like `leave`, and tells the player that their match is off.
    void dismiss(Player& player);

    virtual void askRematch(Player&) {}

protected:
    virtual void onReady() {}
    /// After the match is ready, a player has come or gone.
    virtual void onPlaceChanged(size_t place) = 0;

    /// Null once the player has left.
    Player* playerAt(size_t place) const { return _players[place]; }
    size_t placeOf(std::string_view userId) const { return static_cast<size_t>(_record.getUserIndex(userId)); }
    bool isAwaited(size_t place) const { return _players[place] && !_players[place]->matchSession; }
    Table::Seat seatFor(const UserVO& user) const { return {user, playerAt(placeOf(user.userId))}; }
    bool mayEnter(const Player& player) const;

    /// Pays out, once: for the end of a duel or of that player's tourney.
    Prizes settle(const Player& player, double progress, bool won);
    /// One transaction. When the store fails, nobody is told what it doesn't hold: the players are cut off.
    void book(const std::function<void()>& work);

    Venue& _venue;
    const RoomVO& _room;
    MatchVO _record;
    std::vector<std::string> _usedLevels;
    Scope _scope;

private:
    void announce() const;
    void dismissLatecomers();

    std::vector<Player*> _players;
};

} // namespace lunaveil
