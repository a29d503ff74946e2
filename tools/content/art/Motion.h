#pragma once

#include "content/art/Track.h"
#include "platform/clips/Timeline.h"

namespace lunaveil::content {

/// The movement of one layer or particle, which gives its pose for any moment of its life. Throws Mistake.
class Motion {
public:
    /// `variables` must outlive the motion.
    Motion(const Value& layer, double life, const Variables& variables, Random& random);

    Timeline::Pose poseAt(double time) const;

private:
    /// A particle's throw; all zero for a plain layer.
    struct Flight {
        Point start;
        Point velocity;
        double gravity = 0;
        double drag = 0;
        double spin = 0;
        bool aims = false;

        Point placeAt(double time) const;
        double turnAt(double time) const;
    };

    double _life;
    const Variables& _variables;
    std::map<std::string_view, Track> _tracks;
    Point _place;
    Flight _flight;
};

/// The number under a key of a YAML object, which may be an expression. Throws Mistake.
double numberIn(const Value& object, std::string_view key, double fallback, const Evaluator& evaluator);
/// A YAML list of exactly `count` numbers or expressions. Throws Mistake.
std::vector<float> numbersIn(const Value& list, size_t count, const Evaluator& evaluator);

} // namespace lunaveil::content
