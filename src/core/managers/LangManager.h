#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// The texts of every locale, looked up by key in the current one and filled with arguments.
/// In a text, "%n" is a line break and "%0", "%1" and so on are the arguments.
class LangManager {
public:
    /// A list of {id, keys}.
    void loadLangObjects(const Value& locales);
    /// Replaces the bundle of `lang`, or of the current locale.
    void loadLangObject(const Value& bundle, std::string_view lang = {});
    /// `source` is a JSON object's text, or the path or address of one. Its locale becomes the current one.
    void loadLangJSON(std::string_view source, std::string_view lang = {}, Callback onComplete = {});

    const std::string& locale() const { return _locale; }
    /// Whoever sets it announces the change.
    void setLocale(std::string locale) { _locale = std::move(locale); }
    bool isLocaleSet() const { return !_locale.empty(); }

    const std::vector<std::string>& supportedLocales() const { return _supportedLocales; }
    void setSupportedLocales(const Value& locales);

    bool hasLang(std::string_view key) const { return !textOf(key).empty(); }

    /// A key without a text comes back unchanged, so finished texts may pass through here. One that
    /// looks like a key ("button_ok") is reported as a problem.
    std::string getLang(std::string_view key, const Value::List& arguments) const;
    template <std::convertible_to<Value>... Arguments>
    std::string getLang(std::string_view key, const Arguments&... arguments) const
    {
        return getLang(key, Value::List{Value(arguments)...});
    }

    std::string setKeywords(std::string_view text, const Value::List& arguments) const;
    template <std::convertible_to<Value>... Arguments>
    std::string setKeywords(std::string_view text, const Arguments&... arguments) const
    {
        return setKeywords(text, Value::List{Value(arguments)...});
    }

    void addPattern(std::string_view pattern, std::string_view text) { _patterns.set(pattern, text); }

    void destroy();

private:
    std::string_view textOf(std::string_view key) const;

    TextMap<TextMap<std::string>> _bundles;
    std::string _locale;
    Value _patterns;
    std::vector<std::string> _supportedLocales;
    Scope _loads;
};

} // namespace lunaveil
