#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"

class PlayerCity;

// A map building on one cell of a city's territory (farm, watch tower, ...): the base
// with its worker slots, their markers and the presses on the building. The kinds add
// their yields and turn steps.
class Building : public engine::Component {
public:
    Building();

    CommonAssets::MapBuilding BuildingType = CommonAssets::MapBuilding::No;
    int MaxWorkerSlots = 3;
    int MaxSlotWorkers = 50;
    std::vector<int> workersInSlots{0, 0, 0};
    std::vector<bool> slotEnable{true, true, true};
    PlayerCity* OwnerCity = nullptr;
    int TileIndex = 0;
    engine::Handle<engine::Object> WorkerBcg0, WorkerBcg1, WorkerBcg2;
    float mClickDuration = 0.0f;
    bool mIsDown = false;

    // A press held longer than this is a right click.
    static constexpr float LongPressTime = 0.6f;

    // ---- Presses ----
    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnFrame() override;
    // Drops a pending press without a click: the cell that passed the press on has
    // already answered it (long press) or lost it (left the cell, released elsewhere).
    void CancelPress() { mIsDown = false; }

    // ---- Virtual operations of the kinds ----
    virtual void ShowBuildingOptions(bool show);
    virtual void ChangeSlotEnabled(int id);
    virtual int GetFoodProduction() { return 0; }
    virtual int GetBuildingsMaterialsProduction() { return 0; }
    virtual float GetTreesProduction() { return 0.0f; }
    virtual float GetCurrentTreeCuttingOff() { return 0.0f; }
    virtual void PreDestroyBuilding(bool beforeSceneReload);
    virtual void NextTourUpdate() {}
    virtual void InternalInit() {}
    // Wires the slot controls and markers; owner is kept for the kinds and read by none.
    virtual void Initialize(PlayerCity* ownerCity, int tileIndex, engine::Object* owner = nullptr);
    virtual void TryRefound() {}

    // ---- Worker slots ----
    int GetAllWorkersInBuilding() const;
    // Fills enabled slots one worker at a time, at most freeWorkers; none while an
    // enemy stands on the cell.
    int AddWorkerToBuilding(int freeWorkers);
    void SetZeroWorkersInBuilding();
    void SetMaxWorkersInBuilding();
    int GetMaxWorkersInBuilding() const;
    // Redraws the worker markers.
    void UpdateLookAfterWorkersChange();
    void UpdateSlotVisibleDetails(int slot);

    // Marker colours: an empty slot, a slot in use, a full slot.
    static engine::Color EmptySlotColour() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static engine::Color PartSlotColour() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static engine::Color FullSlotColour() { return {0.0f, 1.0f, 0.0f, 1.0f}; }

    // Child paths of slot k below the building's object.
    static std::string SlotPath(int k);
    static std::string MarkerPath(int k);

protected:
    // Whether an opponent unit stands on the building's cell.
    virtual bool EnemyOnTile() const;
    // The cell centre, where the building's floating texts rise.
    engine::Vector3 TileCentre() const;
    // The tile panel shows this building (the release over a tower, cutter or site).
    void ShowInTilePanel();

    engine::Handle<engine::Object> mOwnerObject;

private:
    void SendClick(bool rightButton);
    engine::Handle<engine::Object>* SlotBackground(int k);
};
