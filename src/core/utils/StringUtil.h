#pragma once

#include "platform/base/Time.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// Trims, replaces and formats UTF-8 text.
class StringUtil {
public:
    static constexpr std::string_view MM_SS_FORMAT = "mmss";

    static bool stringsAreEqual(std::string_view s1, std::string_view s2, bool caseSensitive);
    /// Letters and digits from the secure generator, so fit for ids and keys.
    static std::string getRandomString(size_t length);

    /// These drop blanks and control characters.
    static std::string trim(std::string_view text);
    static std::string ltrim(std::string_view text);
    static std::string rtrim(std::string_view text);

    /// Every occurrence. An empty `search` stands between every two characters.
    static std::string replace(std::string_view input, std::string_view search, std::string_view replacement);
    static std::string remove(std::string_view input, std::string_view search) { return replace(input, search, {}); }
    static std::string escapeHTMLText(std::string_view text);
    static std::string stripHtml(std::string_view text);
    static std::string toUpperCase(std::string_view text);
    /// For codes and names of the system: only A to Z change.
    static std::string toLowerCase(std::string_view text);
    static std::string capitalize(std::string_view text);

    /// [h:]mm:ss, with any fraction cut; empty for another pattern.
    static std::string formatTime(double seconds, std::string_view pattern = MM_SS_FORMAT);
    static std::string formatTime(Seconds time, std::string_view pattern = MM_SS_FORMAT);
    /// Counts every character of the value's text, a sign or a point included.
    static std::string addDigitSeparators(const Value& value, std::string_view separator = ",");
    /// 1999 gives "1.9k"; 1000 and 1000000 are the last numbers of the smaller form.
    static std::string compressNumber(int64_t number);
    static std::string addLeadingZero(double n);

    /// A plain address to write to, such as name@host: nothing in it could add a query or a header to a mail link.
    static bool isMailAddress(std::string_view text);
    /// An https address without blanks or control characters.
    static bool isSecureWebAddress(std::string_view text);

    /// "v1.2.3" gives 1002003. NaN when a part has no digits.
    static double getVersionNumber(std::string_view version);
    /// What stands before the last point; a text without one loses its last character.
    static std::string getMajorVersion(std::string_view version);
};

} // namespace lunaveil
