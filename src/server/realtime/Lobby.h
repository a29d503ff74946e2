#pragma once

#include "server/realtime/Match.h"
#include "server/realtime/Sessions.h"

namespace lunaveil {

/// The real-time half of the server: it logs players in, brings them together, and passes what they send on to
/// their match or table. Of a client it believes nothing but the account whose secret its login holds.
class Lobby : Sessions::Handler {
public:
    static constexpr std::string_view ZONE = "Solitaire";
    static constexpr std::string_view MODERATOR = "{Server.Mod}";

    Lobby(Venue venue, std::string gameKey);
    ~Lobby();

    void accept(Ref<Link> link) { _sessions.accept(std::move(link)); }
    /// Nothing reaches a client before this is called; false when there was nothing to send.
    bool flush() { return _sessions.flush(); }

    /// A moderator's line, for everyone at a table.
    void announce(std::string_view text) const;
    void onTutorialShown(std::string_view userId, std::string_view tutorialId);

private:
    void onMessage(Session& session, const Value& message) override;
    void onEnded(Session& session) override;

    void login(Session& session, const Value& message);
    /// Those that the secret has opened end at once, and can't be resumed.
    void endSessionsOf(std::string_view proof);
    void detach(Player& player, Session& session);
    void onRequest(Player& player, Session& session, std::string_view command, const Value& params);
    void onTableRequest(Player& player, std::string_view command, const Value& params);

    void searchMatch(Player& player, const Value& params);
    void challengeFriend(Player& player, const Value& params);
    void answerChallenge(Player& player, const Value& params);
    void setInBotGame(Player& player, bool inBotGame);

    /// Frees the player for a new match in `room`. Nothing, and they are told so, when they may not enter it.
    std::optional<UserVO> admit(Player& player, const RoomVO* room);
    Player* find(std::string_view userId);

    Venue _venue;
    std::string _gameKey;
    Sessions _sessions{*this};
    TextMap<Player> _players;
    /// The sessions that are logged in, by their proof.
    std::unordered_multimap<std::string, Session*, TextHash, std::equal_to<>> _byProof;
    /// By room id, the match that searching players join.
    TextMap<WeakRef<Match>> _gathering;
};

} // namespace lunaveil
