#pragma once

#include "platform/base/Scope.h"

#include <string>

namespace lunaveil {

/// Why a try to sign in came to nothing.
enum class SignInRefusal { badName, badPassphrase, wrongPassphrase, tooManyTries, unreachable };

/// The dialog in which a player types a name and a passphrase.
class ISignInPrompt {
public:
    using Submit = std::function<void(const std::string& name, const std::string& passphrase)>;

    virtual ~ISignInPrompt() = default;

    /// Each `submit` is answered by `refuse` or `close`. After `cancel` the service calls `close`.
    virtual void open(Submit submit, Callback cancel) = 0;
    /// The dialog stays, says why and takes another try.
    virtual void refuse(SignInRefusal reason) = 0;
    virtual void close() = 0;
};

} // namespace lunaveil
