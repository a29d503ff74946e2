#pragma once

#include "platform/wire/ServerAccess.h"
#include "server/ServerOptions.h"
#include "server/store/Ledger.h"
#include "server/web/InitReply.h"
#include "server/web/SignIn.h"
#include "server/web/Telemetry.h"

namespace lunaveil {

/// The web half of the server: it routes each call, opens the envelope of those that come in one, and answers.
///
/// A call for an account is taken only with one of the account's secrets; without, only a new guest, the
/// leaderboards and the hall of fame are to be had, and a sign-in.
class WebApi {
public:
    static constexpr std::string_view API_PATH = "/api";
    static constexpr std::string_view UNIDENTIFIED = "unidentified";

    struct Services {
        Store& store;
        Ledger& ledger;
        const Catalogue& catalogue;
        /// Hears that a device has shown its player a tutorial for the first time.
        std::function<void(const std::string& userId, const std::string& tutorialId)> onTutorialShown;
    };

    WebApi(Services services, const ServerAccess& access, const ServerOptions& options, const ServerConfig& config);

    void handle(const WebCall& call, const Answerer& answer);

private:
    /// Who a call is for, as far as it has proven.
    struct Caller {
        /// The account's id; empty for someone who is not yet a player.
        std::string id;
        /// As it was found.
        std::optional<Account> account;
        std::string peer;
        /// As the call gave it. Never written anywhere.
        std::string secret;
        /// The call may claim the account, which is from before secrets and unclaimed, by its token.
        bool claims = false;
        /// The id that the device gave the call, as a batch's repeat carries it again; empty for none.
        std::string messageId;
    };

    WebAnswer download(std::string_view path) const;
    WebAnswer answerSigned(std::string_view endpoint, const WebCall& call);
    Caller prove(std::string_view endpoint, const WebCall& call, const Value& params);

    // Each returns its reply in JSON.
    std::string initGame(const Caller& caller, const Value& params);
    std::string processCalls(const Caller& caller, const Value& params);
    std::string awardDailyBonus(const Caller& caller, const Value& params);
    std::string mergeGuest(const Caller& caller, const Value& params);
    std::string getLeaderBoard(const Caller& caller, const Value& params);
    std::string getHallOfFame(const Caller& caller, const Value& params);
    std::string awardNothing(const Caller& caller, const Value& params);

    /// Whether the call carries a token; refuses one that is not the caller's own.
    bool checkToken(const Caller& caller, const Value& params);

    Services _services;
    Store& _store = _services.store;
    ServerAccess _access;
    Bytes _crossPromotion;
    InitReply _initReply;
    NewAccounts _newAccounts;
    SignIn _signIn;
    Telemetry _telemetry;
};

} // namespace lunaveil
