#pragma once

#include "core/ui/View.h"
#include "multi/model/FriendsModel.h"

namespace lunaveil {

class FriendsBarItem;
class Group;
class RadioGroup;
class ScrollContainer;
class TouchEvent;

/// The strip that slides up from the lobby's edge with the player's friends, ranked by wins or by coins.
/// A player who is not signed in when it is built gets the way to sign in instead.
class FriendsBar : public View {
public:
    static constexpr size_t MAX_ITEMS_NO_MOBILE = FriendsModel::MAX_BAR_ITEMS;
    static constexpr size_t MAX_ITEMS_NO_WEB = FriendsModel::MAX_BAR_ITEMS;

    static inline bool ENABLE_INVITE = false;
    static inline bool RETRACTABLE = true;

    FriendsBar();
    ~FriendsBar() override;

private:
    void createSignIn();
    void createList();
    Ref<Button> addTab(const std::string& key, std::string_view label, std::string_view icon);
    void fillList();
    void updatePresences();

    bool isClosed() const;
    void slide();
    void onRootTouch(const TouchEvent& event);

    Ref<Button> _arrow;
    Ref<Button> _winsTab;
    Ref<Button> _coinsTab;
    std::unique_ptr<RadioGroup> _tabs;
    Ref<ScrollContainer> _scrollContainer;
    Ref<Group> _friendsGroup;
    std::vector<Ref<FriendsBarItem>> _items;
    /// Says why the list is empty.
    Ref<TextField> _txtEmpty;
};

} // namespace lunaveil
