/*
 * Turns named triggers into adverts and passes events to a tracker. loadAdsConfig fills the
 * networks and triggers, starts the networks and only then listens for AdEvent; from there a
 * trigger goes through getTrigger and a chance draw to showAd. The listener and the delayed
 * retries are all registered with _scope.
 */
#include "multi/model/AdsModel.h"

#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/AdEvent.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"

namespace lunaveil {

AdsModel::AdsModel()
{
    CHARTBOOST_ENABLED = KOCHAVA_ENABLED = SHOW_ADS = false;
}

void AdsModel::loadAdsConfig(const Value& config)
{
    if (!ENABLE_ADS || _configured || !config)
        return;
    // Set before the rest, so that a second call can't refill the lists or add another listener,
    // which would handle each trigger twice.
    _configured = true;

    _activeNetworks = fromValue<std::vector<std::string>>(config["networks"]);
    CHARTBOOST_ENABLED = std::ranges::count(_activeNetworks, CHARTBOOST) > 0;
    KOCHAVA_ENABLED = std::ranges::count(_activeNetworks, KOCHAVA) > 0;
    SHOW_ADS = config["showAds"].truthy();

    _activeTriggers = fromValue<std::vector<TriggerVO>>(config["triggers"]);
    for (TriggerVO& trigger : _activeTriggers)
        if (trigger.type.empty())
            trigger.type = INTERSTITIAL_TYPE;

    initAdsNetworks();
    Context::dispatcher().on<AdEvent>(_scope, AdEvent::TRIGGER_AD, [this](const AdEvent& event) { onTrigger(event); });
}

// Ignores the trigger's params and probability, so true doesn't promise that an advert will show.
bool AdsModel::isTriggerActive(std::string_view name) const
{
    return SHOW_ADS && std::ranges::any_of(_activeTriggers, [&](const TriggerVO& trigger) {
               return trigger.name == name && selectNetwork(trigger);
           });
}

void AdsModel::tryAppLaunchTrigger()
{
    const TriggerVO* trigger = getTrigger(APP_LAUNCH_TRIGGER);
    if (!SHOW_ADS || !trigger)
        return;
    // Looks again each second until a network can be selected. With adverts off or no such
    // trigger, it returns above and the polling ends.
    if (selectNetwork(*trigger))
        Context::dispatch(AdEvent(AdEvent::TRIGGER_AD, {.trigger = trigger->name}));
    else
        _scope.after(1s, [this] { tryAppLaunchTrigger(); });
}

const TriggerVO* AdsModel::getTrigger(std::string_view name, const Value& param) const
{
    const auto found = std::ranges::find_if(_activeTriggers, [&](const TriggerVO& trigger) {
        // A null param matches by name alone. The first match wins, so the order in the config
        // counts.
        return trigger.name == name && (param.isNull() || ArrayUtil::arrayContainsValue(trigger.params, param));
    });
    return found == _activeTriggers.end() ? nullptr : &*found;
}

void AdsModel::onTrigger(const AdEvent& event)
{
    const TriggerVO* trigger = SHOW_ADS ? getTrigger(event.trigger, event.param) : nullptr;
    // A probability of 0 skips the draw and shows the advert each time, not never.
    if (trigger && (trigger->probability == 0 || MathUtil::flipCoin(trigger->probability)))
        showAd(*trigger, event.param.toText());
}

void AdsModel::trackEvent(std::string_view name, const Value& data)
{
    try {
        Device::current().tracker().sendEvent(std::string(name), data ? json::stringify(data) : "");
    } catch (const std::exception&) {
        // The tracker's troubles are never the player's.
    }
}

void AdsModel::initKochava(int attempt)
{
    if (!KOCHAVA_ENABLED)
        return;
    if (!Context::hasConfig()) {
        // Waiting for the config uses up no attempt, as the call starts again from the default
        // count.
        _scope.after(500ms, [this] { initKochava(); });
        return;
    }
    try {
        const Config& config = Context::config();
        Device::current().tracker().configure({config.KOCHAVA_IOS_ID, config.KOCHAVA_ANDROID_ID, "never"});
    } catch (const std::exception&) {
        // The waits grow: 1 second after attempt 0, 2 after attempt 1, until the maximum is
        // reached and it gives up silently.
        if (attempt < MAX_INIT_KOCHAVA_ATTEMPTS)
            _scope.after(Seconds(attempt + 1), [this, attempt] { initKochava(attempt + 1); });
    }
}

} // namespace lunaveil
