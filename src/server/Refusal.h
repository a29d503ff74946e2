#pragma once

#include <stdexcept>

namespace lunaveil {

/// Thrown for a call that the server won't carry out; its text goes back to the caller.
class Refusal : public std::runtime_error {
public:
    /// As HTTP numbers them.
    enum Status {
        badRequest = 400,
        unauthorized = 401,
        notFound = 404,
        conflict = 409,
        tooLarge = 413,
        tooMany = 429,
    };

    explicit Refusal(const char* reason, Status status = badRequest) : runtime_error(reason), _status(status) {}

    static void unless(bool holds, const char* reason, Status status = badRequest)
    {
        if (!holds)
            throw Refusal(reason, status);
    }

    Status status() const { return _status; }

private:
    Status _status;
};

} // namespace lunaveil
