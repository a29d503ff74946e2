#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// The game data's `CONFIG` record.
struct Config {
    /// Seconds for which a mode is closed after a game.
    int32_t BONUS_COOLDOWN = 0;
    int32_t DUEL_COOLDOWN = 0;
    int32_t TOURNEY_COOLDOWN = 0;

    /// Cash that skips a cooldown; 0 allows no skip.
    int32_t BONUS_UNLOCK_COST = 0;
    int32_t DUEL_UNLOCK_COST = 0;
    int32_t TOURNEY_UNLOCK_COST = 0;

    /// In cash.
    int32_t REMATCH_COST = 0;

    /// In coins.
    int32_t MERGE_GUEST_BONUS = 0;
    int32_t RATE_PANEL_BONUS = 0;

    /// The stock of a helper beyond which no gift is taken.
    int32_t MAX_GIFT_AMOUNT = 0;

    /// In seconds.
    double NEXT_MATCH_DELAY = 0;
    double SWITCH_TO_BOTS_TIME = 0;
    double REMATCH_TIME = 0;
    double ALLOW_MATCH_CANCEL_DELAY = 0;
    double ONLINE_USER_PING = 0;

    /// Every game pays its full experience, however much of the board was cleared.
    bool FORCE_FULL_XP_PROGRESS = false;

    /// How the next level is picked.
    std::string LEVELS_SELECTION_MODE;

    /// The obstacle that a level teaches, by level id.
    std::map<std::string, std::string, std::less<>> TUTORIAL_LEVELS;

    /// Addresses that the game opens.
    std::string APPLE_STORE_URL;
    std::string GOOGLE_STORE_URL;

    /// What the device's services know the game by.
    std::string APPLE_APP_ID;
    std::string ONE_SIGNAL_APP_ID;
    std::string KOCHAVA_IOS_ID;
    std::string KOCHAVA_ANDROID_ID;

    static constexpr auto fields()
    {
        return std::tuple{
            field("BONUS_COOLDOWN", &Config::BONUS_COOLDOWN),
            field("DUEL_COOLDOWN", &Config::DUEL_COOLDOWN),
            field("TOURNEY_COOLDOWN", &Config::TOURNEY_COOLDOWN),
            field("BONUS_UNLOCK_COST", &Config::BONUS_UNLOCK_COST),
            field("DUEL_UNLOCK_COST", &Config::DUEL_UNLOCK_COST),
            field("TOURNEY_UNLOCK_COST", &Config::TOURNEY_UNLOCK_COST),
            field("REMATCH_COST", &Config::REMATCH_COST),
            field("MERGE_GUEST_BONUS", &Config::MERGE_GUEST_BONUS),
            field("RATE_PANEL_BONUS", &Config::RATE_PANEL_BONUS),
            field("MAX_GIFT_AMOUNT", &Config::MAX_GIFT_AMOUNT),
            field("NEXT_MATCH_DELAY", &Config::NEXT_MATCH_DELAY),
            field("SWITCH_TO_BOTS_TIME", &Config::SWITCH_TO_BOTS_TIME),
            field("REMATCH_TIME", &Config::REMATCH_TIME),
            field("ALLOW_MATCH_CANCEL_DELAY", &Config::ALLOW_MATCH_CANCEL_DELAY),
            field("ONLINE_USER_PING", &Config::ONLINE_USER_PING),
            field("FORCE_FULL_XP_PROGRESS", &Config::FORCE_FULL_XP_PROGRESS),
            field("LEVELS_SELECTION_MODE", &Config::LEVELS_SELECTION_MODE),
            field("TUTORIAL_LEVELS", &Config::TUTORIAL_LEVELS),
            field("APPLE_STORE_URL", &Config::APPLE_STORE_URL),
            field("GOOGLE_STORE_URL", &Config::GOOGLE_STORE_URL),
            field("APPLE_APP_ID", &Config::APPLE_APP_ID),
            field("ONE_SIGNAL_APP_ID", &Config::ONE_SIGNAL_APP_ID),
            field("KOCHAVA_IOS_ID", &Config::KOCHAVA_IOS_ID),
            field("KOCHAVA_ANDROID_ID", &Config::KOCHAVA_ANDROID_ID),
        };
    }
};

} // namespace lunaveil
