#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/LocalisationProvider.h"

namespace engine {

// Texts from assets/localization/<table>.<locale>.json: one JSON object of key → text
// per table and locale, read on first use and kept. Lookups complete at once, or on the
// next frame (through App::Post) when asked to, as a slow loader would.
class LocalisationFileProvider : public LocalisationProvider {
public:
    enum class Completion { Immediate, NextFrame };
    explicit LocalisationFileProvider(Completion completion = Completion::Immediate) : completion(completion) {}

    std::shared_ptr<LocalisationLookup> Lookup(const Locale& locale, const std::string& table,
                                               const std::string& key) override;

    // The table's text of key, read synchronously (nullopt: no table or no such key).
    std::optional<std::string> Find(const std::string& localeCode, const std::string& table, const std::string& key);
    // The whole table (empty when the file is missing or unreadable).
    const std::map<std::string, std::string>& Table(const std::string& localeCode, const std::string& table);

    static std::string FileOf(const std::string& localeCode, const std::string& table);

private:
    Completion completion;
    std::map<std::string, std::map<std::string, std::string>> tables;  // "<table>.<locale>"
};

}  // namespace engine
