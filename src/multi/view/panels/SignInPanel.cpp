/*
 * Collects a name and a passphrase, hands them to the opener's submit callback and waits for the
 * answer. A refusal comes back through the dialog to the panel, which shows the reason and takes
 * another try. The opener's close goes through `dismiss`, which marks the end as the opener's own;
 * disposal without that mark calls the cancel callback. The dialog holds the panel weakly, so a
 * refusal or a close that comes after the panel is gone does nothing.
 */
#include "multi/view/panels/SignInPanel.h"

#include "core/managers/PopUpManager.h"
#include "core/ui/Button.h"
#include "core/utils/StringUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/view/components/ControlStyle.h"

namespace lunaveil {

namespace {

constexpr size_t MAX_NAME_LENGTH = 20;
constexpr size_t MAX_PASSPHRASE_LENGTH = 200;

std::string_view textOf(SignInRefusal reason)
{
    // `unreachable` breaks out to the offline text below, which also answers a value outside the
    // enum's list.
    switch (reason) {
    case SignInRefusal::badName:
        return "panel_signIn_badName";
    case SignInRefusal::badPassphrase:
        return "panel_signIn_badPassphrase";
    case SignInRefusal::wrongPassphrase:
        return "panel_signIn_wrongPassphrase";
    case SignInRefusal::tooManyTries:
        return "panel_signIn_tooManyTries";
    case SignInRefusal::unreachable:
        break;
    }
    return "alert_serverError_offline";
}

} // namespace

void SignInPanel::createChildren()
{
    createCommonChildren("SignInPanel", lang("button_facebook"), {}, input<SignInPanelInput>().cancel);
    addText("SignInPanel.txtBody", lang("panel_signIn_body"));
    _name = addField("SignInPanel.name", "panel_signIn_name", "panel_signIn_namePrompt", MAX_NAME_LENGTH);
    _passphrase = addField("SignInPanel.passphrase", "panel_signIn_passphrase", "panel_signIn_passphrasePrompt",
                           MAX_PASSPHRASE_LENGTH);
    _passphrase->setSecret(true);
    // The fields' change handlers clear this text, so it must exist before the player can type.
    _txtError = addText("SignInPanel.txtError");
    _signInButton =
        addButton("SignInPanel.signInButton", "facebookButton", lang("button_facebook"), [this] { submit(); });

    _name->on(scope(), TextInput::ENTER, [this] { _passphrase->setFocus(); });
    _passphrase->on(scope(), TextInput::ENTER, [this] { submit(); });
    on<KeyboardEvent>(scope(), KeyboardEvent::KEY_DOWN, [this](const KeyboardEvent& key) {
        if (key.key == "tab")
            switchField();
    });
    // Focus waits for the end of the transition, and is not taken from a player who is already in
    // the passphrase field.
    on(scope(), PanelEvent::ON_OPEN_TRANSITION_COMPLETE, [this] {
        if (!_passphrase->hasFocus())
            _name->setFocus();
    });
    announceContentReady();
}

Ref<TextInput> SignInPanel::addField(const std::string& key, std::string_view label, std::string_view prompt,
                                     size_t maxChars)
{
    addText(key + ".label", lang(label));
    addNineSlice(key + ".support", "panels/inputField");
    const Ref<TextInput> field = addChild(createTextInput(key + ".input", lang(prompt)));
    field->setMaxChars(maxChars);
    field->on(scope(), Event::CHANGE, [this] { _txtError->setText({}); });
    return field;
}

// When neither field has the focus, the name gets it.
void SignInPanel::switchField()
{
    (_name->hasFocus() ? _passphrase : _name)->setFocus();
}

void SignInPanel::submit()
{
    // The disabled button doubles as the mark of a pending try. The enter key comes here without
    // passing the button, so the check keeps it from sending twice before `refuse` enables the
    // button again.
    const ISignInPrompt::Submit submit = input<SignInPanelInput>().submit;
    if (!submit || !_signInButton->isEnabled())
        return;
    _signInButton->setIsEnabled(false);
    _txtError->setText({});
    // The name loses the blanks around it, but the passphrase goes out as typed, since blanks may
    // belong to it.
    submit(StringUtil::trim(_name->text()), _passphrase->text());
}

void SignInPanel::refuse(SignInRefusal reason)
{
    _signInButton->setIsEnabled(true);
    _txtError->setText(lang(textOf(reason)));
    // Only a wrong passphrase is wiped; after the other refusals the player can correct or resend
    // what is there.
    if (reason == SignInRefusal::wrongPassphrase)
        _passphrase->setText({});
    (reason == SignInRefusal::badName ? _name : _passphrase)->setFocus();
}

void SignInPanel::dismiss()
{
    // Set before closing, because `dispose` reads it to tell this end from the others.
    _dismissed = true;
    close();
}

// Else the login service would wait for an answer for good, and open no other dialog.
void SignInPanel::dispose()
{
    // Taken out before the base class is disposed, while the input is still there, and called
    // last, when the panel is already down.
    const Callback cancel = _dismissed ? Callback() : input<SignInPanelInput>().cancel;
    Panel::dispose();
    if (cancel)
        cancel();
}

void SignInDialog::open(Submit submit, Callback cancel)
{
    _panel = Context::popUpManager().createPanel<SignInPanel>(
        {.transition = PopUpManager::PANEL_SLIDE_BOTTOM,
         .initObj = SignInPanelInput{std::move(submit), std::move(cancel)}});
}

void SignInDialog::refuse(SignInRefusal reason)
{
    if (const Ref<SignInPanel> panel = _panel.lock(); panel && !panel->isDisposed())
        panel->refuse(reason);
}

void SignInDialog::close()
{
    // The reference is emptied first, so a refusal that arrives while the panel is closing no
    // longer reaches it.
    if (const Ref<SignInPanel> panel = std::exchange(_panel, {}).lock())
        panel->dismiss();
}

} // namespace lunaveil
