#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Percent-encoding and form bodies, for both ends of a web request.
namespace lunaveil::url {

using Form = std::vector<std::pair<std::string, std::string>>;

/// Escapes all but letters, digits and "-._~".
std::string encode(std::string_view text);
/// Reads "+" as a blank, and leaves a broken escape as it stands.
std::string decode(std::string_view text);

std::string encodeForm(const Form& fields);
Form decodeForm(std::string_view body);

} // namespace lunaveil::url
