#pragma once

#include "multi/model/vos/ProfileVO.h"

namespace lunaveil {

/// Keeps the player's trophies.
class ProfileModel {
public:
    void loadProfile(const Value& profile);

    const Value& trophies() const { return _profile.trophies; }

private:
    ProfileVO _profile;
};

} // namespace lunaveil
