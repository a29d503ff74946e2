/*
 * Converts rooms to and from plain values and answers whether a round starts with a free helper. A
 * free use is one flag for all rounds or a list of flags by round.
 */
#include "multi/model/vos/RoomVO.h"

#include "multi/model/vos/HelperVO.h"

namespace lunaveil {

bool FreeUse::grantedIn(int round) const
{
    // Round 2 reads index 1; round 0 or a round past the end of the list grants nothing.
    if (const auto* byRound = std::get_if<std::vector<bool>>(&rounds))
        return round >= 1 && round <= std::ssize(*byRound) && (*byRound)[static_cast<size_t>(round - 1)];
    return std::get<bool>(rounds);
}

Value Plain<FreeUse>::write(const FreeUse& use)
{
    return std::visit([](const auto& rounds) { return toValue(rounds); }, use.rounds);
}

FreeUse Plain<FreeUse>::read(const Value& source)
{
    if (source.isList())
        return {fromValue<std::vector<bool>>(source)};
    // A missing entry or a number reads as no free use.
    return {source.isBool() && source.truthy()};
}

void RoomVO::fromObject(const Value& plain)
{
    readFields(*this, plain);
}

Value RoomVO::toObject() const
{
    return toValue(*this);
}

bool RoomVO::grantsFreeUse(std::string_view helper, int round) const
{
    return (helper == HelperVO::EXTRA_JOKER && settings.freeJoker.grantedIn(round)) ||
           (helper == HelperVO::UNDO && settings.freeUndo.grantedIn(round));
}

} // namespace lunaveil
