/*
 * Holds the display parts that its subclasses fill through showPlayer and hide through
 * setPlayerVisible. A layout root passed by the subclass places the parts, so one class serves
 * several layouts. Names are evened out afterwards by matchNames, across a group of views.
 */
#include "multi/view/components/RankedPlayer.h"

#include "multi/model/UserModel.h"
#include "multi/view/components/PlayerPhoto.h"
#include "platform/display/TextField.h"

namespace lunaveil {

RankedPlayer::RankedPlayer(const std::string& layoutRoot, std::string_view plate)
{
    addChild(make<Image>(texture(plate)));
    _photo = addChild(make<PlayerPhoto>(layoutRoot + ".photo"));
    _flag = add(layoutRoot + ".flag", make<Image>(UserModel::getFlagTexture(UserModel::DEFAULT_COUNTRY)));
    _flag->setVisible(false);
    _txtName = addText(layoutRoot + ".txtName");
    _txtName->setMayOverflow(true);
    _nameSize = _txtName->fontSize();
    _txtWinsCoins = addText(layoutRoot + ".txtWinsCoins");
}

void RankedPlayer::showPlayer(std::string_view name, std::string_view photo, std::string_view country,
                              std::string_view figure)
{
    // An earlier matchNames may have shrunk the name, so the layout's size is put back before the
    // new text. Matching therefore has to follow the last showPlayer of the group.
    _txtName->setFontSize(_nameSize);
    _txtName->setText(name);
    _txtWinsCoins->setText(figure);
    _photo->load(photo);
    _flag->setVisible(!country.empty());
    if (!country.empty())
        _flag->setTexture(UserModel::getFlagTexture(country));
}

void RankedPlayer::matchNames(const std::vector<Ref<RankedPlayer>>& players)
{
    // Infinity means that no shown name has been found yet. Fitted sizes of 24, 18 and 20 give 18
    // for all.
    float size = INFINITY;
    for (const Ref<RankedPlayer>& player : players)
        if (player->visible() && player->_txtName->visible() && !player->_txtName->text().empty())
            size = std::min(size, player->_txtName->fittedFontSize());
    if (size == INFINITY)
        return;
    for (const Ref<RankedPlayer>& player : players)
        player->_txtName->setFontSize(size);
}

void RankedPlayer::setPlayerVisible(bool visible)
{
    _photo->setVisible(visible);
    _txtName->setVisible(visible);
    _txtWinsCoins->setVisible(visible);
    // Showing leaves the flag alone, because showPlayer decides on it by the country.
    if (!visible)
        _flag->setVisible(false);
}

} // namespace lunaveil
