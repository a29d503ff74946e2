#pragma once

#include "platform/wire/ServerAccess.h"
#include "server/ServerOptions.h"
#include "server/store/Ledger.h"
#include "server/web/InitReply.h"
#include "server/web/SignIn.h"
#include "server/web/Telemetry.h"

namespace lunaveil {

/// The web half of the server: it routes each call, opens the envelope of those that come in one, and answers.
class WebApi {
public:
    static constexpr std::string_view API_PATH = "/api";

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
    WebAnswer download(std::string_view path) const;
    WebAnswer answerSigned(std::string_view endpoint, const WebCall& call);

    // Each returns its reply in JSON.
    std::string initGame(const std::string& userId, const Value& params);
    std::string processCalls(const std::string& userId, const Value& params);
    std::string awardDailyBonus(const std::string& userId, const Value& params);
    std::string mergeGuest(const std::string& userId, const Value& params);
    std::string getLeaderBoard(const std::string& userId, const Value& params);
    std::string getHallOfFame(const std::string& userId, const Value& params);
    std::string awardNothing(const std::string& userId, const Value& params);

    std::string checkToken(const std::string& userId, const Value& params);

    Services _services;
    Store& _store = _services.store;
    ServerAccess _access;
    Bytes _crossPromotion;
    InitReply _initReply;
    SignIn _signIn;
    Telemetry _telemetry;
};

} // namespace lunaveil
