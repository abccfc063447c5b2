#pragma once

#include "engine/Handle.h"
#include "engine/Object.h"
#include "ui/NotifyMe.h"

class HexTileParent;
class PlayerCity;

// The small build menu a city's cell carries on the map while the city panel is open: a
// build icon that opens a column of the map buildings the cell allows.
class MapBuildingMenue : public NotifyMe {
public:
    // The code the build icon sends.
    static constexpr int BuildIconCode = -2;

    MapBuildingMenue(PlayerCity* cityIndex, HexTileParent* tile);
    ~MapBuildingMenue() override;

    ::HexTileParent* HexTileParent = nullptr;
    // Weak: a menu left on the map after its city is gone must reach nobody.
    engine::Handle<PlayerCity> CityOwner;
    engine::Handle<engine::Object> BuildingMenu;
    engine::Handle<engine::Object> BuildIcon;
    engine::Handle<engine::Object> CutTreeOption;
    engine::Handle<engine::Object> BuildAFarmOption;
    engine::Handle<engine::Object> GatherMaterials;
    engine::Handle<engine::Object> BuildAWatchTowerOption;
    engine::Handle<engine::Object> StartPositionObj;
    bool BUILDState = false;

    void SetCityOwner(PlayerCity* city);
    void Show(bool show);
    void OnNotify(NotifyType type, int param1, int param2) override;

private:
    bool CreateMenu();
    void ToggleAndShow();
};
