/*
 * Builds an SVG document from a level's cards and renders it to a canvas. Cards are added in
 * drawing order, so later ones cover earlier ones as on the board.
 */
#include "content/levels/LevelPicture.h"

#include <fmt/format.h>
#include <map>

namespace lunaveil::content {

namespace {

std::string_view colourOf(const PlacedCard& card)
{
    // Every obstacle in CURES needs an entry here, because at() throws for an unknown name.
    static const std::map<std::string_view, std::string_view> OBSTACLES{
        {"cobweb", "#A9A9B8"}, {"frozen", "#8FD8F5"}, {"sand", "#D98E4A"}, {"locked", "#A67BE0"}, {"waxed", "#E06A6A"}};
    if (card.gold)
        return "#F0BE55";
    if (!card.obstacle.empty())
        return OBSTACLES.at(card.obstacle);
    return card.dependency.empty() ? "#FFFDF5" : card.faceDown ? "#27705A" : "#B9B5A6";
}

std::string drawCard(const PlacedCard& card)
{
    // The group moves the origin to the card's centre, so the rectangle starts half a card up and
    // left and turns about its middle.
    return fmt::format(R"svg(<g transform="translate({} {}) rotate({})">
<rect x="{}" y="{}" width="{}" height="{}" rx="8" fill="{}" stroke="#0B0D24" stroke-width="3"/>
<text y="-40" font-size="21" fill="#0B0D24">{}</text></g>)svg",
                       card.x, card.y, card.rotation, -CARD_SIZE.width / 2, -CARD_SIZE.height / 2, CARD_SIZE.width,
                       CARD_SIZE.height, colourOf(card), card.key.empty() ? card.obstacle : card.key);
}

} // namespace

Canvas drawLevel(const LevelPlan& level, double scale)
{
    // The origin is the middle of the board, so the view starts at -472, -209. A scale of 0.5
    // gives 472 by 209 pixels.
    std::string document = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" font-family="Roboto Slab" text-anchor="middle">)svg",
        -BOARD_AREA.width / 2, -BOARD_AREA.height / 2, BOARD_AREA.width, BOARD_AREA.height);
    for (const PlacedCard& card : level.cards)
        document += drawCard(card);
    return Canvas::fromSvg(document + "</svg>", static_cast<int>(BOARD_AREA.width * scale),
                           static_cast<int>(BOARD_AREA.height * scale));
}

} // namespace lunaveil::content
