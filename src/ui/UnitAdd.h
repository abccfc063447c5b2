#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "units/UnitID.h"

class CityBuildingBase;
namespace engine::ui {
class InputField;
class Label;
}  // namespace engine::ui

// A row of the city panel offering one unit type: the wanted number of men, its price,
// and the add control that places the order in the building's queue.
class UnitAdd : public engine::Component {
public:
    UnitID unitID = UnitID::INVALID;
    int unitCount = 25;
    CityBuildingBase* parentBuilding = nullptr;
    engine::Handle<engine::ui::Label> Label;
    engine::Handle<engine::ui::InputField> UnitCountLabel;

    UnitAdd();
    void Init(CityBuildingBase* iparentBuilding, engine::ui::Label* iLabel, UnitID id,
              engine::ui::InputField* iUnitCountLabel);
    // Anything but a whole number from 1 to the type's largest size less one falls back to
    // that largest size, shown in the field.
    void SetUnitWantedSize(const std::string& newValue);
    void OnClickAddUnit();
};
