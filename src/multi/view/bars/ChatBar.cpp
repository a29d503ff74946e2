/*
 * Carries a duel's chat from the input line or the stock list to the game model, and turns the
 * messages that come back into bubbles. send() only hands the text over; a bubble appears when
 * CHAT_MESSAGE arrives from the moderator or from a sender in _names, which onStartGame() fills.
 * New bubbles enter at the bottom and push the older ones up, and they leave from the front of
 * _bubbles, by age or by number. The bar stays hidden until a game starts in a duel room.
 */
#include "multi/view/bars/ChatBar.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"
#include "multi/view/game/TableKit.h"
#include "platform/base/Loop.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace lunaveil {
namespace {

constexpr std::string_view MODERATOR = "{Server.Mod}";
/// Stock messages travel as their keys, so that each player reads them in their own language.
constexpr std::string_view STOCK_PREFIX = "chatBar_standardMessage";
constexpr int STOCK_MESSAGES = 5;
constexpr size_t MAX_LINE_LENGTH = 120;
constexpr float LIST_PADDING = 10;
constexpr float LIST_ROW_PADDING = 5;
constexpr Seconds FADE = 0.3s;

// Rows count from 0 and keys from 1, so row 0 gives chatBar_standardMessage_1 and row 4 gives
// chatBar_standardMessage_5.
std::string stockKey(int index)
{
    return fmt::format("{}_{}", STOCK_PREFIX, index + 1);
}

/// A line that only looks like a stock key is shown as it was typed.
std::string wordingOf(const std::string& message)
{
    const bool isStock = message.find(STOCK_PREFIX) != std::string::npos && Context::langManager().hasLang(message);
    return isStock ? View::lang(message) : message;
}

LabelStyle boldStyle(std::string_view key)
{
    const Value entry = LayoutManager::require(key);
    return {.font = entry["font"].text(),
            .size = entry["size"].toFloat(),
            .color = static_cast<Color>(entry["color"].toInt()),
            .bold = true};
}

} // namespace

ChatBar::ChatBar()
{
    setVisible(false);
    const auto support = addImage("ChatBar.support", "bars/chatBar");
    addText("ChatBar.lblChat", lang("chatBar_label"));
    createInput();
    addButton("ChatBar.chatButton", "bars/chatButton", [this] { send(_txtMessage->text()); });
    createStockList(support->y() - 10);

    // Age is polled, so a bubble may outlast its lifetime by about 300 ms.
    scope().every(300ms, [this] { expireBubbles(); });
    Context::dispatcher().on(scope(), ServerEvent::START_GAME, [this] { onStartGame(); });
    Context::dispatcher().on<ServerEvent>(scope(), ServerEvent::CHAT_MESSAGE,
                                          [this](const ServerEvent& event) { onChatMessage(event); });
}

void ChatBar::createInput()
{
    const LabelStyle style = boldStyle("ChatBar.txtMessage");
    _txtMessage =
        add("ChatBar.txtMessage", make<TextInput>(LayoutManager::askRectangle("ChatBar.txtMessage").size(), style));
    _txtMessage->setPrompt(lang("chatBar_prompt"), style);
    _txtMessage->setMaxChars(MAX_LINE_LENGTH);
    _txtMessage->on(scope(), TextInput::ENTER, [this] { send(_txtMessage->text()); });
    _txtMessage->on(scope(), Stage::FOCUS_IN, [this] {
        // A hide still pending from the last loss of focus would otherwise close the list under a
        // player who has just come back.
        _hideStockList.cancel();
        _stockList->setVisible(true);
    });
    // Should a press on the list take the focus from the input, the delay leaves the list visible
    // long enough for the choice to register.
    _txtMessage->on(scope(), Stage::FOCUS_OUT,
                    [this] { _hideStockList = after(0.3s, [this] { _stockList->setVisible(false); }); });
}

