#include "multi/controller/InitReplyCheck.h"

#include "multi/model/vos/UserVO.h"
#include "platform/base/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace lunaveil {
namespace {

// Callers rely on the change to `record` reaching their own object although it is passed by value:
// checkedInitReply returns the very Value that it hands in here.
void replaceUnless(bool isSound, Value record, std::string_view key, const Value& stored = {})
{
    if (isSound)
        return;
    console::unusable("init reply", key);
    if (stored.has(key))
        record.set(key, stored[key].clone());
    else
        record.erase(key);
}

// Text counts if it converts to a finite number, so "250" passes and "" does not.
bool readsAsNumber(const Value& value)
{
    return value.isNumber() || (!value.text().empty() && std::isfinite(value.toReal()));
}

// An empty list passes, hence the separate size test for rooms. One record with a blank key fails
// the whole list.
bool listsRecordsWith(const Value& list, std::initializer_list<std::string_view> textKeys)
{
    const auto isComplete = [&](const Value& record) {
        return std::ranges::none_of(textKeys, [&](std::string_view key) { return record[key].text().empty(); });
    };
    return list.isList() && std::ranges::all_of(list.items(), isComplete);
}

// A default UserVO serves as the pattern: the kind of each of its values decides what the account
// must hold there, so a new UserVO field is checked without a change here.
void checkAccount(const Value& account, const Value& stored)
{
    const Value blank = UserVO().toObject();
    for (const auto& [key, sample] : blank.members()) {
        const Value& value = account[key];
        if (sample.isNumber())
            replaceUnless(readsAsNumber(value), account, key, stored);
        else if (sample.isText())
            replaceUnless(value.isText() || key == "userId", account, key, stored);
        else
            replaceUnless(value.isObject() || value.isNull(), account, key, stored);
    }
}

void checkLobby(const Value& lobby, const Value& stored)
{
    const Value& rooms = lobby["rooms"];
    replaceUnless(rooms.size() > 0 && listsRecordsWith(rooms, {"id", "environment", "type"}), lobby, "rooms", stored);
    replaceUnless(listsRecordsWith(lobby["bots"], {"userId"}), lobby, "bots", stored);
}

} // namespace

Value checkedInitReply(const Value& reply, const Value& storedPlayers)
{
    const Value& userId = reply["userData"]["userId"];
    if (userId.text().empty() && !userId.isInt()) {
        console::unusable("init reply", "userData");
        return {};
    }

    const Value& stored = storedPlayers[userId.toText()];
    const Value checked = reply.clone();
    for (const char* key : {"lobby", "profile", "tutorials"})
        replaceUnless(checked[key].isObject(), checked, key, stored);
    for (const char* key : {"revisions", "config", "fbData", "dailyBonus"})
        replaceUnless(checked[key].isObject(), checked, key);
    for (const char* key : {"notification", "autoPop", "ads"})
        replaceUnless(checked[key].isObject() || checked[key].isNull(), checked, key);
    for (const char* key : {"helpers", "servers"})
        replaceUnless(checked[key].isList(), checked, key);
    for (const char* key : {"debug", "firstRun"})
        replaceUnless(checked[key].isBool() || checked[key].isInt(), checked, key);
    replaceUnless(checked["assetsPath"].isText(), checked, "assetsPath");

    checkAccount(checked["userData"], stored["userData"]);
    // A lobby that was neither sent nor stored has been erased above, which leaves no fields to
    // check.
    if (checked["lobby"])
        checkLobby(checked["lobby"], stored["lobby"]);
    return checked;
}

} // namespace lunaveil
