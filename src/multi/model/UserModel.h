#pragma once

#include "multi/model/vos/ExperienceLevel.h"
#include "multi/model/vos/UserVO.h"
#include "platform/base/Ref.h"

namespace lunaveil {

class Texture;

/// The player's account, and the only way to change its balances. Every change is announced with "userData"
/// and stored at once.
class UserModel {
public:
    static constexpr std::string_view DEFAULT_LOCALE = "en";
    static constexpr std::string_view DEFAULT_COUNTRY = "us";
    static constexpr std::string_view COINS_CURRENCY = Price::COINS;
    static constexpr std::string_view CASH_CURRENCY = Price::CASH;

    /// The account of a player whom no server has identified.
    static const UserVO ACCOUNT_DEFAULT_DATA;

    static inline ExperienceTable EXPERIENCE_LEVELS;
    static inline std::string RATE_GAME_CURRENCY = "cash";
    static inline std::string MERGE_GUEST_CURRENCY = "cash";
    static inline std::string LOCKS_CURRENCY = "cash";
    static inline std::string STARS_CURRECY = "coins";
    static inline std::string ACTIVE_TIME_CURRENCY = "cash";

    static int32_t calculateXPLevel(int32_t points) { return levelForPoints(EXPERIENCE_LEVELS, points); }
    /// The default country's flag stands in for a missing one.
    static Ref<Texture> getFlagTexture(std::string_view country);

    /// Null gives the default account.
    void loadUserData(const Value& account);
    /// Also makes that player the one whose record is stored and whose calls are signed.
    void setUserId(std::string userId);
    /// An empty token ends the signed-in state.
    void setToken(std::string token) { _token = std::move(token); }

    /// False when the balance would fall below 0. Spending is reported to the web API unless `localOnly`.
    bool alterCoins(int32_t amount, bool localOnly = false);
    bool alterCash(int32_t amount, bool localOnly = false);
    /// Local only, and silent when refused: test the balance first.
    void alterCurrency(int32_t amount, std::string_view currency);
    int32_t getCurrency(std::string_view currency) const { return currency == CASH_CURRENCY ? cash() : coins(); }

    /// Takes the balances, counters and experience that `results` carries, and registers a level reached.
    void updateUserData(const Value& results);
    void awardPrize(int32_t amount);
    /// True when the bonus was paid, which happens once for each platform.
    bool rateGame();
    void setLocale(const std::string& locale, const std::string& country);

    bool hasUser() const { return _loaded; }
    /// The live account; empty until it is loaded.
    const UserVO& user() const { return _user; }
    const std::string& userId() const { return _userId; }
    /// The login service's current token while the player is signed in, else empty.
    std::string token() const;
    const std::string& username() const { return _user.username; }
    const std::string& photoPath() const { return _user.photoPath; }
    std::string locale() const { return _user.locale.empty() ? std::string(DEFAULT_LOCALE) : _user.locale; }
    std::string country() const { return _user.country.empty() ? std::string(DEFAULT_COUNTRY) : _user.country; }
    int32_t xpPoints() const { return _user.xpPoints; }
    int32_t xpLevel() const { return _user.xpLevel; }
    int32_t coins() const { return _user.coins; }
    int32_t cash() const { return _user.cash; }
    int32_t winnings() const { return _user.winnings; }
    int32_t abandons() const { return _user.abandons; }
    int32_t totalGames() const { return _user.totalGames; }
    int32_t rating() const { return _user.rating; }
    bool hasRated() const;

private:
    bool alter(int32_t& balance, int32_t amount);
    void registerLevelUp(int32_t level) const;
    void announce() const;
    void store() const;

    std::string _userId;
    std::string _token;
    UserVO _user;
    bool _loaded = false;
};

} // namespace lunaveil