void ChatBar::createStockList(float bottom)
{
    const Size row{LayoutManager::require("ChatBar.chatList.width").toFloat(),
                   LayoutManager::require("ChatList.txtStandardMessage.height").toFloat()};
    // Each row brings its padding along: five rows of height 30 make (30 + 5) * 5 = 175, and the
    // frame around them is 195 high.
    const Size rows{row.width, (row.height + LIST_ROW_PADDING) * STOCK_MESSAGES};

    _stockList = addChild(make<View>());
    const auto frame = _stockList->addNineSlice("ChatList.support", "bars/chatList");
    frame->setSize(rows.width + 2 * LIST_PADDING, rows.height + 2 * LIST_PADDING);
    LayoutManager::position(_stockList, "ChatBar.chatList");
    // Replaces the y from the layout, so that the frame ends at the given bottom however tall the
    // rows make it.
    _stockList->setY(bottom - frame->height());
    _stockList->setVisible(false);

    const auto list = _stockList->addChild(make<ListBox>());
    list->setPosition(LIST_PADDING, LIST_PADDING);
    list->setSize(rows.width, rows.height);
    list->setHighlights(0.2f, 0.1f);
    list->setRenderer([row, style = boldStyle("ChatList.txtStandardMessage")] { return style.createField(row); },
                      [](TextField& field, int index) { field.setText(lang(stockKey(index))); },
                      row.height + LIST_ROW_PADDING);
    list->setItemCount(STOCK_MESSAGES);
    list->on(scope(), Event::CHANGE, [this, &choices = *list] {
        send(stockKey(choices.selectedIndex()));
        // With the selection cleared, the same message can be chosen again next time.
        choices.setSelectedIndex(ListBox::NONE);
    });
}

void ChatBar::onStartGame()
{
    const GameModel& model = Context::gameModel();
    // Without a room, or in one that is no duel, the bar hides and the reset below is skipped.
    setVisible(model.roomVO() && model.roomVO()->isDuel());
    if (!visible())
        return;

    _txtMessage->setText("");
    // The member is emptied before the first view is disposed, so code reached from there finds no
    // disposed view in it.
    for (const Bubble& bubble : std::exchange(_bubbles, {}))
        bubble.view->dispose();
    _names.clear();
    for (const UserVO& player : model.players())
        _names[player.userId] = player.username;
}

void ChatBar::send(const std::string& text)
{
    if (text.empty())
        return;
    // The text may refer to the input's own string, so it is sent before the field is cleared.
    Context::gameModel().sendChat(text);
    _txtMessage->setText("");
    _stockList->setVisible(false);
}

void ChatBar::onChatMessage(const ServerEvent& event)
{
    // Moderator lines are shown as they came, without a look at the stock messages. A sender who
    // is neither the moderator nor a player of this game gets no bubble.
    if (event.senderId == MODERATOR)
        addBubble("Admin: " + event.message, false);
    else if (const auto sender = _names.find(event.senderId); sender != _names.end())
        addBubble(sender->second + ": " + wordingOf(event.message), event.senderId == Context::gameModel().myUserId());
}

void ChatBar::addBubble(const std::string& line, bool mine)
{
    const Rect area = LayoutManager::askRectangle("GameScreen.chatBubble");
    Label::Look look{
        .style = boldStyle("ChatBubble.txtChat"),
        .maxSize = {area.width, 500},
        .padding = 5,
        .background = {texture("bars/chatBubble"), LayoutManager::askRectangle("ChatBubble.support.grid")}};
    look.style.color = LayoutManager::require(mine ? "ChatBubble.myColor" : "ChatBubble.opponentColor").toInt();

    const auto label = addChild(make<Label>(look, line));
    label->setTouchable(false);
    // The lower edge is fixed and the height varies with the text: with a bottom of 400, a label
    // 60 high starts at 340, before the conversion to local coordinates.
    label->setPosition(globalToLocal({area.x + tableKit::tableOffset().x, area.bottom() - label->height()}));
    tweenFrom(label, FADE).alpha(0).delay(FADE);
    // Adding the list again brings it in front of the new bubble.
    addChild(_stockList);

    const float rise = label->height() + LayoutManager::require("ChatBubble.gap").toFloat();
    // Moves start from the stored resting place, not from where the view happens to be. A bubble
    // resting at 340 goes to 275 for a rise of 65, and to 210 if another such line arrives while
    // it is still moving.
    for (Bubble& older : _bubbles)
        tween(older.view, FADE).y(older.y -= rise);
    _bubbles.push_back({label, Loop::current().now(), label->y()});
    tableKit::playSound("sendChat");
    // Bubbles come one at a time, so a single removal restores the limit: the eighth line retires
    // the first.
    if (_bubbles.size() > MAX_CHAT_BUBBLES)
        retireOldestBubble();
}

void ChatBar::expireBubbles()
{
    const Seconds lifetime(LayoutManager::require("ChatBubble.lifetime").toReal());
    // The oldest is in front, so the loop can stop at the first bubble that is still young enough.
    while (!_bubbles.empty() && Loop::current().now() - _bubbles.front().madeAt > lifetime)
        retireOldestBubble();
}

void ChatBar::retireOldestBubble()
{
    // The view fades on after its entry is gone; from here on it neither counts towards the limit
    // nor rises with the others.
    ViewUtil::fade(_bubbles.front().view, FADE);
    _bubbles.erase(_bubbles.begin());
}

} // namespace lunaveil
