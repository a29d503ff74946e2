#pragma once

#include "platform/base/Value.h"

namespace lunaveil {

/// Console lines, and the remote log of failures.
class LogUtil {
public:
    static inline bool CONSOLE_LOGGING = true;
    /// Has no effect: there is never a browser page around this game.
    static inline bool BROWSER_CONSOLE_LOGGING = false;
    /// Records are dropped while this is empty.
    static inline std::string REMOTE_LOGGING_ENDPOINT;
    /// A record whose JSON contains one of these is not sent.
    static inline std::vector<std::string> REMOTE_ERRORS_FILTER;

    static void setIsMobile(bool isMobile) { _isMobile = isMobile; }
    static void setIsFirstRun(bool isFirstRun) { _isFirstRun = isFirstRun; }
    static void setVer(std::string ver) { _ver = std::move(ver); }
    static void setUserId(std::string userId) { _userId = std::move(userId); }
    /// Forgets what the last game told the remote log.
    static void reset();

    /// One line of the values' texts, joined with commas.
    template <class... Values>
    static void log(const Values&... values)
    {
        if (CONSOLE_LOGGING)
            printLine({Value(values)...});
    }

    /// Never throws; a record that can't be delivered is lost.
    static void logRemotely(const Value& logObj);

private:
    static void printLine(std::initializer_list<Value> values);

    static inline bool _isMobile = true;
    static inline bool _isFirstRun = false;
    static inline std::string _ver;
    static inline std::string _userId;
};

} // namespace lunaveil
