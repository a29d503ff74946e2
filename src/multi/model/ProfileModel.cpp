/*
 * Turns a profile value into its typed form and stores that form under "profile".
 */
#include "multi/model/ProfileModel.h"

#include "multi/model/PlayerRecord.h"

namespace lunaveil {

void ProfileModel::loadProfile(const Value& profile)
{
    _profile = fromValue<ProfileVO>(profile);
    storeForPlayer("profile", toValue(_profile));
}

} // namespace lunaveil
