#pragma once

#include "multi/model/vos/Slot.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

#include <set>

namespace lunaveil {

class Board;
class Clip;
class Holder;

/// Sends the keys that leave a board against its obstacles: it picks their targets, flies them there and strikes.
class KeyFlights {
public:
    explicit KeyFlights(Board& board) : _board(board) {}

    /// Does nothing when no obstacle is left for the key. Without a clip the key strikes unseen.
    void launch(ObstacleKey key, const Holder& from, const Ref<Clip>& clip);
    bool inFlight() const { return _flying > 0; }
    void reset();

private:
    using Targets = std::vector<Ref<Holder>>;

    Targets chooseTargets(ObstacleKey key);
    void fly(ObstacleKey key, const Ref<Clip>& clip, Point destination, const Targets& targets);
    void glide(const Ref<Clip>& clip, Point destination);
    void strike(ObstacleKey key, const Ref<Clip>& clip, const Targets& targets);
    void removeObstacles(const Targets& targets);

    Board& _board;
    /// The slots that a key or a candle is on its way to.
    std::set<int> _chosen;
    int _flying = 0;
};

} // namespace lunaveil
