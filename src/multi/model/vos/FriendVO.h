/*
 * Holds one entry of the friends bar and ties it to its plain form. A single list of fields serves
 * both directions: reading fills the members it names, and writing puts the same ones out.
 * Comparison works on the members themselves, apart from that list.
 */
#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// A friend of the player, or the player's own entry in the friends bar.
struct FriendVO {
    std::string userId;
    std::string username;
    std::string photoPath;
    int32_t xpLevel = 0;
    int32_t coins = 0;
    int32_t cash = 0;
    int32_t winnings = 0;
    int32_t abandons = 0;
    int32_t totalGames = 0;
    int32_t rating = 0;
    bool invitationSent = false;
    /// "friendAvailable", "friendBusy" or "friendOffline".
    std::string status;
    /// The place in the friends bar's ranking, from 1.
    int32_t rank = 0;

    FriendVO() = default;
    explicit FriendVO(const Value& plain) { fromObject(plain); }

    void fromObject(const Value& plain);
    Value toObject() const;

    // Compares every member, so two entries for the same user differ as soon as only the status or
    // the rank has changed.
    bool operator==(const FriendVO&) const = default;

    // The texts are the keys of the plain form, so renaming one changes the format. A new member
    // must be added here too, or it is compared but neither read nor written.
    static constexpr auto fields()
    {
        return std::tuple{field("userId", &FriendVO::userId),
                          field("username", &FriendVO::username),
                          field("photoPath", &FriendVO::photoPath),
                          field("xpLevel", &FriendVO::xpLevel),
                          field("coins", &FriendVO::coins),
                          field("cash", &FriendVO::cash),
                          field("winnings", &FriendVO::winnings),
                          field("abandons", &FriendVO::abandons),
                          field("totalGames", &FriendVO::totalGames),
                          field("rating", &FriendVO::rating),
                          field("invitationSent", &FriendVO::invitationSent),
                          field("status", &FriendVO::status),
                          field("rank", &FriendVO::rank)};
    }
};

} // namespace lunaveil
