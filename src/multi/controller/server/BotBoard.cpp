/*
 * Applies a bot's own moves to its picture of the board: first the play, then the key that the
 * played slot held, if any.
 */
#include "multi/controller/server/BotBoard.h"

#include "core/utils/ArrayUtil.h"

#include <algorithm>

namespace lunaveil {

void BotBoard::play(size_t index)
{
    Slot& slot = slots[index];
    // A tear costs the top main card and leaves the slot's own card in place, so that card still
    // needs a second play.
    if (slot.obstacle == Obstacle::cobweb) {
        slot.obstacle = Obstacle::none;
        if (!foundation.empty())
            foundation.pop_back();
        if (foundation.empty())
            turnCard(deck, foundation);
        return;
    }

    foundation.push_back(std::exchange(slot.card, {}));
    for (Slot& other : slots) {
        if (other.faceDown && std::ranges::find(other.dependency, index) != other.dependency.end())
            other.faceDown = false;
    }
}

void BotBoard::applyKey(ObstacleKey key)
{
    // The count rises only for an ice pick, and only the strike that brings it to
    // `ICE_PICK_STRIKES` goes on to free slots.
    if (key == ObstacleKey::none || (key == ObstacleKey::icepick && ++icePickHits != ICE_PICK_STRIKES))
        return;

    std::vector<Slot*> targets;
    for (Slot& slot : slots) {
        if (keyFor(slot.obstacle) == key)
            targets.push_back(&slot);
    }
    if (!targets.empty() && (key == ObstacleKey::key || key == ObstacleKey::candle))
        targets = {*ArrayUtil::getRandomElement(targets)};
    for (Slot* target : targets)
        target->obstacle = Obstacle::none;
}

} // namespace lunaveil
