#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/LocalisationFileProvider.h"
#include "engine/LocalisationProvider.h"

namespace engine {

// Test double: every lookup stays open until the test completes it. Texts come from the
// entries the test sets, else from the table files.
class LocalisationManualProvider : public LocalisationProvider {
public:
    std::shared_ptr<LocalisationLookup> Lookup(const Locale& locale, const std::string& table,
                                               const std::string& key) override;

    void SetText(const std::string& localeCode, const std::string& table, const std::string& key, std::string text);
    // Open lookups, oldest first.
    std::vector<std::shared_ptr<LocalisationLookup>> Pending() const;
    size_t PendingCount() const { return Pending().size(); }
    int LookupCount() const { return lookupCount; }
    // Completes the oldest open lookup (false when none is open).
    bool CompleteNext();
    void CompleteAll();
    // Completes every open lookup as not succeeded.
    void FailAll();

private:
    std::optional<std::string> TextOf(const LocalisationLookup& lookup);

    std::vector<std::shared_ptr<LocalisationLookup>> open;
    std::map<std::string, std::string> texts;  // "<table>.<locale>|<key>"
    LocalisationFileProvider files;
    int lookupCount = 0;
};

}  // namespace engine
