#pragma once

#include "platform/base/Scope.h"

namespace lunaveil {

class Button;

/// Keeps one of several toggles selected, and calls back when another is chosen. It doesn't dispose them.
class RadioGroup {
public:
    /// The first selection doesn't call back.
    explicit RadioGroup(const std::vector<Ref<Button>>& buttons = {}, Callback onChange = {}, int selectedIndex = -1);

    /// Takes only toggles, and each once.
    void addButton(const Ref<Button>& button);
    void removeButton(const Ref<Button>& button);
    void removeButtonAt(int index) { removeButton(getButtonAt(index)); }
    Ref<Button> getButtonAt(int index) const;

    const Ref<Button>& selectedButton() const { return _selected; }
    /// Null is ignored.
    void setSelectedButton(Ref<Button> chosen);
    /// -1 for none.
    int selectedIndex() const;
    void setSelectedIndex(int index) { setSelectedButton(getButtonAt(index)); }

private:
    struct Member {
        Ref<Button> button;
        Handle listener;
    };

    std::vector<Member> _members;
    Ref<Button> _selected;
    Callback _onChange;
    Scope _scope;
};

} // namespace lunaveil
