/*
 * Builds the config in two steps: the record's fields are read from `GAME_CONFIG`, then a matching
 * row of `HELPERS` overwrites the number of extra cards of its kind.
 */
#include "multi/controller/server/GameConfig.h"

#include "multi/model/vos/HelperVO.h"

namespace lunaveil {

GameConfig GameConfig::fromGameData(const Value& gameData)
{
    auto config = fromValue<GameConfig>(gameData["GAME_CONFIG"]);
    for (const HelperVO& helper : HelperVO::fromRows(gameData["HELPERS"])) {
        if (helper.name == HelperVO::EXTRA_CARDS)
            config.EXTRA_CARDS = helper.params["cards"].toInt();
        else if (helper.name == HelperVO::EXTRA_CARDS_2)
            config.EXTRA_CARDS_2 = helper.params["cards"].toInt();
    }
    return config;
}

} // namespace lunaveil
