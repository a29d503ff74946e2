/*
 * Builds either the friends list or the sign-in button, depending on the connection at
 * construction, and slides between two layout positions. Choosing a tab makes the items anew in
 * the friends model's order for that figure, while a change of presence only updates the items
 * already there. In the sign-in form the list's members stay null, so code shared by both forms
 * has to test them. If RETRACTABLE is set, the arrow moves the bar and a touch outside closes it.
 */
#include "multi/view/bars/FriendsBar.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/ui/RadioGroup.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/UserModel.h"
#include "multi/view/alerts/Alerts.h"
#include "multi/view/bars/FriendsBarItem.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr Seconds SLIDE_DURATION = 0.5s;

float layoutValue(std::string_view key)
{
    return LayoutManager::require(key).toFloat();
}

} // namespace

FriendsBar::FriendsBar()
{
    addNineSlice("FriendsBar.support", "bars/friendsBar");
    _arrow = addButton("FriendsBar.arrow", "bars/friendsBarArrow", [this] { slide(); });
    _arrow->setVisible(RETRACTABLE);
    if (Context::isFBConnected())
        createList();
    else
        createSignIn();

    if (RETRACTABLE)
        Context::root().on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onRootTouch(event); });
    Context::dispatcher().on(scope(), ServerEvent::FRIENDS_STATUS_CHANGE, [this] { updatePresences(); });
}

FriendsBar::~FriendsBar() = default;

void FriendsBar::createSignIn()
{
    addButton("FriendsBar.facebookButton", "facebookButton", lang("button_facebook"), alerts::signInIfConnected)
        ->setVisible(Context::isOnline());
    addText("FriendsBar.txtFacebook",
            lang(Context::isOnlineAndConnected() ? "friendsBar_facebook" : "friendsBar_offline"));
}

void FriendsBar::createList()
{
    addNineSlice("FriendsBar.friendsHolder", "bars/friendsHolder");
    _winsTab = addTab("FriendsBar.winsTab", lang("friendsBar_wins"), "bars/winsSymbol");
    _coinsTab = addTab("FriendsBar.coinsTab", lang("friendsBar_coins"), "bars/coinsSymbol");
    _tabs = std::make_unique<RadioGroup>(
        std::vector{_winsTab, _coinsTab}, [this] { fillList(); }, 0);
    if (ENABLE_INVITE) {
        addButton("FriendsBar.inviteButton", "bars/inviteMoreFriendsButton", lang("button_invite"),
                  [] { Context::dispatch(OpenPanelEvent(OpenPanelEvent::INVITE_FRIENDS_PANEL)); });
    }

    const float gap = layoutValue("FriendsBar.friendsGroup.gap");
    _scrollContainer = add("FriendsBar.scrollContainer", make<ScrollContainer>(Scroller::Direction::horizontal));
    // A page is the visible width plus one gap, so that pages keep step with the items: five items
    // of 90 with gaps of 10 fill 490, and a page of 500 moves on by exactly five.
    _scrollContainer->setPageLength(layoutValue("FriendsBar.friendsGroup.width") + gap);
    // A retractable bar leaves the list hidden until slide() shows it.
    _scrollContainer->setVisible(!RETRACTABLE);
    _friendsGroup = _scrollContainer->content().addChild(make<Group>(Group::HORIZONTAL_LAYOUT, gap));
    // The layout gives both points in the bar's coordinates, but the group lives inside the
    // container.
    _friendsGroup->setPosition(LayoutManager::askPoint("FriendsBar.friendsGroup") - _scrollContainer->position());
    _txtEmpty = addText("FriendsBar.txtEmpty", lang("friendsBar_empty"));
    // Has to come last, since it uses the tabs, the group, the empty text and the container.
    fillList();
}

Ref<Button> FriendsBar::addTab(const std::string& key, std::string_view label, std::string_view icon)
{
    const auto tab = addToggle(key, "bars/friendsBarTab", "bars/friendsBarTabActive", label);
    Button::addIcon(tab, texture(icon), AlignUtil::ALIGN_LEFT_MIDDLE, LayoutManager::askPoint(key + ".icon"));
    return tab;
}

void FriendsBar::fillList()
{
    for (const auto& item : std::exchange(_items, {}))
        _friendsGroup->removeChild(item, true);

    const bool byWins = _tabs->selectedButton() == _winsTab;
    for (const FriendVO& friend_ : Context::friendsModel().getFriendsBarProvider(byWins ? "winnings" : "coins")) {
        const auto item = make<FriendsBarItem>(friend_);
        item->setMode(byWins ? FriendsBarItem::WINS_MODE : FriendsBarItem::COINS_MODE);
        item->setStatus(friend_.status);
        _items.push_back(_friendsGroup->addChild(item));
    }
    // The player's own card comes first, and may stand alone.
    const std::string& me = Context::userModel().userId();
    // Also true for no items at all, so the text shows both for an empty list and for the player's
    // card alone.
    _txtEmpty->setVisible(std::ranges::all_of(_items, [&](const auto& item) { return item->data().userId == me; }));
    _scrollContainer->layOut();
}

void FriendsBar::updatePresences()
{
    for (const auto& item : _items) {
        // An item whose friend the model no longer finds keeps its last status.
        if (const FriendVO* friend_ = Context::friendsModel().getFriendById(item->data().userId))
            item->setStatus(friend_->status);
    }
}

bool FriendsBar::isClosed() const
{
    // Only the exact closed position matches, so a bar that is still moving counts as open.
    return y() == layoutValue("FriendsBar.closedPosition");
}

void FriendsBar::slide()
{
    // Read before the tween starts, because the answer changes once the bar moves. The captured
    // value tells the final step which way it went.
    const bool opening = isClosed();
    // Keeps a second press of the arrow from starting a contrary slide before this one ends.
    _arrow->setIsEnabled(false);
    // The list appears before the bar opens and goes only after it has closed, so it is there
    // throughout both movements.
    if (opening && _scrollContainer)
        _scrollContainer->setVisible(true);
    tween(this, SLIDE_DURATION)
        .y(layoutValue(opening ? "FriendsBar.openPosition" : "FriendsBar.closedPosition"))
        .then([this, opening] {
            _arrow->setIsEnabled(true);
            if (_scrollContainer)
                _scrollContainer->setVisible(opening);
        });
}

void FriendsBar::onRootTouch(const TouchEvent& event)
{
    const Touch* touch = event.getTouch(Context::root(), TouchPhase::began);
    // Touches on the bar are left to its own controls; otherwise a press on the arrow would start
    // a slide here as well.
    if (touch && !touch->isTouching(*this) && !isClosed())
        slide();
}

} // namespace lunaveil
