#include "ui/CutTreeSelection.h"

#include "cities/TreeCutOffOnMap.h"
#include "engine/ui/Toggle.h"
#include "ui/HexPanel.h"

namespace {
engine::ui::Toggle* ToggleOf(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.Get();
    return o ? o->GetComponent<engine::ui::Toggle>() : nullptr;
}
}  // namespace

void CutTreeSelection::UpdateBuildingStatus(TreeCutOffOnMap* building) {
    puildingPointer.Reset(building);
    if (!building) return;
    // Showing the building's mode is no change of it: the toggles stay quiet.
    if (engine::ui::Toggle* slowToggle = ToggleOf(SlowCutObj)) slowToggle->SetIsOnWithoutNotify(building->isSlowCutOff);
    if (engine::ui::Toggle* fastToggle = ToggleOf(FastCutObj)) fastToggle->SetIsOnWithoutNotify(!building->isSlowCutOff);
}

void CutTreeSelection::ModeChanged(bool slow) {
    TreeCutOffOnMap* building = puildingPointer.Get();
    if (!building) return;
    engine::ui::Toggle* changed = ToggleOf(slow ? SlowCutObj : FastCutObj);
    engine::ui::Toggle* other = ToggleOf(slow ? FastCutObj : SlowCutObj);
    if (!changed) return;
    const bool on = changed->IsOn();
    // The toggle switched on names the mode; switched off, it hands over to the other.
    building->isSlowCutOff = slow ? on : !on;
    if (other) other->SetIsOn(!on);
    HexPanel::UpdateForTheSameBuilding();
}
