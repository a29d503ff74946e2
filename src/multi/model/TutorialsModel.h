#pragma once

#include "multi/model/vos/TutorialVO.h"
#include "platform/base/Scope.h"

#include <span>

namespace lunaveil {

class DisplayObject;
class Panel;
class TutorialEvent;

/// Shows the guided tutorials, one at a time, as their triggers come, and places their shapes on the stage.
class TutorialsModel {
public:
    static constexpr std::string_view SIMPLE_CLICK_TUTORIAL = "simpleClick";
    static constexpr std::string_view FORCED_CLICK_TUTORIAL = "forcedClick";

    static constexpr std::string_view TUTORIAL_BUBBLE_ELLIPSE = "ellipse";
    static constexpr std::string_view TUTORIAL_BUBBLE_RECT = "rect";
    static constexpr std::string_view TUTORIAL_BUBBLE_ROUND_RECT = "roundRect";

    static constexpr std::string_view TUTORIAL_TRIGGER_GAME_STARTED = "gameStarted";
    static constexpr std::string_view TUTORIAL_TRIGGER_CARD_TRANSFERED = "cardTransfered";
    static constexpr std::string_view TUTORIAL_TRIGGER_EMPTY_DECK = "emptyDeck";
    static constexpr std::string_view TUTORIAL_TRIGGER_JOKER_ADDED = "jokerAdded";
    static constexpr std::string_view TUTORIAL_TRIGGER_OBSTACLE_ENCOUNTERED = "obstacleEncountered";
    static constexpr std::string_view TUTORIAL_TRIGGER_CONFIRM_DONE = "confirmDone";
    static constexpr std::string_view TUTORIAL_TRIGGER_TOURNEY_TYPE_PANEL = "tourneyTypePanel";
    static constexpr std::string_view TUTORIAL_TRIGGER_ROOM_SELECTOR_OPEN = "roomSelectorOpen";
    static constexpr std::string_view TUTORIAL_TRIGGER_RETURN_TO_MAP = "returnToMap";
    static constexpr std::string_view TUTORIAL_TRIGGER_TUTORIAL_CLOSED = "tutorialClosed";

    static inline bool TUTORIALS_ENABLED = false;

    void loadTutorials(const Value& rows);
    /// Takes a map {id: true}.
    void loadCompletedTutorials(const Value& completed);

    const TutorialVO* getTutorial(std::string_view id) const;
    bool hasCompletedTutorials(std::initializer_list<std::string_view> ids) const;
    /// Whether that tutorial shows, or with no id any.
    bool isTutorialDisplayed(std::string_view id = {}) const;
    /// Empty while none shows.
    const std::string& currentTutorialId() const { return _current.id; }
    /// Whether an overlay may keep the player from the table. Not in a game against a person, who would play on:
    /// there a tutorial shows, but every touch gets past it.
    bool holdsPlay() const;
    /// Whether a touch at that stage point gets past the overlay; true while none shows.
    bool isLocationPermitted(float x, float y) const;
    void hideTutorial(const TutorialEvent& event);

    /// Lets tutorials give their shapes in the coordinates of `origin`.
    void registerOrigin(std::string_view name, const Ref<DisplayObject>& origin);
    /// All that the overlay needs: the entries resolved and placed, and the arrow given its point.
    /// A "simpleClick" tutorial gets no touch bubbles.
    TutorialShapes placeShapes(const TutorialVO& tutorial) const;
    /// Moves and scales resolved shapes onto the stage by the tutorial's origin, scale and offset.
    void offsetBubble(const TutorialVO& tutorial, TutorialShapes& shapes) const;
    static TutorialBubble processBubble(const Value& entry);
    static TutorialArrow processArrow(const Value& entry);
    static TutorialBox processPanel(const Value& entry);
    static Rect getBubblesBoundingBox(std::span<const TutorialBubble> bubbles);
    static TutorialArrow determineArrowByDirection(const TutorialArrow& arrow, const Rect& box);

private:
    /// A tutorial on show, with what its trigger carried.
    struct Showing {
        std::string id;
        Value tutorialData;
    };

    TutorialVO* find(std::string_view id);
    void onCheckTutorials(const TutorialEvent& event);
    bool showTutorial(Showing showing, bool playSound = true);
    void onTutorialEnd(std::string_view id);
    /// While an overlay takes touches in a game, the local host's bots wait.
    void setHoldingPlayer(bool holding);
    void onResize();
    void updateSO() const;

    std::vector<TutorialVO> _tutorials;
    Value _completed = Value::object();
    TextMap<WeakRef<DisplayObject>> _origins;
    Ref<Panel> _overlay;
    Showing _current;
    bool _listening = false;
    bool _holdingPlayer = false;
    Scope _scope;
};

} // namespace lunaveil
