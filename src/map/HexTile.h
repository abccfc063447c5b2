#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "map/CommonAssets.h"
#include "map/HexAdditionalFeature.h"

class Building;
class HexTileParent;

// The component on every cell object: the cell's features (forest, ruins) and, with
// the map's pointer input, its clicks and building rules.
class HexTile : public engine::Component {
public:
    // Joins the frame loop only while a press on the cell is held, for its long-press
    // timing: thousands of idle cells cost the frame nothing.
    HexTile() { runsEachFrame = false; }

    HexTileParent* parent = nullptr;
    std::vector<std::unique_ptr<HexAdditionalFeature>> AdditionalFeatures;

    // ---- Features ----
    // Position of the listed feature of that type, or of a new one made with obj (an
    // offered object is not taken when the type is already listed).
    int AddOtherObject(CommonAssets::MapFeatures type, engine::Object* obj);
    void RemoveAllAdditionalFeatures();
    void removeAdditionalFeature(CommonAssets::MapFeatures type);
    void RemoveFeature(CommonAssets::MapFeatures type) { removeAdditionalFeature(type); }
    void UpdateSurroundingFeatures();
    HexAdditionalFeature* GetAdditionalFeature(CommonAssets::MapFeatures type) const;
    bool HasFeature(CommonAssets::MapFeatures type) const { return GetAdditionalFeature(type) != nullptr; }
    bool HasTreefeature() const { return HasFeature(CommonAssets::MapFeatures::Tree); }
    bool HasNofeature() const { return AdditionalFeatures.empty(); }

    // ---- Territory ----
    void UpdateCitySelection();

    // ---- Building rules (HexTilePointer.cpp) ----
    // The map building of the cell's owner city standing here, or nullptr.
    Building* GetBuildingOnTile() const;
    bool HasBuilding(CommonAssets::MapBuilding type, bool countUnderConstruction) const;
    bool HasFarmOnTile() const;
    bool HasAnyBuildingThatExpandsCity() const;
    bool CanBuildFarm(bool ignorrTree, bool ReportError) const;
    bool ShowFarmOption() const;
    bool ShowBuildAWatchTowerOption() const;
    bool ShowGatherMaterials() const;

    // ---- Selection marker ----
    void SelectThisTile(bool select);
    void SetSelect(bool select, bool isSingleTile);

    // ---- Pointer input: presses become left and right map clicks ----
    float mClickDuration = 0.0f;
    bool mIsDown = false;
    float mLastClickTime = 0.0f;
    float mDoubleClickTimeWindow = 0.3f;
    bool mWasDoubleClick = false;

    // A press held longer than this is a right click.
    static constexpr float LongPressTime = 0.3f;
    // A release later than this after its press is no click.
    static constexpr float LongestClick = 0.6f;

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnFrame() override;

private:
    void SendClick(bool rightButton);
    // Ends the press passed on to the cell's building, which must not click for it again.
    void DropBuildingPress();
};
