#pragma once

#include "multi/model/vos/Price.h"
#include "platform/base/Scope.h"
#include "platform/base/Url.h"
#include "platform/base/Value.h"

#include <map>

namespace lunaveil {

class LoginFlow;

/// The table of the web API's endpoints, with the other ways out of the game: logging in, rating, mail and links.
///
/// Answered calls report to their callbacks, which a caller that may end first wraps in `Scope::guard`.
/// The others join the queue that is sent as a batch, and report nothing.
class CallsMap {
public:
    using Response = std::function<void(const Value& reply)>;
    using UserIds = std::vector<std::string>;
    /// By user id.
    using Progress = std::map<std::string, double>;

    static constexpr size_t MAX_FRIENDS = 50;
    static inline bool USE_ENDPOINT_ALIASES = false;
    /// The alias of each endpoint that has one.
    static const TextMap<std::string> ENDPOINTS_MAP;

    CallsMap();
    ~CallsMap();

    /// `onUnproven` hears when the server refuses the account for want of its proof.
    void initGame(Response onResponse, Callback onError, Callback onUnproven = {});
    void mergeGuestToFB(const std::string& guestId, Response onResponse, Callback onError);
    void awardDailyBonus(Response onResponse, Callback onError);
    void awardActiveTimeBonus(Response onResponse, Callback onError);
    void getLeaderBoard(std::string_view metric, std::string_view period, std::string_view country, Response onResponse,
                        Callback onError);
    void getHallOfFame(Response onResponse, Callback onError);
    /// Whether the server answers, asked as no account: reads, makes and claims nothing.
    void checkServer(Callback onAnswer, Callback onError);

    void startGame(std::string_view roomId, bool isRematch);
    void endBonusGame(std::string_view roomId, double gameProgress, double xpProgress);
    void endDuelGame(std::string_view roomId, std::string_view winner, const UserIds& abandons,
                     const Progress& progress);
    /// `unpaid` is the part of the later rounds' bets that the report is not to take, as they were taken already.
    void endTourneyGame(std::string_view roomId, std::string_view winner, const UserIds& games, const UserIds& winnings,
                        const UserIds& abandons, const Progress& progress, Price unpaid = {});
    void updateLeaderboard(std::string_view userId, int32_t coinsWon);
    void removeCoins(int32_t coins);
    void removeCash(int32_t cash);
    void awardPrize(int32_t amount);
    void awardTrophy(std::string_view trophyId);
    void changeLocale(std::string_view locale, std::string_view country);
    void skipCooldown(std::string_view type);
    void setTutorialStep(std::string_view tutorialStep);
    void useGift(std::string_view helper);
    void acceptGift(std::string_view helper, std::string_view requestId);
    void sendGifts(std::string_view gift, UserIds friends);
    /// There is no service to carry an invitation.
    void inviteFriends(const UserIds&) {}

    /// Shows the store's prompt as well.
    void rateGame(std::string_view platform);
    /// Writes to the address that the server gives; does nothing on a server that gives none.
    void contactUs(std::string_view userName, std::string_view userId);
    void gotoURL(std::string_view address, const url::Form& variables = {}, bool openNewWindow = true);

    void startFacebookAPI();
    bool isFacebookAuthenticated() const;
    /// The login that the player asks for.
    void loginUser();
    /// These two log in with the session that the device holds already.
    void forcedLogin();
    void onLoggedIn();
    void logoutUser();

private:
    std::unique_ptr<LoginFlow> _login;
};

} // namespace lunaveil
