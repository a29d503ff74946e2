/*
 * Reads the texts of each language from its own folder and returns them as a list of locales. The
 * first language is the model: every other one must have the same keys, and each text the same
 * numbered arguments. Texts are cleaned while they are read, so the comparison and the output see
 * the same form.
 */
#include "content/steps/Texts.h"

#include <fmt/format.h>
#include <map>
#include <set>

namespace lunaveil::content {

namespace {

// The file is kept beside the text so that later checks can name it in their errors.
struct Entry {
    std::string text;
    Path file;
};

using Language = std::map<std::string, Entry>;

std::string withLineMarks(std::string text)
{
    // Line ends at the close are dropped before the rest are marked, so a YAML block adds no mark
    // of its own: "a\nb\n" becomes "a%nb".
    while (text.ends_with('\n'))
        text.pop_back();
    for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at))
        text.replace(at, 1, "%n");
    return text;
}

// Collects the marks made of % and digits: "%1 of %2, %1" gives %1 and %2. As a set it ignores
// order and repetition, which a translation may change. A lone % and the line mark %n are no
// arguments.
std::set<std::string> argumentsOf(const std::string& text)
{
    std::set<std::string> arguments;
    for (size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
        // For a mark at the very end the search finds npos, and the length becomes so large that
        // substr takes the rest of the text.
        const std::string mark = text.substr(at, text.find_first_not_of("0123456789", at + 1) - at);
        if (mark.size() > 1)
            arguments.insert(mark);
    }
    return arguments;
}

Language readLanguage(const Path& folder)
{
    Language language;
    for (const Path& file : filesIn(folder, ".yaml")) {
        const Value texts = readYaml(file, Scalars::text);
        if (!texts.isNull() && !texts.isObject())
            throw ContentError(file, "lines of the form 'key: text' are needed");
        for (const auto& [key, text] : texts.members()) {
            if (text.text().empty())
                throw ContentError(file, fmt::format("'{}' has no text", key));
            // try_emplace leaves an existing entry alone, so on a duplicate it still holds the
            // file that had the key first.
            if (const auto [entry, isNew] = language.try_emplace(key, Entry{withLineMarks(text.text()), file}); !isNew)
                throw ContentError(file, fmt::format("'{}' is in {} too", key, entry->second.file.filename().string()));
        }
    }
    return language;
}

// Checks both directions, first for keys that are missing or differ in arguments, then for keys
// the model lacks. A missing key is blamed on the file named like the model's, as that is where it
// belongs.
void checkAgainst(const Language& model, const Language& language, const Path& folder)
{
    for (const auto& [key, original] : model) {
        const auto entry = language.find(key);
        if (entry == language.end())
            throw ContentError(folder / original.file.filename(), fmt::format("'{}' is missing", key));
        if (argumentsOf(entry->second.text) != argumentsOf(original.text)) {
            throw ContentError(entry->second.file,
                               fmt::format("'{}' must have the arguments of \"{}\"", key, original.text));
        }
    }
    for (const auto& [key, entry] : language) {
        if (!model.contains(key))
            throw ContentError(entry.file, fmt::format("'{}' has no original", key));
    }
}

} // namespace

Value compileTexts(const Path& folder, const std::vector<std::string>& languages)
{
    // The list must hold at least one language, since front() of an empty vector is undefined. The
    // loop reads the first one again and compares it with itself, so it gets its locale like the
    // others.
    const Language model = readLanguage(folder / languages.front());
    Value locales = Value::list();
    for (const std::string& id : languages) {
        const Language language = readLanguage(folder / id);
        checkAgainst(model, language, folder / id);
        Value keys = Value::object();
        for (const auto& [key, entry] : language)
            keys.set(key, entry.text);
        locales.push(Value::object({{"id", id}, {"keys", keys}}));
    }
    return locales;
}

} // namespace lunaveil::content
