/*
 * Names the steps of a first run and keeps track of those already reported. Both the endpoint and
 * the set of sent steps are static, so they belong to the process and not to a Context: setting
 * the endpoint turns reporting on, and `reset` clears both. A caller passes one of the names to
 * `funnel` and can ask `hasSentFunnel` later whether that step has been through.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace lunaveil {

/// Reports the steps that a new player takes, each at most once in a run.
class FunnelController {
public:
    // `funnel` puts these values into the request's path as they are, so a new one should do
    // without slashes and spaces. Changing a value changes what the server receives. Nothing
    // checks a step against this list or enforces an order; that is up to the callers.
    static constexpr std::string_view FUNNEL_INIT_GAME_START = "initGameStart";
    static constexpr std::string_view FUNNEL_LOADING_START = "loadingStart";
    static constexpr std::string_view FUNNEL_LOADING_HALF = "loadingHalf";
    static constexpr std::string_view FUNNEL_LOADING_COMPLETE = "loadingComplete";
    static constexpr std::string_view FUNNEL_LOADED_FB_USER_DATA = "loadedFBUserData";
    static constexpr std::string_view FUNNEL_CONTINUED_AS_GUEST = "continuedAsGuest";
    static constexpr std::string_view FUNNEL_SELECTED_LOCALE = "selectedLocale";
    static constexpr std::string_view FUNNEL_LOGGED_WITH_FB = "loggedWithFB";
    static constexpr std::string_view FUNNEL_MERGED_GUEST_TO_FB = "mergedGuestToFB";
    static constexpr std::string_view FUNNEL_CHANGED_TO_GAME_SCREEN = "changedToGameScreen";
    static constexpr std::string_view FUNNEL_START_TUTORIAL_LEVEL = "startTutorialLevel";
    static constexpr std::string_view FUNNEL_TUTORIAL_FIRST_MATCH = "tutorialFirstMatch";
    static constexpr std::string_view FUNNEL_TUTORIAL_POINTS = "tutorialPoints";
    static constexpr std::string_view FUNNEL_TUTORIAL_SECOND_MATCH = "tutorialSecondMatch";
    static constexpr std::string_view FUNNEL_TUTORIAL_DECK = "tutorialDeck";
    static constexpr std::string_view FUNNEL_TUTORIAL_THIRD_MATCH = "tutorialThirdMatch";
    static constexpr std::string_view FUNNEL_TUTORIAL_GOLD_CARD = "tutorialGoldCard";
    static constexpr std::string_view FUNNEL_TUTORIAL_GOLD_CARDS_TOP = "tutorialGoldCardsTop";
    static constexpr std::string_view FUNNEL_COMPLETE_TUTORIAL_LEVEL = "completeTutorialLevel";
    static constexpr std::string_view FUNNEL_END_LEVEL_PANEL_DISPLAY = "endLevelPanelDisplay";
    static constexpr std::string_view FUNNEL_CLOSE_END_LEVEL_PANEL = "closeEndLevelPanel";
    // The value, not the spelling of the constant, is what gets sent and remembered.
    static constexpr std::string_view FUNNEL_DISTPLAY_MAP = "displayMap";
    static constexpr std::string_view FUNNEL_CHANGED_TO_LOBBY_SCREEN = "changedToLobbyScreen";
    static constexpr std::string_view FUNNEL_TUTORIAL_GREEN_CASTLE_CLICK = "tutorialGreenCastleClick";
    static constexpr std::string_view FUNNEL_TUTORIAL_TOURNEY_CLICK = "tutorialTourneyClick";
    static constexpr std::string_view FUNNEL_TUTORIAL_TOURNEY_TYPE = "tutorialTourneyType";
    // Steps with a round and those with only a tourney number are separate entries: sending
    // "startTourneyRound2" doesn't mark "startTourney2" as sent.
    static constexpr std::string_view FUNNEL_START_TOURNEY_ROUND1 = "startTourneyRound1";
    static constexpr std::string_view FUNNEL_START_TOURNEY2 = "startTourney2";
    static constexpr std::string_view FUNNEL_END_TOURNEY_ROUND1 = "endTourneyRound1";
    static constexpr std::string_view FUNNEL_START_TOURNEY_ROUND2 = "startTourneyRound2";
    static constexpr std::string_view FUNNEL_END_TOURNEY_ROUND2 = "endTourneyRound2";
    static constexpr std::string_view FUNNEL_START_TOURNEY_ROUND3 = "startTourneyRound3";
    static constexpr std::string_view FUNNEL_END_TOURNEY_ROUND3 = "endTourneyRound3";
    static constexpr std::string_view FUNNEL_FIRST_TOURNEY_WON = "firstTourneyWon";
    static constexpr std::string_view FUNNEL_END_TOURNEY2 = "endTourney2";
    static constexpr std::string_view FUNNEL_START_DUEL2 = "startDuel2";
    static constexpr std::string_view FUNNEL_END_DUEL2 = "endDuel2";
    static constexpr std::string_view FUNNEL_START_PRACTICE1 = "startPractice1";
    static constexpr std::string_view FUNNEL_END_PRACTICE1 = "endPractice1";

    /// Empty outside a first run, and nothing is sent then.
    static inline std::string FUNNEL_ENDPOINT;

    /// Whether the step went out now.
    static bool funnel(std::string_view event);
    // Tells that the request was handed over, not that it arrived. Without an endpoint it stays
    // false, however often the step was tried.
    static bool hasSentFunnel(std::string_view event) { return _sent.contains(event); }

    /// Forgets the run, so that another can follow in the same process.
    static void reset();

private:
    // The transparent comparison lets `contains` take a `string_view` without building a string
    // first.
    static inline std::set<std::string, std::less<>> _sent;
};

} // namespace lunaveil
