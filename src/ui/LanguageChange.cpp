#include "ui/LanguageChange.h"

#include <string>

#include "engine/LocalisationService.h"
#include "engine/Log.h"
#include "ui/Localization.h"
#include "ui/NotificationText.h"

// The notice table is rebuilt before the switch, so it keeps the previous language until
// the next game scene builds it again; the menu that calls this shows no notices.
void LanguageChange::ChangeLanguage(int id) {
    engine::Log::Info("Language changed to: " + std::to_string(id));
    NotificationText::RefreshMap();
    Localization::SetLocaleByIndex(id);
}

int LanguageChange::GetCurrentLanguage() {
    const auto& locales = engine::LocalisationService::AvailableLocales();
    const engine::Locale* selected = engine::LocalisationService::SelectedLocale();
    if (locales.empty() || !selected) return -1;
    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i] == *selected) return static_cast<int>(i);
    return -1;
}
