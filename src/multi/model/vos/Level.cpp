/*
 * Turns a level's layered description into one flat list of slots and works out, for each slot,
 * all that lies above it. The layers are flattened first, since the later steps use flat indices.
 * The slots are then sorted from the top down, which also reveals circles, and in that order each
 * slot's full list is built from the finished lists of those on it.
 */
#include "multi/model/vos/Level.h"

#include <fmt/format.h>
#include <stdexcept>

namespace lunaveil {

namespace {

[[noreturn]] void refuse(std::string_view level, std::string_view reason)
{
    throw std::invalid_argument(fmt::format("level \"{}\": {}", level, reason));
}

std::vector<Slot> flatten(std::string_view level, const Value& layers)
{
    // The flat index at which each layer begins: layers of 3 and 2 slots give 0, 3, 5, so the pair
    // [1, 1] becomes slot 4.
    std::vector<size_t> starts{0};
    for (const Value& layer : layers.items())
        starts.push_back(starts.back() + layer.items().size());

    std::vector<Slot> slots;
    for (const Value& layer : layers.items()) {
        for (const Value& data : layer.items()) {
            Slot slot = fromValue<Slot>(data);
            // The data gives pairs of layer and index; only the flat indices made below may stay
            // in the list.
            slot.dependency.clear();
            for (const Value& pair : data["dependency"].items()) {
                const auto layerIndex = static_cast<size_t>(pair[0].toInt64(-1));
                // A negative index becomes a huge unsigned one, which the range test refuses.
                const auto index = static_cast<size_t>(pair[1].toInt64(-1));
                if (index >= layers[layerIndex].items().size())
                    refuse(level, fmt::format("a dependency of slot {} names no slot", slots.size()));
                slot.dependency.push_back(static_cast<uint32_t>(starts[layerIndex] + index));
            }
            slots.push_back(std::move(slot));
        }
    }
    return slots;
}

/// Every slot comes after all that lie on it. Slots in or under a circle never get their turn, and are left out.
std::vector<uint32_t> fromTheTopDown(const std::vector<Slot>& slots)
{
    // The reverse of `dependency`: for each slot, those it directly covers.
    std::vector<std::vector<uint32_t>> beneath(slots.size());
    std::vector<size_t> waitingFor;
    std::vector<uint32_t> order;
    for (uint32_t index = 0; index < slots.size(); ++index) {
        for (uint32_t above : slots[index].dependency)
            beneath[above].push_back(index);
        waitingFor.push_back(slots[index].dependency.size());
        if (waitingFor.back() == 0)
            order.push_back(index);
    }
    for (size_t next = 0; next < order.size(); ++next) {
        for (uint32_t below : beneath[order[next]]) {
            // A dependency listed twice was counted twice and is also taken off twice, so the
            // count still reaches 0.
            if (--waitingFor[below] == 0)
                order.push_back(below);
        }
    }
    return order;
}

/// The slots that lie directly on `slot` must have their own lists already.
std::vector<uint32_t> everythingAbove(const Slot& slot, const std::vector<Slot>& slots)
{
    std::vector<uint32_t> all;
    std::vector<bool> listed(slots.size());
    // Keeps the first mention only: if B and C lie on a slot and D lies on both, the result is B,
    // C, D.
    const auto append = [&](const std::vector<uint32_t>& indices) {
        for (uint32_t index : indices) {
            if (!listed[index])
                all.push_back(index);
            listed[index] = true;
        }
    };
    append(slot.dependency);
    for (uint32_t above : slot.dependency)
        append(slots[above].allDependencies);
    return all;
}

} // namespace

Level Level::fromLayers(std::string_view name, const Value& data)
{
    Level level{data["id"].toText(), flatten(name, data["slots"]), data["cardsInDeck"].toInt(),
                data["streakTask"].toInt(), data["cardsLeftTask"].toInt()};

    const std::vector<uint32_t> order = fromTheTopDown(level.slots);
    // Two slots that cover each other both wait forever, so the order comes out shorter than the
    // list.
    if (order.size() < level.slots.size())
        refuse(name, "its slots cover each other in a circle");
    for (uint32_t index : order)
        level.slots[index].allDependencies = everythingAbove(level.slots[index], level.slots);
    return level;
}

} // namespace lunaveil
