/*
 * Keeps one table of texts per locale and turns a key into a finished string. Tables arrive as
 * parsed values or as JSON, inline or fetched, and both ways end in loadLangObject. A lookup reads
 * the current locale's table only, then fills in patterns, line breaks and numbered arguments, in
 * that order.
 */
#include "core/managers/LangManager.h"

#include "core/managers/assets/Resources.h"
#include "core/utils/StringUtil.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

bool looksLikeKey(std::string_view text)
{
    // Takes an unsigned char because std::isalnum is undefined for the negative values that
    // non-ASCII bytes can have as plain char.
    const auto fitsKey = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text.find('_') != text.npos && std::ranges::all_of(text, fitsKey);
}

} // namespace

void LangManager::loadLangObjects(const Value& locales)
{
    for (const Value& entry : locales.items())
        loadLangObject(entry["keys"], entry["id"].text());
}

void LangManager::loadLangObject(const Value& bundle, std::string_view lang)
{
    const std::string id(lang.empty() ? _locale : lang);
    if (id.empty() || !bundle.isObject())
        return;
    TextMap<std::string> texts(bundle.size());
    for (const auto& [key, text] : bundle.members())
        texts.emplace(key, text.toText());
    // The whole table is replaced, not merged: a key that only the former one had is gone.
    _bundles[id] = std::move(texts);
}

void LangManager::loadLangJSON(std::string_view source, std::string_view lang, Callback onComplete)
{
    const auto onError = [](const std::string& error) { console::print("The texts cannot be loaded: " + error); };
    // Owns a copy of the locale, since the caller's view may be gone when a fetch ends.
    const auto onText = [this, id = std::string(lang), onComplete, onError](const Bytes& text) {
        try {
            loadLangObject(json::parse(text), id);
        } catch (const DecodeError& error) {
            return onError(error.what());
        }
        // Reached only after a successful parse, so malformed JSON leaves the former locale
        // current and onComplete uncalled.
        if (!id.empty())
            _locale = id;
        if (onComplete)
            onComplete();
    };
    if (StringUtil::ltrim(source).starts_with('{'))
        onText(Bytes(source));
    else
        resources::fetch(_loads, source, onText, onError);
}

void LangManager::setSupportedLocales(const Value& locales)
{
    _supportedLocales.clear();
    for (const Value& id : locales.items())
        if (id.isText())
            _supportedLocales.push_back(id.text());
}

std::string LangManager::getLang(std::string_view key, const Value::List& arguments) const
{
    const std::string_view text = textOf(key);
    // Silent until a locale is set and a table is loaded, so early lookups report nothing.
    if (text.empty() && isLocaleSet() && !_bundles.empty() && looksLikeKey(key))
        problems::report(fmt::format("missing text: {} ({})", key, _locale));
    std::string filled = setKeywords(text, arguments);
    return filled.empty() ? std::string(key) : filled;
}

std::string LangManager::setKeywords(std::string_view text, const Value::List& arguments) const
{
    std::string filled(text);
    // Patterns go first, so their replacements may themselves contain "%n" or "%0".
    for (const auto& [pattern, replacement] : _patterns.members())
        filled = StringUtil::replace(filled, pattern, replacement.text());
    filled = StringUtil::replace(filled, "%n", "\n");
    // From the highest index down, so that "%10" is not taken for "%1" and a zero.
    for (size_t index = arguments.size(); index-- > 0;)
        filled = StringUtil::replace(filled, fmt::format("%{}", index), arguments[index].toText());
    return filled;
}

void LangManager::destroy()
{
    _loads.clear();
    _bundles.clear();
    _locale.clear();
    _patterns = {};
    _supportedLocales.clear();
}

// An unknown locale, an unknown key and an empty text all give an empty view. Any other view
// points into the stored table and must not outlive it.
std::string_view LangManager::textOf(std::string_view key) const
{
    const auto bundle = _bundles.find(_locale);
    if (bundle == _bundles.end())
        return {};
    const auto text = bundle->second.find(key);
    return text == bundle->second.end() ? std::string_view() : text->second;
}

} // namespace lunaveil
