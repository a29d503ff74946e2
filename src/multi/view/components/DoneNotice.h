#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// Counts down the seconds in which the other player may still catch up, and sends "complete" at zero.
/// Its pivot is the middle of its top.
class DoneNotice : public View {
public:
    /// Where on the table the notice of either player lies.
    static std::string_view layoutKey(bool doneMyself);

    DoneNotice();

    void start(bool doneMyself);
    void stop() { _countdown.cancel(); }
    /// Without a time, from the game's done time.
    void reset(Seconds time = 0s);

    void setTitle(std::string_view title);
    void setMessage(std::string_view message);

private:
    void countFrom(Seconds time);
    void onTick();
    void playEntrance();

    bool _doneMyself = false;
    Seconds _left{};
    Handle _countdown;
    Ref<TextField> _txtTitle;
    Ref<TextField> _txtMessage;
    Ref<TextField> _txtTime;
};

} // namespace lunaveil
