/*
 * Turns a key into text in the selected language without making the caller wait. Get and GetTech
 * differ only in the table they hand to Lookup, which tries the cache, then asks the localisation
 * service, and answers with the fallback if the text is not ready. A late result is stored by the
 * completion callback for later calls. The cache is shared behind s_cacheLock and is emptied when
 * the locale changes.
 */
#include "ui/Localization.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/LocalisationService.h"
#include "engine/Log.h"
#include "engine/StaticState.h"

const std::string Localization::s_tableName = "LocTab";
const std::string Localization::s_tableNameTech = "TchTable";
// Defined above the subscription and the reset: statics of one source file are constructed in
// order, so the cache and its lock exist before either can use them.
std::map<std::string, std::string, Localization::CaseInsensitiveLess> Localization::s_cache;
std::mutex Localization::s_cacheLock;

namespace {

// The subscription is made once with the statics; a service without the event would be
// no reason to stop, so a failure is ignored.
[[maybe_unused]] const bool subscribed = [] {
    try {
        engine::LocalisationService::SubscribeLocaleChanged(&Localization::OnSelectedLocaleChanged);
        return true;
    } catch (...) {
        return false;
    }
}();

const engine::StaticReset reset([] {
    std::lock_guard lock(Localization::s_cacheLock);
    Localization::s_cache.clear();
});

}  // namespace

// Of two keys that differ only in case neither sorts first, so YES and yes share one entry. The
// characters are taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
bool Localization::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

std::string Localization::CurrentLocaleIdentifier() {
    const engine::Locale* locale = engine::LocalisationService::SelectedLocale();
    return locale ? locale->IdentifierText() : std::string("default");
}

std::string Localization::CacheKey(const std::string& table, const std::string& key) {
    return table + "|" + CurrentLocaleIdentifier() + "|" + key;
}

std::string Localization::Get(std::string_view key, std::optional<std::string_view> fallback) {
    return Lookup(s_tableName, key, fallback);
}

std::string Localization::GetTech(std::string_view key, std::optional<std::string_view> fallback) {
    return Lookup(s_tableNameTech, key, fallback);
}

std::string Localization::Lookup(const std::string& table, std::string_view keyView,
                                 std::optional<std::string_view> fallback) {
    if (keyView.empty()) return fallback ? std::string(*fallback) : std::string();
    std::string key(keyView);
    std::string otherwise = fallback ? std::string(*fallback) : key;

    std::string localeId = CurrentLocaleIdentifier();
    // Built from the localeId already read, not through CacheKey, which would read the locale
    // again; the key and the check in the callback then mean the same locale.
    std::string cacheKey = table + "|" + localeId + "|" + key;
    {
        // The lock covers only the search. It is released before the service is called, as the
        // callback takes the same mutex and std::mutex is not recursive.
        std::lock_guard lock(s_cacheLock);
        if (auto it = s_cache.find(cacheKey); it != s_cache.end()) return it->second;
    }

    try {
        std::shared_ptr<engine::LocalisationLookup> lookup = engine::LocalisationService::GetEntryAsync(table, key);
        if (lookup->IsDone()) {
            // A failure is not cached, so the next call asks the service again.
            if (!lookup->Succeeded()) return otherwise;
            std::lock_guard lock(s_cacheLock);
            s_cache[cacheKey] = lookup->Text();
            return lookup->Text();
        }
        // The captures are copies, because Lookup may have returned before this runs.
        lookup->OnCompleted([localeId, cacheKey, key](const engine::LocalisationLookup& done) {
            if (!done.Succeeded()) return;
            // The locale changed meanwhile: the text would belong to the old one.
            if (CurrentLocaleIdentifier() != localeId) return;
            try {
                std::lock_guard lock(s_cacheLock);
                s_cache[cacheKey] = done.Text();
            } catch (const std::exception& e) {
                engine::Log::Warning("Localization: failed caching key='" + key + "' (cacheKey='" + cacheKey +
                                     "'): " + e.what());
            }
        });
        return otherwise;
    } catch (const std::exception& e) {
        engine::Log::Warning("Localization.Get failed for key='" + key + "': " + e.what());
        return otherwise;
    }
}

void Localization::ClearCache() {
    std::lock_guard lock(s_cacheLock);
    s_cache.clear();
}

void Localization::SetLocaleByIndex(int index) {
    const auto& locales = engine::LocalisationService::AvailableLocales();
    // With three locales, 0 to 2 pass; -1, which LanguageChange answers for no selection, is
    // refused and the language stays.
    if (index < 0 || index >= static_cast<int>(locales.size())) {
        engine::Log::Warning("Localization: invalid locale index");
        return;
    }
    engine::LocalisationService::SelectLocale(locales[static_cast<size_t>(index)].code);
    ClearCache();
}

void Localization::OnSelectedLocaleChanged(const engine::Locale*) { ClearCache(); }
