/*
 * Queues lookups in the order they are requested and leaves them open until CompleteNext,
 * CompleteAll or FailAll finishes them. The text is sought only at completion, so a SetText made
 * after Lookup still counts.
 */
#include "engine/LocalisationManualProvider.h"

#include <algorithm>

namespace engine {

std::shared_ptr<LocalisationLookup> LocalisationManualProvider::Lookup(const Locale& locale, const std::string& table,
                                                                       const std::string& key) {
    ++lookupCount;
    auto lookup = std::make_shared<LocalisationLookup>(table, key, locale.code);
    open.push_back(lookup);
    return lookup;
}

void LocalisationManualProvider::SetText(const std::string& localeCode, const std::string& table,
                                         const std::string& key, std::string text) {
    texts[table + "." + localeCode + "|" + key] = std::move(text);
}

std::vector<std::shared_ptr<LocalisationLookup>> LocalisationManualProvider::Pending() const {
    std::vector<std::shared_ptr<LocalisationLookup>> pending;
    std::copy_if(open.begin(), open.end(), std::back_inserter(pending), [](const auto& l) { return !l->IsDone(); });
    return pending;
}

std::optional<std::string> LocalisationManualProvider::TextOf(const LocalisationLookup& lookup) {
    auto it = texts.find(lookup.Table() + "." + lookup.LocaleCode() + "|" + lookup.Key());
    if (it != texts.end()) return it->second;
    return files.Find(lookup.LocaleCode(), lookup.Table(), lookup.Key());
}

bool LocalisationManualProvider::CompleteNext() {
    // Callers share these lookups and may have completed one themselves; dropping those makes the
    // front the oldest one still open.
    std::erase_if(open, [](const auto& l) { return l->IsDone(); });
    if (open.empty()) return false;
    auto lookup = open.front();
    // Removed before completing, since a handler may call Lookup and so change the list.
    open.erase(open.begin());
    std::optional<std::string> text = TextOf(*lookup);
    lookup->Complete(text.has_value(), text.value_or(std::string()));
    return true;
}

void LocalisationManualProvider::CompleteAll() {
    // Lookups that handlers start during this loop are completed as well.
    while (CompleteNext()) {
    }
}

void LocalisationManualProvider::FailAll() {
    // Only the lookups open now are failed; those started by handlers go into the emptied list and
    // stay open.
    auto toFail = std::move(open);
    open.clear();
    for (auto& lookup : toFail) lookup->Complete(false, {});
}

}  // namespace engine
