/*
 * Reads localisation tables from JSON files and answers lookups from them. Lookup asks Find for
 * the text, and Find searches the map that Table returns. Table parses a file when its table and
 * locale are first asked for and answers from memory after that.
 */
#include "engine/LocalisationFileProvider.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::string LocalisationFileProvider::FileOf(const std::string& localeCode, const std::string& table) {
    return Resources::AssetRoot() + "/localization/" + table + "." + localeCode + ".json";
}

const std::map<std::string, std::string>& LocalisationFileProvider::Table(const std::string& localeCode,
                                                                          const std::string& table) {
    // Table "menu" in locale "pl" is kept under "menu.pl".
    std::string name = table + "." + localeCode;
    if (auto it = tables.find(name); it != tables.end()) return it->second;
    // The empty table is stored before the file is opened, so a missing or malformed file is
    // warned about once and not tried again by this provider. The reference stays valid while
    // other tables are added, because std::map does not move its elements.
    std::map<std::string, std::string>& entries = tables[name];
    std::string file = FileOf(localeCode, table);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Localisation table not found: " + file);
        return entries;
    }
    try {
        nlohmann::json json = nlohmann::json::parse(in);
        if (!json.is_object()) {
            Log::Warning("Localisation table is not a JSON object: " + file);
            return entries;
        }
        for (auto& [key, value] : json.items()) {
            // An entry of another type is skipped with a warning; the rest of the table still
            // loads.
            if (value.is_string())
                entries[key] = value.get<std::string>();
            else
                Log::Warning("Localisation entry is not a text: " + key + " in " + file);
        }
    } catch (const std::exception& e) {
        Log::Warning("Localisation table could not be read: " + file + " (" + e.what() + ")");
        entries.clear();
    }
    return entries;
}

std::optional<std::string> LocalisationFileProvider::Find(const std::string& localeCode, const std::string& table,
                                                          const std::string& key) {
    const auto& entries = Table(localeCode, table);
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<LocalisationLookup> LocalisationFileProvider::Lookup(const Locale& locale, const std::string& table,
                                                                     const std::string& key) {
    auto lookup = std::make_shared<LocalisationLookup>(table, key, locale.code);
    std::optional<std::string> text = Find(locale.code, table, key);
    // The text is already found in both modes. The posted task holds its own copies of lookup and
    // text, so it does not use the provider when it runs.
    if (completion == Completion::Immediate)
        lookup->Complete(text.has_value(), text.value_or(std::string()));
    else
        App::Post([lookup, text] { lookup->Complete(text.has_value(), text.value_or(std::string())); });
    return lookup;
}

}  // namespace engine
