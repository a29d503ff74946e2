#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class PlayerPhoto;

/// What a leaderboard's row and a winner's card have in common: a plate with a photo, a flag, a name and a figure.
class RankedPlayer : public View {
public:
    /// Gives every shown name the size of the smallest, so that names side by side look alike; each still shrinks
    /// only as far as the longest of them must.
    static void matchNames(const std::vector<Ref<RankedPlayer>>& players);

protected:
    RankedPlayer(const std::string& layoutRoot, std::string_view plate);

    /// Without a country there is no flag.
    void showPlayer(std::string_view name, std::string_view photo, std::string_view country, std::string_view figure);
    /// Hides the photo, the flag, the name and the figure, or shows them as the last player left them.
    void setPlayerVisible(bool visible);

private:
    Ref<PlayerPhoto> _photo;
    Ref<Image> _flag;
    Ref<TextField> _txtName;
    Ref<TextField> _txtWinsCoins;
    /// The layout's size for the name, before any matching.
    float _nameSize = 0;
};

} // namespace lunaveil
