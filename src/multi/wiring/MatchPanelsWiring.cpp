/*
 * Ties nine panels for duels, tournaments, bonuses and cool-downs to the event names that open
 * them, and passes on a request to reset a cache that one of them keeps. The event map receives
 * the pairs; there is no state here.
 */
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/view/panels/BonusEndPanel.h"
#include "multi/view/panels/ChallengeFriendPanel.h"
#include "multi/view/panels/CoolDownPanel.h"
#include "multi/view/panels/DuelEndPanel.h"
#include "multi/view/panels/DuelStartPanel.h"
#include "multi/view/panels/DuelTypePanel.h"
#include "multi/view/panels/TourneyEndPanel.h"
#include "multi/view/panels/TourneyStartPanel.h"
#include "multi/view/panels/TourneyTypePanel.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

void MatchPanelsWiring::route(EventsMap& events)
{
    events.route<CoolDownPanel>(OpenPanelEvent::COOLDOWN_PANEL);
    events.route<DuelTypePanel>(OpenPanelEvent::DUEL_TYPE_PANEL);
    events.route<DuelStartPanel>(OpenPanelEvent::DUEL_START_PANEL);
    events.route<ChallengeFriendPanel>(OpenPanelEvent::CHALLENGE_FRIEND_PANEL);
    events.route<TourneyTypePanel>(OpenPanelEvent::TOURNEY_TYPE_PANEL);
    events.route<TourneyStartPanel>(OpenPanelEvent::TOURNEY_START_PANEL);
    events.route<DuelEndPanel>(OpenPanelEvent::DUEL_END_PANEL);
    events.route<TourneyEndPanel>(OpenPanelEvent::TOURNEY_END_PANEL);
    events.route<BonusEndPanel>(OpenPanelEvent::BONUS_END_PANEL);
}

// The cache belongs to the class and not to one panel, so this works with no panel at hand, and
// the caller does not have to include the panel's header.
void MatchPanelsWiring::resetSlideCache()
{
    TourneyStartPanel::resetSlideCache();
}

} // namespace lunaveil
