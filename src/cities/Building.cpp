/*
 * Turns presses on a map building into left or right clicks on its cell, and keeps its worker
 * slots and their markers. A press starts in OnPointerDown, ages in OnFrame and ends there, on
 * exit or on release; mIsDown is the state these share, and clearing it keeps one press from
 * clicking twice. Worker counts and slot switches sit in two lists with the same index. Initialize
 * supplies the city, the cell and the slot controls the rest relies on. Changing counts does not
 * recolour the markers; UpdateLookAfterWorkersChange does that.
 */
#include "cities/Building.h"

#include <string>

#include "cities/PlayerCity.h"
#include "cities/WorkerSlot.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "map/HexTileParent.h"
#include "ui/CameraScript.h"
#include "ui/HexPanel.h"
#include "units/MapEnemy.h"

namespace {
constexpr int SlotCount = 3;
}

Building::Building() = default;

std::string Building::SlotPath(int k) { return "WorkerBackground" + std::to_string(k); }

// The middle part carries no number: k = 1 gives "WorkerBackground1/WorkerBackground/Worker1".
std::string Building::MarkerPath(int k) { return SlotPath(k) + "/WorkerBackground/Worker" + std::to_string(k); }

// ---- Presses ----

void Building::OnPointerEnter(const engine::PointerEvent&) {}

void Building::OnPointerExit(const engine::PointerEvent&) {
    // A press that leaves the building (or that the camera takes for a drag) is no click.
    mIsDown = false;
}

void Building::OnPointerDown(const engine::PointerEvent&) {
    if (CameraScript::isDragging) return;
    if (Game::myPlayer) Game::myPlayer->SetMouseOverIndex(TileIndex);
    mClickDuration = 0.0f;
    mIsDown = true;
}

void Building::OnFrame() {
    if (!mIsDown) return;
    mClickDuration += engine::Time::DeltaTime();
    if (mClickDuration > LongPressTime) {
        // Cleared before the click goes out, so the later release finds nothing pending. A press
        // aged 0.59 s that gets a 0.02 s frame reaches 0.61, passes 0.6 and clicks here while
        // still held.
        mIsDown = false;
        SendClick(true);
    }
}

void Building::OnPointerUp(const engine::PointerEvent&) {
    const bool pending = mIsDown;
    mIsDown = false;
    // Comes before the pending check, so the index set by OnPointerDown is also reset when a long
    // press or an exit has already ended the press.
    if (Game::myPlayer) Game::myPlayer->SetMouseOverIndex(-1);
    // Only the release of a press this building took is a click: a long press has
    // clicked already, and a press ignored during a drag gives nothing.
    if (!pending) return;
    if (mClickDuration <= LongPressTime) {
        SendClick(false);
        ShowInTilePanel();
    } else {
        SendClick(true);
    }
}

void Building::OnPointerClick(const engine::PointerEvent&) {}

void Building::SendClick(bool rightButton) { Game::HexClicked(TileIndex, OwnerCity, rightButton); }

void Building::ShowInTilePanel() {
    HexPanel::BuildingWasClicked(this);
}

// ---- Slots: switches and markers ----

void Building::ShowBuildingOptions(bool show) {
    // Initialize does not fill these handles; UpdateSlotVisibleDetails looks them up. One that is
    // still empty is skipped.
    for (engine::Handle<engine::Object>* bcg : {&WorkerBcg0, &WorkerBcg1, &WorkerBcg2})
        if (engine::Object* o = bcg->Get()) o->SetActive(show);
}

void Building::ChangeSlotEnabled(int id) {
    if (id < 0 || id >= static_cast<int>(slotEnable.size())) {
        engine::Log::Warning("Building: ChangeSlotEnabled: no slot " + std::to_string(id));
        return;
    }
    // Flips the switch alone and leaves the slot's worker count as it was; sharing the workers out
    // again is left to the city, so without an owner city the count stays.
    slotEnable[static_cast<size_t>(id)] = !slotEnable[static_cast<size_t>(id)];
    if (OwnerCity) OwnerCity->DistributeNewPopulationToAllBuildings();
}

// Gives the address of the member, not a copy, so UpdateSlotVisibleDetails can store the child it
// finds; an index outside 0 to 2 gives nullptr.
engine::Handle<engine::Object>* Building::SlotBackground(int k) {
    switch (k) {
        case 0:
            return &WorkerBcg0;
        case 1:
            return &WorkerBcg1;
        case 2:
            return &WorkerBcg2;
        default:
            return nullptr;
    }
}

void Building::UpdateLookAfterWorkersChange() {
    for (int k = 0; k < static_cast<int>(workersInSlots.size()); ++k) UpdateSlotVisibleDetails(k);
}

