/*
 * Finds content files and turns their text into values. YAML is parsed by yaml-cpp, then copied
 * node by node into the program's own Value, with unquoted scalars given a type on the way unless
 * the caller wants text. Failures leave as a ContentError that names the file and, where known,
 * the line counted from 1. The smaller helpers split, match and parse text for the rest of the
 * compiler.
 */
#include "content/Sources.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <fnmatch.h>
#include <yaml-cpp/yaml.h>

namespace lunaveil::content {

namespace {

// Tries a boolean, a whole number, a real number and then plain text, and each must use up the
// whole text. So "0x1F" is 31, "1.5" is real and "12px" stays text. A decimal number too large for
// 64 bits becomes real.
Value typedScalar(const std::string& text)
{
    if (text == "true" || text == "false")
        return text == "true";
    const bool hex = text.starts_with("0x");
    const char* end = text.data() + text.size();
    int64_t whole = 0;
    const auto parsed = std::from_chars(text.data() + (hex ? 2 : 0), end, whole, hex ? 16 : 10);
    if (parsed.ec == std::errc{} && parsed.ptr == end)
        return whole;
    if (const auto real = parseNumber(text))
        return *real;
    return text;
}

Value toValue(const YAML::Node& node, const Path& file, Scalars scalars)
{
    if (node.IsScalar()) {
        // The library tags quoted scalars with "!", so a quoted "12" stays text.
        const bool quoted = node.Tag() == "!";
        return quoted || scalars == Scalars::text ? Value(node.Scalar()) : typedScalar(node.Scalar());
    }
    if (node.IsSequence()) {
        Value list = Value::list();
        for (const auto& item : node)
            list.push(toValue(item, file, scalars));
        return list;
    }
    if (!node.IsMap())
        return {};
    Value object = Value::object();
    for (const auto& member : node) {
        const std::string key = member.first.Scalar();
        // The library lets repeated keys through, so they have to be caught here.
        if (object.members().find(key))
            throw ContentError(file, fmt::format("the key '{}' is repeated", key), member.first.Mark().line + 1);
        object.set(key, toValue(member.second, file, scalars));
    }
    // The inherited map was already resolved by the recursion above. With x 1 and y 2 inherited
    // and y 5 given, the result has x 1 and y 5.
    const Value inherited = object["<<"];
    object.erase("<<");
    for (const auto& [key, value] : inherited.members()) {
        if (!object.has(key))
            object.set(key, value);
    }
    return object;
}

} // namespace

ContentError::ContentError(const Path& file, std::string_view reason, int line)
    : runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, reason)
                             : fmt::format("{}: {}", file.string(), reason))
{
}

std::vector<Path> filesIn(const Path& folder, std::string_view extension)
{
    std::vector<Path> found;
    if (!is_directory(folder))
        return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const Path& path = entry.path();
        const bool hidden = path.filename().string().starts_with('.');
        if (entry.is_regular_file() && !hidden && (extension.empty() || path.extension() == extension))
            found.push_back(path);
    }
    // The order in which a folder is walked is unspecified; sorting makes builds repeatable.
    std::ranges::sort(found);
    return found;
}

Value readYaml(const Path& file, Scalars scalars)
{
    try {
        return toValue(YAML::Load(files::read(file)), file, scalars);
    } catch (const YAML::Exception& error) {
        // An error without a place has line -1, which becomes 0 and is left out of the message.
        throw ContentError(file, error.msg, error.mark.line + 1);
    }
}

std::vector<std::string> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        // After the last piece `end` is npos, which makes this search return npos too and ends the
        // loop.
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::optional<double> parseNumber(std::string_view text)
{
    // The library would also take the words "inf" and "nan".
    if (text.find_first_of("0123456789") == text.npos)
        return {};
    double number = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size())
        return {};
    return number;
}

bool matches(const std::string& pattern, const std::string& name)
{
    // Without flags, `*` also runs across slashes, and `?` and square brackets are special too.
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

} // namespace lunaveil::content
