#pragma once

#include "driver/monkey/Chance.h"
#include "platform/display/Stage.h"

namespace lunaveil {

/// All that a finger can reach on the stage just now: whatever asks for the hand cursor and lies uncovered,
/// and the places that a tutorial leaves open.
class TouchTargets {
public:
    struct Target {
        std::string name;
        Point point;
    };

    /// Of the thing that a touch there would land on.
    static std::string nameAt(Stage& stage, Point point);

    explicit TouchTargets(Stage& stage);

    std::optional<Target> anyOne(Chance& chance) const;
    /// Favours what leads into a game, and seldom takes what ends one.
    std::optional<Target> sensibleOne(Chance& chance) const;

private:
    void collect(DisplayObject& object, const Matrix& toStage);
    void collectTutorial();

    Stage& _stage;
    std::vector<Target> _targets;
};

} // namespace lunaveil
