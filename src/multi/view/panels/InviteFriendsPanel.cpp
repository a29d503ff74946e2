/*
 * Fills a grid with tiles for the player's friends and sends the ticked ones off as an invitation
 * or a gift. `_allItems` owns a tile for each friend the mode offers, while `_shownItems` is the
 * part that matches the search and fits the limit. A change of friends rebuilds the tiles and a
 * change of search only refills the grid. Both end in `updateButtons`, which derives the two
 * buttons from the shown tiles.
 */
#include "multi/view/panels/InviteFriendsPanel.h"

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/utils/ArrayUtil.h"
#include "core/utils/StringUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/events/UserEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/view/components/ControlStyle.h"
#include "multi/view/components/InviteFriendItem.h"
#include "multi/view/components/ScrollThumb.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Stage.h"

namespace lunaveil {

namespace {

// The time between an edit in the search field and the refill that reads its text.
constexpr Seconds SEARCH_DELAY = 33ms;

struct ModeTexts {
    std::string title;
    std::string subtitle;
    std::string button;
};

// The last return serves both inviting and challenging; a challenge hides the button, so its label
// does not matter there.
ModeTexts textsOf(const InviteFriendsPanelInput& request)
{
    if (request.mode == InviteFriendsPanel::SEND_GIFT_MODE)
        return {View::lang("panel_sendGift_title"),
                View::lang("panel_sendGift_subtitle", View::lang("helper_" + request.gift)),
                View::lang("button_sendGiftAll")};
    if (request.mode == InviteFriendsPanel::ASK_GIFT_MODE)
        return {View::lang("panel_askGift_title"), View::lang("panel_askGift_subtitle"), View::lang("button_askGift")};
    return {View::lang("panel_inviteFriends_title"), View::lang("panel_inviteFriends_subtitle"),
            View::lang("button_inviteAll")};
}

} // namespace

void InviteFriendsPanel::dispose()
{
    // Tiles that the search has left out are not in the grid, so they are disposed of from the
    // list rather than left to the panel's children.
    disposeItems();
    Panel::dispose();
}

void InviteFriendsPanel::createChildren()
{
    _request = input<InviteFriendsPanelInput>();
    const ModeTexts texts = textsOf(_request);

    createCommonChildren("InviteFriendsPanel", texts.title);
    addText("InviteFriendsPanel.txtSubtitle", texts.subtitle);
    if (_request.mode == SEND_GIFT_MODE)
        addImage("InviteFriendsPanel.gift", "gift");
    addSearch();
    addGrid();
    _inviteButton = addButton("InviteFriendsPanel.inviteButton", "panels/inviteFriendsButton", texts.button,
                              [this] { onInvite(); });
    _selectAllButton = addToggle("InviteFriendsPanel.selectAllButton", "panels/selectAllButtonUnchecked",
                                 "panels/selectAllButtonChecked", lang("button_selectAll"), [this] { onSelectAll(); });
    // Building the tiles fills the grid, which reads the search field and sets both buttons, so
    // all of these have to exist by now.
    Context::dispatcher().on(scope(), UserEvent::FRIENDS_CHANGE, [this] { buildItems(); });
    buildItems();

    const int32_t selectAll = FriendsModel::SELECT_ALL_FRIENDS_MODE;
    // `buildItems` has just set the toggle from the tiles, so the configured start state can only
    // be applied after it; `onSelectAll` then carries it over to the tiles.
    _selectAllButton->setIsSelected(selectAll == FriendsModel::SELECT_ALL_CHECKED);
    onSelectAll();
    _inviteButton->setVisible(_request.mode != CHALLENGE_FRIENDS_MODE);
    // Ticking everyone makes sense only where there is a button to send the choice, and the
    // configuration may rule it out even then.
    _selectAllButton->setVisible(_inviteButton->visible() && selectAll != FriendsModel::NO_SELECT_ALL);
    announceContentReady();
}

void InviteFriendsPanel::addSearch()
{
    addImage("InviteFriendsPanel.searchBox", "panels/searchBox");
    _txtSearch = addChild(createTextInput("InviteFriendsPanel.txtSearch", lang("panel_inviteFriends_search")));
    // Backspace and delete send "change" like any other edit.
    _txtSearch->on(scope(), Event::CHANGE, [this] { after(SEARCH_DELAY, [this] { fillGrid(); }); });
    // Entering the field drops the last search and refills at once, without the delay; an empty
    // search matches every name.
    _txtSearch->on(scope(), Stage::FOCUS_IN, [this] {
        _txtSearch->setText({});
        fillGrid();
    });
}

void InviteFriendsPanel::addGrid()
{
    addNineSlice("InviteFriendsPanel.friendsHolder", "panels/leaderBoardHolder");
    _txtEmpty = addText("InviteFriendsPanel.txtEmpty", lang("panel_inviteFriends_empty"));
    _scrollContainer = add("InviteFriendsPanel.scrollContainer", make<ScrollContainer>());
    _scrollContainer->setThumb(createScrollThumb());

    const Value grid = LayoutManager::require("InviteFriendsPanel.friendsGroup");
    _friendsGroup = _scrollContainer->content().addChild(make<Group>(Group::TILE_LAYOUT));
    _friendsGroup->setHorizontalGap(grid["horizontalGap"].toFloat());
    _friendsGroup->setVerticalGap(grid["verticalGap"].toFloat());
    _friendsGroup->setRequestedColumns(grid["requestedColumns"].toInt());
    // The layout gives the position on the panel, but the group sits inside the container: a group
    // at 120 in a container at 100 belongs at 20.
    _friendsGroup->setPosition(LayoutManager::askPoint("InviteFriendsPanel.friendsGroup") -
                               _scrollContainer->position());
}

void InviteFriendsPanel::buildItems()
{
    // The tiles are made anew from the model, and nothing here carries the old ticks over.
    disposeItems();
    const FriendsModel& friends = Context::friendsModel();
    // Only inviting draws on friends who can be invited; the other modes need those who already
    // play.
    for (const FriendVO& data :
         _request.mode == INVITE_FRIENDS_MODE ? friends.invitableFriends() : friends.gameFriends()) {
        const auto& item = _allItems.emplace_back(make<InviteFriendItem>(data, *this));
        item->on(item->scope(), Event::CHANGE, [this] { updateButtons(); });
        item->setChallengeMode(_request.mode == CHALLENGE_FRIENDS_MODE);
    }
    fillGrid();
}

void InviteFriendsPanel::disposeItems()
{
    // Both lists are empty before the first tile is disposed of, so nothing that runs meanwhile
    // can find a dead tile in them.
    _shownItems.clear();
    for (const Ref<InviteFriendItem>& item : std::exchange(_allItems, {}))
        item->dispose();
}

void InviteFriendsPanel::fillGrid()
{
    const std::string search = StringUtil::toLowerCase(_txtSearch->text());
    // Shuffling before the cut makes it a random pick, and sorting after it keeps the grid
    // readable. If the limit were 3 and 5 names matched, a random 3 would show, in order of name.
    _shownItems = ArrayUtil::shuffle(_allItems);
    std::erase_if(_shownItems, [&](const Ref<InviteFriendItem>& item) {
        // Only the start of a name counts, in either case: "an" finds "Anna" but not "Joanna".
        return !StringUtil::toLowerCase(item->username()).starts_with(search);
    });
    // `resize` would pad a short list with null tiles, hence the `min`.
    _shownItems.resize(std::min(_shownItems.size(), CallsMap::MAX_FRIENDS));
    std::ranges::sort(_shownItems, {}, &InviteFriendItem::username);

    _friendsGroup->removeChildren();
    for (const Ref<InviteFriendItem>& item : _shownItems)
        _friendsGroup->addChild(item);
    _txtEmpty->setVisible(_shownItems.empty());
    updateButtons();
    _scrollContainer->layOut();
}

void InviteFriendsPanel::updateButtons()
{
    // With 2 of 3 tiles ticked the toggle is off and the button enabled. In an empty grid `all_of`
    // holds and `any_of` does not, so the toggle is on and the button disabled.
    _selectAllButton->setIsSelected(std::ranges::all_of(_shownItems, &InviteFriendItem::isSelected));
    _inviteButton->setIsEnabled(std::ranges::any_of(_shownItems, &InviteFriendItem::isSelected));
}

void InviteFriendsPanel::onSelectAll()
{
    // Only the tiles in the grid change; those that the search hides keep their state.
    for (const Ref<InviteFriendItem>& item : _shownItems)
        item->setIsSelected(_selectAllButton->isSelected());
    updateButtons();
}

void InviteFriendsPanel::onInvite()
{
    CallsMap::UserIds chosen;
    // A ticked tile that the search has since hidden is not sent, so the choice is what the player
    // sees and never exceeds `MAX_FRIENDS`.
    for (const Ref<InviteFriendItem>& item : _shownItems)
        if (item->isSelected())
            chosen.push_back(item->userId());
    if (_request.mode == SEND_GIFT_MODE)
        Context::callsMap().sendGifts(_request.gift, chosen);
    else
        Context::callsMap().inviteFriends(chosen);
    close();
}

} // namespace lunaveil
