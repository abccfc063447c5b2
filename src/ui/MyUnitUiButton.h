#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "units/UnitActions.h"

class UnitActionScript;

// One action button of the unit panel: made from its template under a holder, or found
// as a child of the panel; both forwarders on it report to the panel.
class MyUnitUiButton {
public:
    MyUnitUiButton(std::string iPath, engine::Object* iParent, UnitActions iAction, bool iUsePrefab);

    std::string path;
    engine::Handle<engine::Object> mParent;
    UnitActions mAction = UnitActions::Invalid;
    bool UsePrefab = false;
    // The template's path once it was found among the registered templates.
    std::string mPrefab;
    engine::Handle<engine::Object> mButton;
    engine::Handle<engine::Object> mSelect;
    engine::Handle<UnitActionScript> action1;
    engine::Handle<UnitActionScript> action2;

    void Load();
    void SetActive(bool active);
    void Deselect();
    void Destroy();
    void SetUintID(int id);
    // Whether the button is shown in the scene (itself and its parents).
    bool IsShown() const;
};
