/*
 * Gives the tower a single worker slot of up to five workers.
 */
#include "cities/WatchTower.h"

WatchTower::WatchTower() {
    BuildingType = CommonAssets::MapBuilding::WatchTower;
    MaxWorkerSlots = 1;
    MaxSlotWorkers = 5;
}

void WatchTower::OnPointerClick(const engine::PointerEvent&) { ShowInTilePanel(); }
