/*
 * Carries a key from its slot to the obstacles it cures. launch picks the targets and moves the
 * clip, strike waits for the blow, and removeObstacles applies it and reports the freed slots.
 * _flying counts keys from launch to blow, while _chosen reserves slots so that two keys do not go
 * for the same obstacle. Tweens and timers run on the board.
 */
#include "multi/view/game/KeyFlights.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/ArrayUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/GameEvent.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"

namespace lunaveil {
namespace {

/// How far a candle's flame reaches, and how far the candle may back off for it.
constexpr float CANDLE_REACH = 230;
// Also the furthest the candle moves backwards when it starts too close.
constexpr float CANDLE_RETREAT = 50;

struct KeyTraits {
    /// Strikes every obstacle of its kind from the middle of the table, rather than one from beside it.
    bool strikesAll;
    // Where the clip's flight ends, counted from its aim. Not read for the candle, which glides
    // instead.
    Point offset;
    /// From the start of the clip to the blow.
    Seconds windUp;
    std::string_view sound;
};

KeyTraits traitsOf(ObstacleKey key)
{
    switch (key) {
    case ObstacleKey::icepick:
        return {true, {70, -75}, 500ms, "icebreak"};
    case ObstacleKey::tool:
        return {true, {10, 0}, 600ms, "sand"};
    case ObstacleKey::key:
        return {false, {-15, -150}, 700ms, "moss"};
    // The candle, and whatever has no case above.
    default:
        return {false, {0, 0}, 600ms, "wax"};
    }
}

} // namespace

void KeyFlights::reset()
{
    _chosen.clear();
    _flying = 0;
}

void KeyFlights::launch(ObstacleKey key, const Holder& from, const Ref<Clip>& clip)
{
    // Chosen before _flying is raised, so a key without a target never counts as in flight.
    const Targets targets = chooseTargets(key);
    if (targets.empty())
        return;
    ++_flying;
    // The blow still comes after the usual wind-up.
    if (!clip)
        return strike(key, clip, targets);

    Sprite& table = *_board.parent();
    // The clip's position is relative to its slot and must be converted before the clip becomes a
    // child of the table.
    clip->setPosition(from.transformTo(&table).apply(clip->position()));
    table.addChild(clip)->setVisible(true);

    const KeyTraits traits = traitsOf(key);
    // On a layout of 1000 by 600 the ice pick aims at 500, 300 and, with its offset, stops at 570,
    // 225.
    const Point aim = traits.strikesAll ? LayoutManager::getDefaultLayoutSize() * 0.5f : targets.front()->position();
    if (key != ObstacleKey::candle)
        return fly(key, clip, aim + traits.offset, targets);
    // Glide and strike start together: the glide takes 500 ms and the blow falls at 600 ms, when
    // the candle has arrived.
    glide(clip, aim);
    strike(key, clip, targets);
}

KeyFlights::Targets KeyFlights::chooseTargets(ObstacleKey key)
{
    Targets candidates = _board.holders();
    std::erase_if(candidates, [&](const Ref<Holder>& holder) {
        return keyFor(holder->obstacle()) != key || _chosen.contains(holder->slotIndex());
    });
    // Keys that strike all reserve no slots, so two of them can be under way to the same
    // obstacles.
    if (candidates.empty() || traitsOf(key).strikesAll)
        return candidates;

    const auto cardsAbove = [&](const Ref<Holder>& holder) { return _board.countCards(holder->allDependencies()); };
    // Prefers obstacles with the fewest cards above them. With counts of 3, 1 and 1, chance
    // decides between the last two.
    const int fewest = cardsAbove(std::ranges::min(candidates, {}, cardsAbove));
    std::erase_if(candidates, [&](const Ref<Holder>& holder) { return cardsAbove(holder) > fewest; });
    const Ref<Holder> target = *ArrayUtil::getRandomElement(candidates);
    _chosen.insert(target->slotIndex());
    return {target};
}

void KeyFlights::fly(ObstacleKey key, const Ref<Clip>& clip, Point destination, const Targets& targets)
{
    clip->setAlpha(0);
    _board.tween(clip, 0.2s).alpha(1);
    // The strike begins on arrival, so its wind-up is added: an ice pick's blow falls 700 + 500 ms
    // after launch.
    _board.tween(clip, 0.7s)
        .through(AlignUtil::getFlightPath(clip->position(), destination))
        .scale(1)
        .ease(ease::cubicInOut)
        .then([this, key, clip, targets] { strike(key, clip, targets); });
    tableKit::playSound("cureFlying");
}

void KeyFlights::glide(const Ref<Clip>& clip, Point destination)
{
    const Point way = destination - clip->position();
    clip->setRotation(tableKit::headingOf(clip->position(), destination));
    clip->setAlpha(1);
    // Stops the candle a flame's reach short of its target. From 500 away it moves 270 forward;
    // from 100 away it would have to retreat 130 and is held to 50. A distance of 0 is left out,
    // as it would divide by zero.
    if (const float distance = way.length(); distance > 0)
        _board.tween(clip, 0.5s).moveBy(way * (std::max(distance - CANDLE_REACH, -CANDLE_RETREAT) / distance));
}

void KeyFlights::strike(ObstacleKey key, const Ref<Clip>& clip, const Targets& targets)
{
    if (clip) {
        // The handler holds a plain pointer, so that the clip does not keep a Ref to itself.
        clip->on(clip->scope(), Event::COMPLETE, [played = clip.get()] { played->dispose(); });
        clip->gotoAndPlay(2);
    }
    const KeyTraits traits = traitsOf(key);
    _board.after(traits.windUp, [this, targets, sound = traits.sound] {
        // Lowered first, so that listeners to the removal no longer find this key in flight.
        --_flying;
        removeObstacles(targets);
        tableKit::playSound(sound);
    });
}

void KeyFlights::removeObstacles(const Targets& targets)
{
    std::vector<int> freed;
    for (const Ref<Holder>& target : targets) {
        if (target->removeObstacle())
            freed.push_back(target->slotIndex());
        // Released even if the obstacle withstood the strike, so that a later key can choose the
        // slot again.
        _chosen.erase(target->slotIndex());
    }
    // Comes before the event, so that listeners find the slots already updated. The event goes out
    // even if no slot was freed.
    _board.updateSelectableHolders();
    Context::dispatch(GameEvent(GameEvent::REMOVE_OBSTACLE, {.targets = std::move(freed)}));
}

} // namespace lunaveil
