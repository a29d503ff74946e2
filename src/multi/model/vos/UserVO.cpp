/*
 * Converts an account to and from its full plain form, and derives the narrower forms sent
 * elsewhere.
 */
#include "multi/model/vos/UserVO.h"

namespace lunaveil {

UserVO::UserVO(const Value& plain)
{
    readFields(*this, plain);
}

Value UserVO::toObject() const
{
    return toValue(*this);
}

Value UserVO::toServerObject() const
{
    Value plain = toObject();
    plain.erase("ratings");
    return plain;
}

Value UserVO::toPublicObject() const
{
    // Listed by hand, so a new field stays out until it is added here.
    return Value::object({{"userId", userId}, {"username", username}, {"photoPath", photoPath}, {"country", country}});
}

} // namespace lunaveil
