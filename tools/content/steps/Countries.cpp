#include "content/steps/Countries.h"

#include "platform/base/Json.h"

#include <algorithm>
#include <glib.h>

namespace lunaveil::content {

namespace {

/// Without accents and capitals, which puts Åland among the other names with an A.
std::string sortingKey(const Value& entry)
{
    const std::unique_ptr<gchar, decltype(&g_free)> plain(g_str_to_ascii(entry["country"].text().c_str(), "C"), g_free);
    std::string key = plain.get();
    std::ranges::transform(key, key.begin(), g_ascii_tolower);
    return key;
}

} // namespace

Value compileCountries()
{
    const Value standard = json::parse(files::read(COUNTRY_LIST));
    Value::List countries;
    for (const Value& entry : standard["3166-1"].items()) {
        std::string code = entry["alpha_2"].text();
        std::ranges::transform(code, code.begin(), g_ascii_tolower);
        countries.push_back(Value::object({{"code", code},
                                           {"country", entry["common_name"].toText(entry["name"].text())},
                                           {"skip", !exists(flagFile(code))}}));
    }
    std::ranges::sort(countries, {}, sortingKey);
    return Value::list(std::move(countries));
}

Path flagFile(std::string_view code)
{
    return Path("/usr/share/iso-flags-png-320x240") / (std::string(code) + ".png");
}

} // namespace lunaveil::content
