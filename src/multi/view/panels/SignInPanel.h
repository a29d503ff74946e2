#pragma once

#include "core/ui/Panel.h"
#include "platform/device/SignInPrompt.h"

namespace lunaveil {

class TextInput;

struct SignInPanelInput {
    ISignInPrompt::Submit submit;
    Callback cancel;
};

/// Asks for a name and a passphrase. It stays until its opener closes it, also after the close button. Any other
/// end, as when a friend's challenge clears the screen, counts as the close button.
class SignInPanel : public Panel {
public:
    /// Says why, and takes another try.
    void refuse(SignInRefusal reason);
    /// The opener's close.
    void dismiss();
    void dispose() override;

private:
    void createChildren() override;
    Ref<TextInput> addField(const std::string& key, std::string_view label, std::string_view prompt, size_t maxChars);
    void switchField();
    void submit();

    Ref<TextInput> _name;
    Ref<TextInput> _passphrase;
    Ref<TextField> _txtError;
    Ref<Button> _signInButton;
    bool _dismissed = false;
};

/// Shows the login service's prompt as a `SignInPanel`.
class SignInDialog : public ISignInPrompt {
public:
    void open(Submit submit, Callback cancel) override;
    void refuse(SignInRefusal reason) override;
    void close() override;

private:
    WeakRef<SignInPanel> _panel;
};

} // namespace lunaveil
