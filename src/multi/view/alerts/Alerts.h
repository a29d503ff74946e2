#pragma once

#include "multi/model/vos/Price.h"

/// The alerts that many views open, and the tests that lead to them.
namespace lunaveil::alerts {

void offline();
/// The simple error that says that the game server is out of reach.
void serverOffline();
void noCurrency(std::string_view currency);

/// Whether the player can pay the bet. If not, one alert says what is lacking, cash first.
bool requireBet(Price bet);
/// Starts the sign-in, or says that the game server is out of reach.
void signInIfConnected();

} // namespace lunaveil::alerts
