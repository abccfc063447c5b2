#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class TreeCutOffOnMap;

// The tree cutter's mode switch in the tile panel: two toggles, slow and fast, that
// always show opposite states.
class CutTreeSelection : public engine::Component {
public:
    CutTreeSelection() { runsEachFrame = false; }

    engine::Handle<engine::Object> SlowCutObj;
    engine::Handle<engine::Object> FastCutObj;
    engine::Handle<TreeCutOffOnMap> puildingPointer;

    void UpdateBuildingStatus(TreeCutOffOnMap* building);
    // Bound to the toggles: slow true for the slow toggle, false for the fast one.
    void ModeChanged(bool slow);
};
