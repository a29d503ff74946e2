/*
 * Converts a friend's entry from and to its plain form through the header's field list.
 */
#include "multi/model/vos/FriendVO.h"

namespace lunaveil {

void FriendVO::fromObject(const Value& plain)
{
    readFields(*this, plain);
}

Value FriendVO::toObject() const
{
    return toValue(*this);
}

} // namespace lunaveil
