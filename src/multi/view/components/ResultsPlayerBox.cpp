/*
 * Lays out one finished result in the constructor and keeps no state of its own. The winner flag
 * picks the plate, the mark and the place of the score, and adds a medal.
 */
#include "multi/view/components/ResultsPlayerBox.h"

#include "multi/events/PanelInputs.h"
#include "multi/view/components/PlayerPhoto.h"
#include "platform/display/TextField.h"

namespace lunaveil {

ResultsPlayerBox::ResultsPlayerBox(const PlayerResult& result)
{
    addImage("ResultsPlayerBox.support", result.winner ? "panels/playerBoxWinner" : "panels/playerBox");
    addChild(make<PlayerPhoto>("ResultsPlayerBox.photo"))->load(result.photoPath);
    addText("ResultsPlayerBox.txtName", result.username)->setMayOverflow(true);
    // The score has a separate layout key for each outcome, so the two can differ in place and
    // style.
    if (result.winner) {
        addText("ResultsPlayerBox.txtScoreWon", std::to_string(result.score));
        addImage("ResultsPlayerBox.wonMark", "panels/wonMark");
        addImage("ResultsPlayerBox.medal", "panels/medal");
    } else {
        addText("ResultsPlayerBox.txtScoreLost", std::to_string(result.score));
        addImage("ResultsPlayerBox.lostMark", "panels/lostMark");
    }
}

} // namespace lunaveil
