#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class ServerEvent;
class TextInput;

/// Lets the two players of a duel talk: a line to type in, a list of stock messages, and the bubbles of what was
/// said. The player's own lines, too, show only when the host has sent them back.
class ChatBar : public View {
public:
    static constexpr size_t MAX_CHAT_BUBBLES = 7;

    ChatBar();

private:
    struct Bubble {
        Ref<DisplayObject> view;
        Micros madeAt;
        /// Where it will rest, which it may not have reached yet.
        float y;
    };

    void createInput();
    void createStockList(float bottom);
    void onStartGame();
    void send(const std::string& text);
    void onChatMessage(const ServerEvent& event);
    void addBubble(const std::string& line, bool mine);
    void expireBubbles();
    void retireOldestBubble();

    Ref<TextInput> _txtMessage;
    Ref<View> _stockList;
    Handle _hideStockList;
    /// Oldest first.
    std::vector<Bubble> _bubbles;
    /// By user id.
    TextMap<std::string> _names;
};

} // namespace lunaveil
