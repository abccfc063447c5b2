#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"

class Building;
class BuildingUnderConstruction;

// The tile panel: describes the selected cell or map building, offers the building's
// deconstruction and holds extra options (the tree cutter's mode switch). Finds its
// scene objects by name on first use; the model refreshes it by direct calls.
class HexPanel {
public:
    static engine::Handle<engine::Object> WorldTileDescriptionPanel;
    static engine::Handle<engine::Object> WorldTileDescription1;
    static engine::Handle<engine::Object> WorldTileDescription2;
    static engine::Handle<engine::Object> DeconstructOptions;
    static engine::Handle<engine::Object> AdditionalPlace;
    static bool isVisible;
    static int HexID;
    // Weak, so a building torn down elsewhere reads as none.
    static engine::Handle<Building> actualBuildingSelected;

    // False when the panel is missing; otherwise shows or hides it and returns show.
    static bool InitPanel(bool show);
    static void Load();
    static void ShowTileDetails(int hexId, bool show);
    static void BuildingWasClicked(Building* building);
    static void UpadatePaneldata();
    static void UpdateForTheSameBuilding();
    static void BuildingCreationFinished(BuildingUnderConstruction* construction, int tileIndex,
                                         CommonAssets::MapBuilding buildingToConstruct);
    static void DeconstructBuilding();
    static void HideTileDetails();
    static void ClearBuildingOptions();

    // The texts shown (empty when the object or its label is missing).
    static std::string TitleText();
    static std::string BodyText();
};
