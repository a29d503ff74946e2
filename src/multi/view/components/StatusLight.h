#pragma once

#include "multi/model/FriendsModel.h"

namespace lunaveil {

/// The name of the texture that shows a friend's status.
constexpr std::string_view statusLightOf(std::string_view status)
{
    if (status == FriendsModel::FRIEND_AVAILABLE_STATUS)
        return "onlineLight";
    return status == FriendsModel::FRIEND_BUSY_STATUS ? "busyLight" : "offlineLight";
}

} // namespace lunaveil
