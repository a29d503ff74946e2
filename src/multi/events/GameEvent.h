#pragma once

#include "core/events/GenericEvent.h"
#include "multi/controller/interfaces/IBotManager.h"
#include "multi/model/vos/Slot.h"

namespace lunaveil {

class Clip;
class Holder;

struct GameEventFields {
    ObstacleKey key = ObstacleKey::none;
    Ref<Clip> keyImage;
    /// The pile that the key came from.
    Ref<Holder> holder;
    /// The slots whose obstacle is gone.
    std::vector<int> targets;
    BotStats botsStats;
};

/// What happens on the table; sent on the dispatcher.
class GameEvent : public GenericEvent<GameEventFields> {
public:
    static constexpr std::string_view UPDATE_DECK_CARDS_LEFT = "updateDeckCardsLeft";
    static constexpr std::string_view ACTIVATE_KEY = "activateKey";
    static constexpr std::string_view REMOVE_OBSTACLE = "removeObstacle";
    static constexpr std::string_view COLLECT_GOLD = "collectGold";
    static constexpr std::string_view UPDATE_BOTS_STATS = "updateBotsStats";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
