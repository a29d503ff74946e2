#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Time.h"
#include "platform/base/Value.h"

namespace lunaveil {

class DoneNotice;
struct GameTable;

/// Declaring done: the button, its confirmation, and the countdown once either player has declared.
class TableDone {
public:
    explicit TableDone(GameTable& table) : _table(table) {}

    void onDone();
    void onDoneResponse(const Value& params);
    /// Tells the player anew whether they are winning. These three do nothing while nobody is done.
    void renewNotice();
    void restartCountdown(Seconds time);
    void stopCountdown();

    /// Who declared first; empty while nobody has.
    const std::string& doneUser() const { return _doneUser; }
    bool isDone() const { return !_doneUser.empty(); }
    bool doneMyself() const;

private:
    void doDone();
    void showNotice();

    GameTable& _table;
    std::string _doneUser;
    Ref<DoneNotice> _doneNotice;
};

} // namespace lunaveil
