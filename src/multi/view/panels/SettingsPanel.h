#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// The drawer of the settings bar: sound, music, language, and the way out of the current screen.
/// Its origin is the stage's bottom-left corner. After an action it sends "select", upon which the bar folds it.
class SettingsPanel : public Panel {
public:
    static inline bool ENABLE_LOCALES = false;
    static inline bool ENABLE_PRIVACY_POLICY = false;
    /// Has no effect on phones and tablets.
    static inline bool ENABLE_FULL_SCREEN = false;
    /// A background behind the buttons.
    static inline bool ENABLE_SUPPORT = false;

private:
    void createChildren() override;
    void listen();
    void assignToolTips();
    void addPrivacyLink();
    void refreshButtons();
    void onLocaleChange();
    void setOpen(bool open);

    Ref<Button> _soundButton;
    Ref<Button> _musicButton;
    Ref<Button> _localeButton;
    Ref<Image> _localeFlag;
    Ref<Button> _exitButton;
    Ref<Button> _backButton;
    Ref<Button> _logOutButton;
    Ref<TextField> _txtPrivacyPolicy;
};

} // namespace lunaveil
