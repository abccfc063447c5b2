#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Locale.h"
#include "engine/LocalisationLookup.h"
#include "engine/LocalisationProvider.h"

namespace engine {

// The localisation service: the available locales (English, Polish), the selected one
// with an event when it changes, and asynchronous lookups of a table's text by key in
// the selected locale. In play the texts come from the table files.
class LocalisationService {
public:
    using LocaleChanged = std::function<void(const Locale* selected)>;

    static const std::vector<Locale>& AvailableLocales();
    // nullptr when no locale is selected. English is selected at start.
    static const Locale* SelectedLocale();
    // Selects an available locale by code; an unknown code selects none. The event runs
    // only on a real change.
    static void SelectLocale(const std::string& code);
    static void ClearSelectedLocale();

    // Subscribers stay for the process (statics subscribe once); the id unsubscribes.
    static int SubscribeLocaleChanged(LocaleChanged handler);
    static void Unsubscribe(int id);

    // Starts a lookup in the selected locale; with none selected it completes at once, not
    // succeeded.
    static std::shared_ptr<LocalisationLookup> GetEntryAsync(const std::string& table, const std::string& key);

    // Replaces where texts come from (tests); nullptr goes back to the table files.
    static void SetProvider(std::shared_ptr<LocalisationProvider> provider);
    static LocalisationProvider& Provider();
};

}  // namespace engine
