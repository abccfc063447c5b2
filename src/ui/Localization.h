#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct Locale;
}

// Every text the player reads comes through here, by key, with an English fallback. The
// answer comes from a cache; the first call for a key starts a lookup in the localisation
// service and answers the fallback while it runs, and its completion fills the cache for
// the next call.
class Localization {
public:
    // Keys compared ordinally, ignoring case.
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    static const std::string s_tableName;
    static const std::string s_tableNameTech;
    static std::map<std::string, std::string, CaseInsensitiveLess> s_cache;
    // Completions may come from outside the call that started them.
    static std::mutex s_cacheLock;

    // Text of key in "LocTab". An empty key answers fallback ("" without one); a lookup
    // that runs or fails answers fallback, or the key without one.
    static std::string Get(std::string_view key, std::optional<std::string_view> fallback);
    // The same in "TchTable".
    static std::string GetTech(std::string_view key, std::optional<std::string_view> fallback);

    static void SetLocaleByIndex(int index);
    static void OnSelectedLocaleChanged(const engine::Locale* locale);

    // "<table>|<locale>|<key>"; the locale part is "default" with no locale selected.
    static std::string CacheKey(const std::string& table, const std::string& key);
    static std::string CurrentLocaleIdentifier();

private:
    static std::string Lookup(const std::string& table, std::string_view key, std::optional<std::string_view> fallback);
    static void ClearCache();
};
