/*
 * Fills the match box of either side, choosing its pictures and layout entries by a root name.
 * ofSeat gathers the record, the gold task and the side from the running game. After that
 * setPlayer, updateScore and updateGoldCards each refresh their own part.
 */
#include "multi/view/components/GamePlayerBox.h"

#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/GameModel.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/PlayerPhoto.h"
#include "platform/display/TextField.h"

namespace lunaveil {

Ref<GamePlayerBox> GamePlayerBox::ofSeat(int seat)
{
    const GameModel& model = Context::gameModel();
    auto box = make<GamePlayerBox>(model.getUserData(seat), model.tasks().goldCardsTask, seat != model.myPos());
    // The width is measured after the constructor has filled the box; a longer name set later does
    // not move the pivot.
    box->setPivot(box->width() / 2, 0);
    return box;
}

GamePlayerBox::GamePlayerBox(const UserVO* initData, int goldTask, bool isOpponent) : _goldTask(goldTask)
{
    const std::string root = isOpponent ? "OpponentPlayerBox" : "MyPlayerBox";
    setTouchable(false);
    addImage(root + ".support", isOpponent ? "playerBoxOpponent" : "playerBox");
    _photo = addChild(make<PlayerPhoto>(root + ".photo"));
    if (!SetupMap::FIRST_RUN) {
        _flag = addImage(root + ".flag", "flags/us");
        // Hidden until a record with a country arrives; the picture above merely gives the image
        // something to be created with.
        _flag->setVisible(false);
    }
    _txtName = addText(root + ".txtName");
    _txtName->setMayOverflow(true);
    _txtScore = addText(root + ".txtScore", "0");
    _txtGoldCards = addText(root + ".txtGoldCards");
    // _goldTask is already set by the initializer list, so with a task of 5 the field starts as
    // 0/5.
    updateGoldCards(0);
    setPlayer(initData);
}

void GamePlayerBox::setPlayer(const UserVO* data)
{
    if (!data || data->username.empty())
        return;
    _photo->load(data->photoPath);
    _txtName->setText(data->username);
    // Two conditions: the image may not exist at all, and a record may carry no country to look
    // up.
    if (_flag && !data->country.empty()) {
        _flag->setTexture(UserModel::getFlagTexture(data->country));
        _flag->setVisible(true);
    }
}

void GamePlayerBox::updateScore(int score)
{
    _txtScore->setText(std::to_string(score));
}

void GamePlayerBox::updateGoldCards(int goldCards)
{
    _txtGoldCards->setText(fmt::format("{}/{}", goldCards, _goldTask));
}

} // namespace lunaveil
