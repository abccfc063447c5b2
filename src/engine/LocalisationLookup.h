#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One asynchronous lookup of a text by table and key in one locale. The provider
// completes it, at once or later; the completion handlers then run in the order given.
class LocalisationLookup {
public:
    using Handler = std::function<void(const LocalisationLookup&)>;

    LocalisationLookup(std::string table, std::string key, std::string localeCode)
        : table(std::move(table)), key(std::move(key)), localeCode(std::move(localeCode)) {}

    const std::string& Table() const { return table; }
    const std::string& Key() const { return key; }
    const std::string& LocaleCode() const { return localeCode; }

    bool IsDone() const { return done; }
    // Only meaningful once done; a key the table lacks does not succeed.
    bool Succeeded() const { return succeeded; }
    const std::string& Text() const { return text; }

    // Runs handler when the lookup completes; at once when it is already done.
    void OnCompleted(Handler handler);
    // For providers: finishes the lookup (a second completion is ignored).
    void Complete(bool success, std::string result);

private:
    std::string table, key, localeCode;
    bool done = false;
    bool succeeded = false;
    std::string text;
    std::vector<Handler> handlers;
};

}  // namespace engine
