#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

// A text of a screen kept in the running language: on the object of a label it holds
// one key and its fallback; on a drop-down, one pair for each option. RefreshAll writes
// every such text anew, hidden ones too, so that a language chosen in the menu shows at
// once.
class LocalizedText : public engine::Component {
public:
    using Entry = std::pair<std::string, std::string>;  // key, English fallback

    explicit LocalizedText(std::vector<Entry> entries) : entries(std::move(entries)) {}

    void Refresh();
    static void RefreshAll();

    void OnCreated() override;
    void OnDestroyed() override;

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};
