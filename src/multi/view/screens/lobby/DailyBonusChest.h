#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// Makes a feature button the chest that counts down to the daily bonus and hands it out.
class DailyBonusChest {
public:
    /// Both outlive the chest. The amounts won float on top of `screen`.
    DailyBonusChest(Button& button, View& screen);

    void onTap();

private:
    void claim();
    void onAward(const Value& award);
    void floatAmount(std::string_view key, int32_t amount);

    View& _screen;
    Ref<Clip> _clip;
    bool _awaitingAnswer = false;
    Scope _scope;
};

} // namespace lunaveil
