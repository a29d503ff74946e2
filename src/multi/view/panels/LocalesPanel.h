#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

class PickerList;

/// Lets the player choose their language and country. On a first run its OK leads into the tutorial duel.
class LocalesPanel : public Panel {
public:
    struct Country {
        /// In lower case.
        std::string code;
        std::string country;
        /// By language: {country, rank}, the name and its place among the names.
        Value translations;
    };

    /// In the order of the names in the text "panel_locales".
    static inline std::vector<std::string> SUPPORTED_LOCALES;
    static inline std::vector<Country> COUNTRIES;

    /// Takes the game data's list, without the entries marked `skip`.
    static void loadCountries(const Value& entries);
    /// In the current language; empty for an unknown code.
    static std::string getCountryName(std::string_view code);

private:
    void createChildren() override;
    void addLanguageDropdown();
    void addCountryDropdown();
    void onOk();

    /// In the order of their names in the current language.
    std::vector<Country> _countries;
    Ref<PickerList> _languageDropdown;
    Ref<PickerList> _countryDropdown;
};

} // namespace lunaveil
