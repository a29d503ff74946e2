#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class LinearProgress;

/// A player's streak against the goal. The player's own bar pays the award for each climb from 1 to the goal.
class StreakBar : public View {
public:
    explicit StreakBar(bool myBar);

    int streak() const { return _streak; }
    void setStreak(int streak);

private:
    void createEffects();
    Ref<Clip> addCelebration(std::string_view animation, float scale);
    void award();

    bool _myBar;
    int _goal;
    int _streak = 0;
    /// The length of the current climb.
    int _awardProgress = 0;

    Ref<LinearProgress> _bar;
    Ref<TextField> _txtStreak;
    Ref<TextField> _txtAward;
    Ref<Clip> _spark;
    std::vector<Ref<Clip>> _celebrations;
};

} // namespace lunaveil
