#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class DailyBonusChest;

/// The lobby's column of leaderboard, promoted games and daily bonus. Each slides in once it serves the player.
class FeatureButtons : public View {
public:
    /// The amounts of a daily bonus float on top of `screen`, which outlives this view.
    explicit FeatureButtons(View& screen);
    ~FeatureButtons() override;
    void dispose() override;

    void update();
    /// Fades out the buttons that reach below `top`, where the settings drawer stands, and brings back the others.
    void giveWay(float top);

private:
    Ref<Button> addFeature(const std::string& key, std::string_view textureName, std::string_view label,
                           Callback action);
    void setOffered(const Ref<Button>& button, bool offered);

    Ref<Button> _leaderBoardButton;
    Ref<Button> _moreGamesButton;
    Ref<Button> _dailyBonusButton;
    std::unique_ptr<DailyBonusChest> _chest;
};

} // namespace lunaveil
