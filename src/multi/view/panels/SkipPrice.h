#pragma once

#include "core/ui/View.h"

/// The price of skipping a cooldown, as buttons carry it.
namespace lunaveil::skipPrice {

/// The symbol and the amount are the entries "cashSymbol" or "coinSymbol", and "txtCost", of `layoutRoot`. They are
/// laid out in the panel's coordinates, for a button that stands at `origin`.
void addTo(Button& button, Point origin, const std::string& layoutRoot, std::string_view roomType);

/// A button into a duel, at the entry `name` + "Button". While the duel's cooldown runs it carries the price, beside
/// a label in the style `name` + "CostButton.label".
Ref<Button> addDuelButton(View& panel, const std::string& layoutRoot, std::string_view name,
                          std::string_view textureName, std::string_view label, Callback action);

/// Pays for the duel's cooldown if it runs. False, after the alert that says why, when the player can't.
bool payForDuel();

} // namespace lunaveil::skipPrice
