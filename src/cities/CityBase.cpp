/*
 * Removes garrison units and shows the place's name; a removed unit is prepared first, then handed
 * to Unit::Retire, and only then does its list entry go.
 */
#include "cities/CityBase.h"

#include <utility>

#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "units/Unit.h"

CityBase::CityBase() { runsEachFrame = false; }
// Defined here because the header only forward-declares Unit, and destroying the unique_ptr list
// needs the full type.
CityBase::~CityBase() = default;

void CityBase::RemoveUnit(Unit* unit, bool beforeSceneReload) {
    for (auto it = mUnits.begin(); it != mUnits.end(); ++it) {
        if (it->get() != unit) continue;
        unit->PrepareToDestroy(beforeSceneReload);
        // A unit may be removed from inside an update walking this list: its memory waits.
        Unit::Retire(std::move(*it));
        // Erasing invalidates the iterator, hence the immediate return.
        mUnits.erase(it);
        return;
    }
}

void CityBase::ClearUnits(bool beforeSceneReload) {
    // Walks backwards so a removal never shifts entries still to come: three units go as 2, 1, 0.
    for (int i = static_cast<int>(mUnits.size()) - 1; i >= 0; --i) RemoveUnit(mUnits[static_cast<size_t>(i)].get(), beforeSceneReload);
}

void CityBase::SetCityName(int id, std::string firstCityName) {
    engine::Object* owner = Owner();
    if (!owner) return;
    // If this child exists, CityName is not tried, even when no InputField is found.
    if (engine::Object* field = owner->FindChild("Square/Canvas/A")) {
        if (auto* input = field->GetComponentInChildren<engine::ui::InputField>(true)) input->SetTextWithoutNotify(firstCityName);
        return;
    }
    if (engine::Object* label = owner->FindChild("CityName")) {
        if (auto* text = label->GetComponent<engine::ui::Label>())
            text->SetText(std::move(firstCityName));
        else if (auto* worldText = label->GetComponent<engine::TextLabel>())
            worldText->SetText(std::move(firstCityName));
    }
}
