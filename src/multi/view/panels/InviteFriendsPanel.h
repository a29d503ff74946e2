#pragma once

#include "core/ui/Panel.h"
#include "multi/events/PanelInputs.h"

namespace lunaveil {

class Group;
class InviteFriendItem;
class ScrollContainer;
class TextInput;

/// The player's friends as a searchable grid of tiles, to be ticked and invited or tapped and challenged.
class InviteFriendsPanel : public Panel {
public:
    using Mode = InviteFriendsPanelInput::Mode;
    static constexpr Mode INVITE_FRIENDS_MODE = Mode::inviteFriendsMode;
    static constexpr Mode CHALLENGE_FRIENDS_MODE = Mode::challengeFriendsMode;
    static constexpr Mode SEND_GIFT_MODE = Mode::sendGiftMode;
    static constexpr Mode ASK_GIFT_MODE = Mode::askGiftMode;

    void dispose() override;

private:
    using Items = std::vector<Ref<InviteFriendItem>>;

    void createChildren() override;
    void addSearch();
    void addGrid();
    void buildItems();
    void disposeItems();
    void fillGrid();
    void updateButtons();
    void onSelectAll();
    void onInvite();

    InviteFriendsPanelInput _request;
    Items _allItems;
    /// Those in the grid, in its order.
    Items _shownItems;
    Ref<ScrollContainer> _scrollContainer;
    Ref<Group> _friendsGroup;
    Ref<TextInput> _txtSearch;
    Ref<TextField> _txtEmpty;
    Ref<Button> _selectAllButton;
    Ref<Button> _inviteButton;
};

} // namespace lunaveil
