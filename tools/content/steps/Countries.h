#pragma once

#include "content/Sources.h"

namespace lunaveil::content {

inline const Path COUNTRY_LIST = "/usr/share/iso-codes/json/iso_3166-1.json";

/// The game data's `COUNTRIES`: {code, country, skip} in the order of the names, `skip` for those without a flag.
/// Under `translations` each has a {country, rank} for each of `languages`, where the rank orders that language's
/// names.
Value compileCountries(const std::vector<std::string>& languages = {});
/// The flag's picture in its Debian package, which may lack it.
Path flagFile(std::string_view code);

} // namespace lunaveil::content
