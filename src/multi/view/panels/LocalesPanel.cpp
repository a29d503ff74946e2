/*
 * Fills two dropdowns, for language and country, and writes both choices to the user model in one
 * call when OK is pressed. The dropdowns report only a row number, so each has a list in the same
 * order that turns the number back into a code: SUPPORTED_LOCALES and the panel's sorted copy of
 * COUNTRIES. Those static lists have to be filled before the panel is created.
 */
#include "multi/view/panels/LocalesPanel.h"

#include "core/managers/LangManager.h"
#include "core/utils/StringUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/UserModel.h"
#include "multi/view/components/ControlStyle.h"
#include "multi/view/components/ScrollThumb.h"
#include "multi/view/screens/StartScreen.h"
#include "platform/controls/PickerList.h"

#include <sstream>

namespace lunaveil {

namespace {

/// `entry` may move the label and the icon; the label's size is that of its style.
PickerList::EntryLook entryLook(const Value& entry, std::string_view labelKey)
{
    // Only x comes from the entry; y, width and height stay those of the label's own layout.
    const Rect label = LayoutManager::askRectangle(labelKey);
    return {.style = controlStyle(labelKey),
            .labelBox = {entry["labelOffsetX"].toFloat(), label.y, label.width, label.height},
            .iconPosition = {entry["iconOffsetX"].toFloat(), entry["iconOffsetY"].toFloat()},
            .iconScale = LayoutManager::require("LocalesPanel.flag.scaleX").toFloat()};
}

// Both dropdowns take their stretch grids from the language layout keys, so a change there alters
// the country dropdown too. One label key styles the closed button and the rows, and its height is
// also the row height.
PickerList::Look dropdownLook(std::string_view buttonKey, std::string_view listKey, std::string_view labelKey)
{
    const Value list = LayoutManager::require(listKey);
    return {.buttonSkin = {View::texture("panels/localeCombo"),
                           LayoutManager::askRectangle("LocalesPanel.languageButton.grid")},
            .buttonSize = LayoutManager::askRectangle(buttonKey).size(),
            .button = entryLook(LayoutManager::require(buttonKey), labelKey),
            .listSkin = {View::texture("panels/giftsHolder"),
                         LayoutManager::askRectangle("LocalesPanel.languageList.grid")},
            .listSize = LayoutManager::askRectangle(listKey).size(),
            .listPadding = list["padding"].toFloat(),
            .rowHeight = LayoutManager::askRectangle(labelKey).height,
            .rowGap = list["gap"].toFloat(),
            .row = entryLook(list, labelKey),
            .createThumb = createScrollThumb};
}

/// Of the first entry, when none matches.
template <class Projection = std::identity>
int indexOf(const auto& entries, const std::string& code, Projection codeOf = {})
{
    // The search compares codes exactly, so case matters. In {"en", "de"}, "de" gives 1, while
    // "DE" gives 0 like any other miss.
    const auto found = std::ranges::find(entries, code, codeOf);
    return found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
}

Value translationOf(const LocalesPanel::Country& entry)
{
    // The locale is looked up at each call, so names and ranks follow a language change without
    // reloading the countries.
    return entry.translations[Context::langManager().locale()];
}

std::string nameOf(const LocalesPanel::Country& entry)
{
    // The name given with the country itself stands in when the current language has none.
    return translationOf(entry)["country"].toText(entry.country);
}

} // namespace

void LocalesPanel::loadCountries(const Value& entries)
{
    // A second load replaces the list rather than adding to it. Codes are lowered here because the
    // lookups compare them in lower case.
    COUNTRIES.clear();
    for (const Value& entry : entries.items())
        if (!entry["skip"])
            COUNTRIES.push_back(
                {StringUtil::toLowerCase(entry["code"].text()), entry["country"].text(), entry["translations"]});
}

std::string LocalesPanel::getCountryName(std::string_view code)
{
    // The argument is lowered to match the stored form, so "De" finds the entry loaded as "DE".
    const auto found = std::ranges::find(COUNTRIES, StringUtil::toLowerCase(code), &Country::code);
    return found == COUNTRIES.end() ? "" : nameOf(*found);
}

void LocalesPanel::createChildren()
{
    createCommonChildren("LocalesPanel", lang("panel_locales_title"), {.decorations = {"localeDecoration"}});
    addText("LocalesPanel.lblLanguage", lang("panel_locales_language"));
    addText("LocalesPanel.lblCountry", lang("panel_locales_country"));
    addLanguageDropdown();
    addCountryDropdown();
    addButton("LocalesPanel.okButton", "panels/okButton", lang("button_ok"), [this] { onOk(); });
    announceContentReady();
}

void LocalesPanel::addLanguageDropdown()
{
    std::vector<PickerList::Entry> languages;
    std::istringstream names(lang("panel_locales"));
    // Names are paired with locales by position, and the shorter of the two ends the list: three
    // locales with the text "A,B" give two rows. Spaces around a comma would stay in the name.
    for (std::string name; languages.size() < SUPPORTED_LOCALES.size() && std::getline(names, name, ',');)
        languages.push_back({name});

    _languageDropdown = addChild(make<PickerList>(
        dropdownLook("LocalesPanel.languageButton", "LocalesPanel.languageList", "LocalesPanel.txtLanguage"),
        std::move(languages)));
    LayoutManager::position(_languageDropdown, "LocalesPanel.languageButton");
    // Selects the player's present language, or the first row when it isn't among the supported
    // ones.
    _languageDropdown->setSelectedIndex(indexOf(SUPPORTED_LOCALES, Context::userModel().locale()));
}

void LocalesPanel::addCountryDropdown()
{
    // Sorting a copy leaves the shared list in its loaded order, and the copy must keep this order
    // while the dropdown lives, since onOk() indexes it by row. Equal ranks keep their loaded
    // order: ranks 2, 1, 2 show the second country, then the first, then the third.
    _countries = COUNTRIES;
    std::ranges::stable_sort(_countries, {}, [](const Country& entry) { return translationOf(entry)["rank"].toInt(); });
    std::vector<PickerList::Entry> countries;
    for (const Country& entry : _countries)
        countries.push_back({nameOf(entry), UserModel::getFlagTexture(entry.code)});

    _countryDropdown = addChild(make<PickerList>(
        dropdownLook("LocalesPanel.countryButton", "LocalesPanel.countryList", "LocalesPanel.txtCountry"),
        std::move(countries)));
    LayoutManager::position(_countryDropdown, "LocalesPanel.countryButton");
    // Searches the sorted copy, not COUNTRIES, because the index has to mean the same row as in
    // the dropdown.
    _countryDropdown->setSelectedIndex(indexOf(_countries, Context::userModel().country(), &Country::code));
}

void LocalesPanel::onOk()
{
    UserModel& user = Context::userModel();
    // The input and both selections are read while the panel is still open, ahead of close().
    const bool fromStartScreen = input<LocalesPanelInput>().fromStartScreen;
    const int language = _languageDropdown->selectedIndex();
    const int country = _countryDropdown->selectedIndex();

    close();
    // A dropdown without a selection keeps the player's present value, so setLocale() gets a full
    // pair in every case.
    user.setLocale(language == ListBox::NONE ? user.locale() : SUPPORTED_LOCALES[language],
                   country == ListBox::NONE ? user.country() : _countries[country].code);
    // The tutorial starts only after the new locale is set, and only for a registered guest on a
    // first run who came from the start screen.
    if (Context::isRegisteredGuest() && SetupMap::FIRST_RUN && fromStartScreen) {
        FunnelController::funnel(FunnelController::FUNNEL_SELECTED_LOCALE);
        StartScreen::startTutorialDuel();
    }
}

} // namespace lunaveil