void Building::UpdateSlotVisibleDetails(int slot) {
    if (slot < 0 || slot >= static_cast<int>(workersInSlots.size()) || slot >= static_cast<int>(slotEnable.size()))
        return;
    engine::Object* self = Owner();
    if (!self) return;
    // Looked up below our own object, so hidden backgrounds are found and kept current too.
    for (int k = 0; k < SlotCount; ++k)
        if (engine::Handle<engine::Object>* bcg = SlotBackground(k); bcg && !bcg->Get())
            *bcg = self->FindChild(SlotPath(k));

    engine::Object* marker = self->FindChild(MarkerPath(slot));
    auto* renderer = marker ? marker->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    const int workers = workersInSlots[static_cast<size_t>(slot)];
    // With MaxSlotWorkers at 50, a count of 0 takes the empty colour, 1 to 49 the part colour, and
    // 50 or more the full one.
    if (workers <= 0)
        renderer->SetColour(EmptySlotColour());
    else if (workers < MaxSlotWorkers)
        renderer->SetColour(PartSlotColour());
    else
        renderer->SetColour(FullSlotColour());
    renderer->SetEnabled(slotEnable[static_cast<size_t>(slot)]);
}

// ---- Lifecycle ----

void Building::Initialize(PlayerCity* ownerCity, int tileIndex, engine::Object* owner) {
    OwnerCity = ownerCity;
    TileIndex = tileIndex;
    mOwnerObject = owner;
    engine::Object* self = Owner();
    const std::string name = self ? self->Name() : std::string();
    // Only three slots exist, whatever a template asks for.
    const int wired = MaxWorkerSlots < SlotCount ? MaxWorkerSlots : SlotCount;
    // A slot with no control and no marker would take workers nobody sees or can call
    // back (a watch tower has one slot of three entries): it stays switched off.
    for (int k = wired; k < static_cast<int>(slotEnable.size()); ++k) slotEnable[static_cast<size_t>(k)] = false;
    // With MaxWorkerSlots at 1, entries 1 and 2 have just been switched off, and slot 0 alone gets
    // its building, index and cell.
    for (int k = 0; k < wired; ++k) {
        engine::Object* background = self ? self->FindChild(SlotPath(k)) : nullptr;
        WorkerSlot* slot = background ? background->GetComponent<WorkerSlot>() : nullptr;
        if (slot) {
            slot->parentFarm = this;
            slot->index = k;
            slot->TileIndex = tileIndex;
        } else {
            engine::Log::Info("Building: Initialize: Could not find WorkerBackground: " + name + "/WorkerBackground" +
                              std::to_string(k));
        }
        engine::Object* marker = self ? self->FindChild(MarkerPath(k)) : nullptr;
        if (marker) {
            if (auto* renderer = marker->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
        } else {
            engine::Log::Info("TreeCutOffOnMap: Initialize: Could not find Worker: " + name + "/WorkerBackground" +
                              std::to_string(k) + "/WorkerBackground/Worker" + std::to_string(k));
        }
    }
    // Runs last, so a kind's override finds the city, the cell and the slot controls already set.
    InternalInit();
}

void Building::PreDestroyBuilding(bool beforeSceneReload) {
    if (engine::Object* o = Owner()) {
        // Deactivated in both cases; ahead of a scene reload that is all, and Destroy is not
        // called.
        o->SetActive(false);
        if (!beforeSceneReload) engine::Destroy(o);
    }
}

// ---- Workers ----

bool Building::EnemyOnTile() const { return MapEnemy::AnyEnemyOnTile(TileIndex); }

engine::Vector3 Building::TileCentre() const { return HexTileParent::GetSpawnPosition(TileIndex); }

// Counts the workers of switched-off slots too.
int Building::GetAllWorkersInBuilding() const {
    int sum = 0;
    for (int w : workersInSlots) sum += w;
    return sum;
}

int Building::AddWorkerToBuilding(int freeWorkers) {
    if (EnemyOnTile()) return 0;
    int added = 0;
    // Slots fill in order, and the result tells the caller how many workers were placed. With
    // counts 40, 0, 0, a limit of 50, the second slot off and 70 free workers, the first takes 10,
    // the third 50, and 60 is returned.
    for (size_t i = 0; i < workersInSlots.size() && i < slotEnable.size(); ++i) {
        if (!slotEnable[i]) continue;
        while (workersInSlots[i] < MaxSlotWorkers && added < freeWorkers) {
            workersInSlots[i] += 1;
            added += 1;
        }
    }
    return added;
}

void Building::SetZeroWorkersInBuilding() {
    for (int& w : workersInSlots) w = 0;
}

// Overwrites the counts instead of adding to them and checks no supply of free workers. An enemy
// on the cell empties all slots, and a slot without a switch entry counts as off.
void Building::SetMaxWorkersInBuilding() {
    const bool enemy = EnemyOnTile();
    for (size_t i = 0; i < workersInSlots.size(); ++i) {
        const bool enabled = i < slotEnable.size() && slotEnable[i];
        workersInSlots[i] = enemy || !enabled ? 0 : MaxSlotWorkers;
    }
}

// Capacity by switches alone, which an enemy on the cell does not lower: two slots on at 50 each
// give 100.
int Building::GetMaxWorkersInBuilding() const {
    int enabled = 0;
    for (bool e : slotEnable)
        if (e) ++enabled;
    return MaxSlotWorkers * enabled;
}
