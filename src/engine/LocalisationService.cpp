/*
 * Keeps the selected locale, its subscribers and the current provider in one shared state. Changes
 * of locale all go through Select, which notifies the subscribers, and GetEntryAsync passes the
 * selected locale on to the provider.
 */
#include "engine/LocalisationService.h"

#include <map>

#include "engine/LocalisationFileProvider.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
constexpr const char* StartLocale = "en";

struct ServiceState {
    std::vector<Locale> locales{{"en", "English"}, {"pl", "Polski"}};
    int selected = 0;  // index into locales, -1 for none
    // Keyed by rising id, so handlers run in the order they subscribed.
    std::map<int, LocalisationService::LocaleChanged> subscribers;
    int nextSubscriber = 1;
    std::shared_ptr<LocalisationProvider> provider = std::make_shared<LocalisationFileProvider>();
};
ServiceState& State() {
    return ProcessWide<ServiceState>();
}

void Select(int index) {
    ServiceState& s = State();
    // Selecting the current locale again, or clearing when none is selected, notifies nobody.
    if (index == s.selected) return;
    s.selected = index;
    const Locale* locale = LocalisationService::SelectedLocale();
    // Copied: a handler may subscribe or unsubscribe.
    auto subscribers = s.subscribers;
    // The loop walks the copy: a handler unsubscribed during this round is still called, and one
    // added during it first hears of the next change.
    for (auto& [id, handler] : subscribers) handler(locale);
}

// A fresh start: texts from the files again, English selected. Subscriptions stay, as
// they are made by static initialisers.
const StaticReset reset([] {
    // The provider is replaced before the locale is selected, so handlers run by that selection
    // already look up their texts in the files.
    State().provider = std::make_shared<LocalisationFileProvider>();
    LocalisationService::SelectLocale(StartLocale);
});
}  // namespace

const std::vector<Locale>& LocalisationService::AvailableLocales() { return State().locales; }

const Locale* LocalisationService::SelectedLocale() {
    const ServiceState& s = State();
    // The -1 of no selection ends here as nullptr, which is also what handlers receive after a
    // clear or an unknown code.
    if (s.selected < 0 || s.selected >= static_cast<int>(s.locales.size())) return nullptr;
    return &s.locales[static_cast<size_t>(s.selected)];
}

void LocalisationService::SelectLocale(const std::string& code) {
    const auto& locales = State().locales;
    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == code) return Select(static_cast<int>(i));
    Select(-1);
}

void LocalisationService::ClearSelectedLocale() { Select(-1); }

int LocalisationService::SubscribeLocaleChanged(LocaleChanged handler) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a later subscriber.
    int id = State().nextSubscriber++;
    State().subscribers.emplace(id, std::move(handler));
    return id;
}

void LocalisationService::Unsubscribe(int id) { State().subscribers.erase(id); }

std::shared_ptr<LocalisationLookup> LocalisationService::GetEntryAsync(const std::string& table,
                                                                       const std::string& key) {
    const Locale* locale = SelectedLocale();
    if (!locale) {
        // The caller still gets a lookup, already done and with an empty locale code, so it need
        // not check for nullptr here.
        auto lookup = std::make_shared<LocalisationLookup>(table, key, std::string());
        lookup->Complete(false, {});
        return lookup;
    }
    return State().provider->Lookup(*locale, table, key);
}

void LocalisationService::SetProvider(std::shared_ptr<LocalisationProvider> provider) {
    State().provider = provider ? std::move(provider) : std::make_shared<LocalisationFileProvider>();
}

LocalisationProvider& LocalisationService::Provider() { return *State().provider; }

}  // namespace engine
