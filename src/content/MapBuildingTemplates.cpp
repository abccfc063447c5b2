// The map buildings ("Prefabs/MapBuildings/..."): the building's picture, a hit shape on
// the root for presses, and a row of worker slots under it, each a slot control with
// its background and the marker that is tinted by how full the slot is. The slots show
// only while the city's building options are open.
#include <string>

#include "cities/BuildingUnderConstruction.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "cities/WorkerSlot.h"
#include "engine/HitShape.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace {

using engine::Object;
using engine::Vector3;

// The picture, disc and marker take rising orders, so a disc covers the picture and the marker
// stays visible on its disc.
constexpr int PictureOrder = 4;
constexpr int SlotOrder = 5;
constexpr int MarkerOrder = 6;

Object& Child(Object& parent, const std::string& name, Vector3 local = {}) {
    Object* child = engine::CreateObject(name, &parent);
    child->SetLocalPosition(local);
    return *child;
}

// The sprite goes on a child, but the hit box goes on the building itself, so presses land on the
// object that carries the building component. Width and height size only that box, not the
// drawing.
void Picture(Object& building, const char* name, const char* sprite, float width, float height) {
    Object& picture = Child(building, name);
    // A still layer of the map, drawn through the renderer's cached chunks.
    picture.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite), PictureOrder)
        ->SetStillLayer(true);
    building.AddComponent<engine::HitShape>()->SetBox(width, height);
}

// Slot k: "WorkerBackground<k>" (control and hit shape) > "WorkerBackground" (disc) >
// "Worker<k>" (marker), in a row centred under the picture.
void WorkerSlots(Object& building, int slots, float y) {
    constexpr float spacing = 0.52f;
    for (int k = 0; k < slots; ++k) {
        // Centres the row on x = 0: three slots give -0.52, 0 and 0.52, and a single slot gives 0.
        // The hit circles below are 0.48 wide, so neighbours at this spacing stay 0.04 apart and a
        // press can't land on two slots.
        const float x = (static_cast<float>(k) - static_cast<float>(slots - 1) * 0.5f) * spacing;
        Object& slot = Child(building, "WorkerBackground" + std::to_string(k), {x, y, -0.01f});
        slot.AddComponent<WorkerSlot>();
        slot.AddComponent<engine::HitShape>()->SetCircle(0.24f);
        Object& disc = Child(slot, "WorkerBackground");
        disc.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Map/Extra/worker/WorkerBackground"),
                                                  SlotOrder);
        // Depth adds up through the parents: the slot's -0.01 and this -0.005 put the marker at
        // -0.015, in front of its disc and the picture.
        Object& marker = Child(disc, "Worker" + std::to_string(k), {0.0f, 0.0f, -0.005f});
        marker.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite("Map/Extra/worker/Worker"),
                                                    MarkerOrder);
        // Switching off the slot hides its disc and marker too, since they hang below it.
        slot.SetActive(false);
    }
}

// The count given to WorkerSlots repeats MaxWorkerSlots, and nothing ties the two together, so
// change both at once; the same holds for the other builders. The row's y is minus half the box
// height, here -0.7 for 1.4.
void BuildFarm(Object& root) {
    auto* farm = root.AddComponent<Farm>();
    farm->BuildingType = CommonAssets::MapBuilding::Farm;
    farm->MaxWorkerSlots = 3;
    farm->MaxSlotWorkers = 50;
    Picture(root, "farmImage", "Map/buildings/farm3", 1.8f, 1.4f);
    WorkerSlots(root, 3, -0.7f);
}

void BuildWatchTower(Object& root) {
    auto* tower = root.AddComponent<WatchTower>();
    tower->BuildingType = CommonAssets::MapBuilding::WatchTower;
    tower->MaxWorkerSlots = 1;
    tower->MaxSlotWorkers = 5;
    Picture(root, "IMG", "Map/buildings/tower1/towerSummer", 0.96f, 1.56f);
    WorkerSlots(root, 1, -0.8f);
}

void BuildTreeCut(Object& root) {
    auto* cutter = root.AddComponent<TreeCutOffOnMap>();
    cutter->BuildingType = CommonAssets::MapBuilding::TreeCutOffSlow;
    cutter->MaxWorkerSlots = 3;
    cutter->MaxSlotWorkers = 50;
    // Agrees with the slow building type set above and with the SlowCut toggle of the
    // CutTreeOptions template, which is the one created with true.
    cutter->isSlowCutOff = true;
    Picture(root, "IMG", "Map/buildings/WoodCutter/WoodCuttSummer", 1.6f, 1.3f);
    WorkerSlots(root, 3, -0.65f);
}

void BuildGather(Object& root) {
    auto* gatherer = root.AddComponent<GatherOldMaterials>();
    gatherer->BuildingType = CommonAssets::MapBuilding::GatherOldMaterials;
    gatherer->MaxWorkerSlots = 3;
    gatherer->MaxSlotWorkers = 50;
    Picture(root, "IMG", "Map/Extra/buildings/gatherMaterials", 1.6f, 1.3f);
    WorkerSlots(root, 3, -0.65f);
}

void BuildConstructionSite(Object& root) {
    auto* site = root.AddComponent<BuildingUnderConstruction>();
    site->BuildingType = CommonAssets::MapBuilding::GeneralBuild;
    site->MaxWorkerSlots = 3;
    site->MaxSlotWorkers = 20;
    // Every site built from this template starts at zero progress with a modifier of 1, so a
    // caller wanting other values must set them after the template has run.
    site->constructionProgress = 0.0f;
    site->constructionTimeModifier = 1.0f;
    Picture(root, "IMG", "Map/Extra/buildings/constructionSite", 1.6f, 1.3f);
    WorkerSlots(root, 3, -0.65f);
}

// These constants exist for their initialisers, which register each builder under its path during
// static initialisation. The path is the lookup key, so renaming one means changing whatever asks
// for it.
const bool farmRegistered = engine::Resources::RegisterTemplate("Prefabs/MapBuildings/Farm", BuildFarm);
const bool towerRegistered = engine::Resources::RegisterTemplate("Prefabs/MapBuildings/WatchTower", BuildWatchTower);
const bool cutterRegistered = engine::Resources::RegisterTemplate("Prefabs/MapBuildings/TreeCut", BuildTreeCut);
const bool gatherRegistered = engine::Resources::RegisterTemplate("Prefabs/MapBuildings/Gather", BuildGather);
const bool siteRegistered =
    engine::Resources::RegisterTemplate("Prefabs/MapBuildings/BuildingGeneral", BuildConstructionSite);

}  // namespace
