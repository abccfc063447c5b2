#include "ui/LocalizedText.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "ui/Localization.h"

namespace {
// Every live text; the scene that made them destroys them, which takes them off the list.
std::vector<LocalizedText*>& Live() {
    static std::vector<LocalizedText*> live;
    return live;
}
}  // namespace

void LocalizedText::OnCreated() { Live().push_back(this); }

void LocalizedText::OnDestroyed() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void LocalizedText::Refresh() {
    engine::Object* owner = Owner();
    if (!owner || entries.empty()) return;
    if (auto* dropdown = owner->GetComponent<engine::ui::Dropdown>()) {
        std::vector<std::string> options;
        for (const Entry& e : entries) options.push_back(Localization::Get(e.first, e.second));
        dropdown->SetOptions(std::move(options));
        return;
    }
    if (auto* label = owner->GetComponentInChildren<engine::ui::Label>(true))
        label->SetText(Localization::Get(entries.front().first, entries.front().second));
}

void LocalizedText::RefreshAll() {
    // A copy: a refresh never creates or destroys texts, but stays safe if one did.
    const std::vector<LocalizedText*> live = Live();
    for (LocalizedText* text : live)
        if (text->IsAlive()) text->Refresh();
}
