/*
 * Fills a leaderboard row from one line and sets every part anew each time, so nothing of the
 * previous line remains.
 */
#include "multi/view/components/LeaderBoardItem.h"

#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

namespace {

constexpr std::string_view MEDALS[] = {"panels/medalGold", "panels/medalSilver", "panels/medalBronze"};

} // namespace

LeaderBoardItem::LeaderBoardItem() : RankedPlayer("LeaderBoardItem", "panels/leaderBoardItem")
{
    // Gold just gives the image a first texture; setData at the end hides it.
    _medal = addImage("LeaderBoardItem.medal", MEDALS[0]);
    _txtRank = addText("LeaderBoardItem.txtRank");
    setData(nullptr);
}

void LeaderBoardItem::setData(const LeaderBoardLine* line)
{
    if (line)
        showPlayer(line->name, line->photo, line->country, std::to_string(line->value));
    else
        showPlayer({}, {}, {}, {});
    _txtRank->setText(line ? std::to_string(line->rank) : "");
    // Ranks 1 to 3 use entries 0 to 2, while 0 or 4 shows no medal. Visibility also implies a
    // line, so the access below is not reached with null.
    _medal->setVisible(line && line->rank >= 1 && line->rank <= std::ssize(MEDALS));
    if (_medal->visible())
        _medal->setTexture(texture(MEDALS[line->rank - 1]));
}

} // namespace lunaveil
