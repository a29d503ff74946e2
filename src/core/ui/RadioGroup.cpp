/*
 * Links toggles so that choosing one deselects the others. A tap and a call from code both end in
 * `setSelectedButton`, which updates the buttons, stores the choice and then calls back. Each
 * member keeps its listener's handle, so that a removed button stops reporting to the group.
 */
#include "core/ui/RadioGroup.h"

#include "core/ui/Button.h"

namespace lunaveil {

RadioGroup::RadioGroup(const std::vector<Ref<Button>>& buttons, Callback onChange, int selectedIndex)
{
    for (const auto& button : buttons)
        addButton(button);
    // The index counts the list as given, before nulls and plain buttons were skipped: with {null,
    // A, B}, 2 selects B, whose index in the group is 1.
    if (selectedIndex >= 0 && selectedIndex < std::ssize(buttons))
        setSelectedButton(buttons[selectedIndex]);
    _onChange = std::move(onChange);
}

void RadioGroup::addButton(const Ref<Button>& button)
{
    if (!button || !button->isToggle() || std::ranges::count(_members, button, &Member::button) > 0)
        return;
    // The button's own listener must not hold the button strongly, or it could keep it alive for
    // good.
    const auto choose = [this, chosen = WeakRef<Button>(button)] { setSelectedButton(chosen.lock()); };
    _members.push_back({button, button->on(_scope, Event::TRIGGERED, choose)});
}

void RadioGroup::removeButton(const Ref<Button>& button)
{
    const auto found = std::ranges::find(_members, button, &Member::button);
    if (found == _members.end())
        return;
    found->listener.cancel();
    _members.erase(found);
}

Ref<Button> RadioGroup::getButtonAt(int index) const
{
    return index >= 0 && index < std::ssize(_members) ? _members[index].button : nullptr;
}

void RadioGroup::setSelectedButton(Ref<Button> chosen)
{
    if (!chosen)
        return;
    // A tap flips a toggle off before the group hears of it.
    if (chosen == _selected)
        return chosen->setIsSelected(true);

    // The callback may rebuild the view, and this group with it; the buttons after the chosen one need only copies.
    const auto alive = _scope.lifeline();
    for (const Member& member : std::vector(_members)) {
        Button& button = *member.button;
        // A disabled button keeps its state, even when it is the chosen one.
        if (!button.isEnabled())
            continue;
        const bool isChosen = member.button == chosen;
        button.setIsSelected(isChosen);
        button.setTouchable(!isChosen);
        // `_selected` is set before the callback, which can thus read the new choice. Buttons
        // after the chosen one are still in their old state then: going from C to A, C is
        // deselected only afterwards.
        if (isChosen && !alive.expired()) {
            _selected = chosen;
            if (_onChange)
                Callback{_onChange}();
        }
    }
}

int RadioGroup::selectedIndex() const
{
    // Also -1 when the selected button has since been removed from the group.
    const auto found = std::ranges::find(_members, _selected, &Member::button);
    return found == _members.end() ? -1 : static_cast<int>(found - _members.begin());
}

} // namespace lunaveil
