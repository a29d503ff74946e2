#pragma once

#include "multi/model/vos/TriggerVO.h"
#include "platform/base/Scope.h"

namespace lunaveil {

class AdEvent;

/// Answers advert triggers and talks to the attribution tracker. No advert network is attached, so no
/// trigger is ever active and nothing ever shows.
class AdsModel {
public:
    static constexpr std::string_view CHARTBOOST = "chartboost";
    static constexpr std::string_view KOCHAVA = "kochava";

    static constexpr std::string_view APP_LAUNCH_TRIGGER = "AppLaunch";
    static constexpr std::string_view GAME_END_TRIGGER = "GameEnd";
    static constexpr std::string_view MAP_AD_TRIGGER = "MapAd";
    static constexpr std::string_view SKIP_PRACTICE_COOLDOWN_TRIGGER = "SkipPracticeCooldown";
    static constexpr std::string_view SKIP_DUEL_COOLDOWN_TRIGGER = "SkipDuelCooldown";
    static constexpr std::string_view SKIP_TOURNEY_COOLDOWN_TRIGGER = "SkipTourneyCooldown";

    static constexpr std::string_view INTERSTITIAL_TYPE = "interstitial";
    static constexpr std::string_view VIDEO_TYPE = "video";
    static constexpr std::string_view REWARDED_VIDEO_TYPE = "rewardedVideo";
    static constexpr std::string_view MORE_APPS_TYPE = "moreApps";

    static constexpr int MAX_INIT_KOCHAVA_ATTEMPTS = 10;

    static inline bool ENABLE_ADS = false;
    static inline bool CHARTBOOST_ENABLED = false;
    static inline bool KOCHAVA_ENABLED = false;
    static inline bool SHOW_ADS = false;

    AdsModel();

    /// Only the first configuration of a run is taken.
    void loadAdsConfig(const Value& config);
    bool isTriggerActive(std::string_view name) const;
    void tryAppLaunchTrigger();
    /// The first trigger of that name that answers `param`; any of them answers null.
    const TriggerVO* getTrigger(std::string_view name, const Value& param = {}) const;

    void trackEvent(std::string_view name, const Value& data = {});
    void initKochava(int attempt = 0);

private:
    void onTrigger(const AdEvent& event);

    // Where an advert network would be attached.
    void initAdsNetworks() {}
    std::optional<std::string> selectNetwork(const TriggerVO&) const { return std::nullopt; }
    void showAd(const TriggerVO&, std::string_view /*param*/) {}

    bool _configured = false;
    std::vector<std::string> _activeNetworks;
    std::vector<TriggerVO> _activeTriggers;
    Scope _scope;
};

} // namespace lunaveil
