#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class PlayerPhoto;

/// What a leaderboard's row and a winner's card have in common: a plate with a photo, a flag, a name and a figure.
class RankedPlayer : public View {
protected:
    RankedPlayer(const std::string& layoutRoot, std::string_view plate);

    /// Without a country there is no flag.
    void showPlayer(std::string_view name, std::string_view photo, std::string_view country, std::string_view figure);

private:
    Ref<PlayerPhoto> _photo;
    Ref<Image> _flag;
    Ref<TextField> _txtName;
    Ref<TextField> _txtWinsCoins;
};

} // namespace lunaveil
