#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

namespace lunaveil::content {

using files::Path;

/// Bad content, with the place at which its author should look.
class ContentError : public std::runtime_error {
public:
    ContentError(const Path& file, std::string_view reason, int line = 0);
};

/// Bad content as seen by code that does not know where it came from; a caller turns it into a ContentError.
class Mistake : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The files in a folder and below it, in name order; all of them for an empty extension, none for a missing folder.
std::vector<Path> filesIn(const Path& folder, std::string_view extension = {});

enum class Scalars { typed, text };
/// Refuses repeated keys, and takes what a map lacks from the map under its key `<<`.
/// Only `true` and `false` are booleans, so that "no" can be a country.
Value readYaml(const Path& file, Scalars scalars = Scalars::typed);

/// Splits at any of the separators and drops empty pieces.
std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\r\n");
std::optional<double> parseNumber(std::string_view text);
/// `*` in the pattern stands for any run of characters.
bool matches(const std::string& pattern, const std::string& name);

} // namespace lunaveil::content
