/*
 * Compiles the list of countries from the system's ISO 3166-1 data, with a translated name and a
 * sorting rank for each language that has a catalogue. `compileCountries` makes the entries and
 * puts them in English order, then `translate` adds to each entry's translations. Ranks let a
 * reader sort by language without knowing its alphabet.
 */
#include "content/steps/Countries.h"

#include "platform/base/Json.h"

#include <algorithm>
#include <glib.h>

namespace lunaveil::content {

namespace {

using GlibText = std::unique_ptr<gchar, decltype(&g_free)>;

/// Without accents and capitals, which puts Åland among the other names with an A. The Scandinavian alphabets
/// have those letters at their end, as Unicode has.
std::u32string sortingKey(const std::string& name, std::string_view language)
{
    const bool keepsAccents = language == "sv" || language == "nb";
    // NFD splits an accented letter into its base and a mark, which the loop drops. NFC keeps it
    // whole, so the letter survives and sorts by its code point after z.
    const GlibText letters(g_utf8_normalize(name.c_str(), -1, keepsAccents ? G_NORMALIZE_NFC : G_NORMALIZE_NFD),
                           g_free);
    std::u32string key;
    for (const gchar* next = letters.get(); *next; next = g_utf8_next_char(next)) {
        if (const gunichar letter = g_utf8_get_char(next); !g_unichar_ismark(letter))
            key += g_unichar_tolower(letter);
    }
    return key;
}

/// The package's names by their English ones. It has none for English, and a system may have left the others out.
/// The catalogue is read here because gettext itself would need each language's locale to be installed.
TextMap<std::string> translatedNames(const std::string& language)
{
    const Bytes catalogue =
        files::readIfPresent(Path("/usr/share/locale") / language / "LC_MESSAGES/iso_3166-1.mo").value_or("");
    // An offset past the end gives 0, so a missing catalogue, read as empty text, fails the test
    // of the magic number and yields no names. Numbers are read in the machine's own byte order.
    const auto numberAt = [&](size_t offset) {
        uint32_t number = 0;
        catalogue.copy(reinterpret_cast<char*>(&number), sizeof number, std::min(offset, catalogue.size()));
        return number;
    };
    // A table entry takes eight bytes, first the text's length and then its offset: for index 2
    // they lie 16 and 20 bytes into the table.
    const auto textAt = [&](size_t table, size_t index) {
        return catalogue.substr(numberAt(table + 8 * index + 4), numberAt(table + 8 * index));
    };

    constexpr uint32_t MAGIC = 0x950412de;
    // The header holds the number of texts at 8, the offset of the table of originals at 12 and
    // that of the translations at 16.
    const size_t count = numberAt(0) == MAGIC ? numberAt(8) : 0;
    TextMap<std::string> names;
    for (size_t index = 0; index < count; ++index)
        names[textAt(numberAt(12), index)] = textAt(numberAt(16), index);
    return names;
}

// Sorts its own copy of the list, so the caller's English order stays. A language without a
// catalogue gets no entry at all.
void translate(Value::List countries, const std::string& language)
{
    const TextMap<std::string> names = translatedNames(language);
    if (names.empty())
        return;
    // A country that the catalogue lacks keeps its English name and is ranked by it.
    const auto nameOf = [&](const Value& entry) {
        const auto found = names.find(entry["country"].text());
        return found == names.end() ? entry["country"].text() : found->second;
    };
    std::ranges::sort(countries, {}, [&](const Value& entry) { return sortingKey(nameOf(entry), language); });
    // Ranks start at 0. Setting through a temporary relies on copies of a Value sharing one
    // object, as otherwise the caller's entries would stay untranslated.
    for (int rank = 0; const Value& entry : countries)
        Value(entry["translations"]).set(language, Value::object({{"country", nameOf(entry)}, {"rank", rank++}}));
}

} // namespace

Value compileCountries(const std::vector<std::string>& languages)
{
    const Value standard = json::parse(files::read(COUNTRY_LIST));
    Value::List countries;
    for (const Value& entry : standard["3166-1"].items()) {
        std::string code = entry["alpha_2"].text();
        // Lowered before use because `flagFile` puts the code into a file name: "SE" looks for
        // "se.png". The GLib function ignores the locale.
        std::ranges::transform(code, code.begin(), g_ascii_tolower);
        // The common name is preferred to the formal one and is also the key for looking up
        // translations. A country without a flag stays in the list, marked with `skip`.
        countries.push_back(Value::object({{"code", code},
                                           {"country", entry["common_name"].toText(entry["name"].text())},
                                           {"skip", !exists(flagFile(code))},
                                           {"translations", Value::object()}}));
    }
    std::ranges::sort(countries, {}, [](const Value& entry) { return sortingKey(entry["country"].text(), "en"); });
    for (const std::string& language : languages)
        translate(countries, language);
    return Value::list(std::move(countries));
}

Path flagFile(std::string_view code)
{
    return Path("/usr/share/iso-flags-png-320x240") / (std::string(code) + ".png");
}

} // namespace lunaveil::content
