/*
 * Keeps a map from account id to secret in memory and mirrors it to a JSON file when it has one.
 * The constructor loads the entries that pass `isSecret`; later changes go through `keep` and
 * `forget`, which rewrite the whole file by way of `save`. File errors are reported on the console
 * by file name and do not reach the caller as exceptions.
 */
#include "platform/device/AccountSecrets.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

constexpr size_t SECRET_LENGTH = 64;

/// The file's name alone: a message must never quote what it holds.
void complain(std::string_view what, const files::Path& file)
{
    console::print(fmt::format("The account secrets in {} cannot be {}", file.filename().string(), what));
}

} // namespace

AccountSecrets::AccountSecrets(files::Path file) : _file(std::move(file))
{
    std::optional<Bytes> bytes;
    try {
        bytes = files::readIfPresent(*_file);
    } catch (const files::FileError&) {
        complain("read", *_file);
        return;
    }
    // No file yet is the normal state before the first secret is kept, so nothing is reported.
    if (!bytes)
        return;

    Value saved;
    try {
        saved = json::parse(*bytes);
    } catch (const DecodeError&) {
    }
    // After a failed parse `saved` is still its default, so this one check catches both broken
    // JSON and valid JSON of another kind, such as a list.
    if (!saved.isObject()) {
        // Kept aside rather than overwritten by the next secret, so that nothing it still proves is lost.
        std::error_code failure;
        // The error code keeps a failed rename from throwing out of the constructor. The suffix is
        // added to the full name, as in "a.json.damaged".
        std::filesystem::rename(*_file, files::Path(*_file) += ".damaged", failure);
        complain("read, and are set aside", *_file);
        return;
    }
    for (const auto& [userId, secret] : saved.members()) {
        // An unusable entry is named by its id and skipped, and the others still load.
        if (!userId.empty() && secret.isText() && isSecret(secret.text()))
            _secrets.emplace(userId, secret.text());
        else
            console::unusable("account secrets", userId);
    }
}

bool AccountSecrets::isSecret(std::string_view text)
{
    return text.size() == SECRET_LENGTH && text.find_first_not_of("0123456789abcdef") == text.npos;
}

std::optional<std::string> AccountSecrets::of(std::string_view userId) const
{
    const auto found = _secrets.find(userId);
    return found == _secrets.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> AccountSecrets::ids() const
{
    std::vector<std::string> ids;
    for (const auto& [userId, secret] : _secrets)
        ids.push_back(userId);
    return ids;
}

bool AccountSecrets::keep(const std::string& userId, const std::string& secret)
{
    // An account that isn't held gives an empty optional, which equals no secret, so a new one
    // goes on to be stored.
    if (of(userId) == secret)
        return true;
    _secrets.insert_or_assign(userId, secret);
    return save();
}

bool AccountSecrets::keepOffered(const std::string& userId, const Value& reply, std::string_view source)
{
    if (!reply.has("secret"))
        return false;
    if (const Value& secret = reply["secret"]; secret.isText() && isSecret(secret.text()))
        keep(userId, secret.text());
    else
        console::unusable(source, "secret");
    // Tells only that the reply had the field: the result is the same for an unusable secret and
    // for one that could not be written.
    return true;
}

void AccountSecrets::forget(std::string_view userId)
{
    const auto found = _secrets.find(userId);
    if (found == _secrets.end())
        return;
    _secrets.erase(found);
    save();
}

bool AccountSecrets::save() const
{
    // Without a file there is nothing to write, and that counts as success.
    if (!_file)
        return true;
    Value record = Value::object();
    for (const auto& [userId, secret] : _secrets)
        record.set(userId, secret);
    try {
        files::replaceAtomically(*_file, json::stringify(record), files::Access::ownerOnly);
        return true;
    } catch (const files::FileError&) {
        complain("saved", *_file);
        return false;
    }
}

} // namespace lunaveil
