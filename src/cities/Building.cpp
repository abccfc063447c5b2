#include "cities/Building.h"

#include "engine/Object.h"
#include "units/MapEnemy.h"

Building::Building() { runsEachFrame = false; }

void Building::Initialize(PlayerCity* ownerCity, int tileIndex) {
    OwnerCity = ownerCity;
    TileIndex = tileIndex;
}

void Building::PreDestroyBuilding(bool beforeSceneReload) {
    if (engine::Object* o = Owner()) {
        o->SetActive(false);
        if (!beforeSceneReload) engine::Destroy(o);
    }
}

bool Building::EnemyOnTile() const { return MapEnemy::AnyEnemyOnTile(TileIndex); }

int Building::GetAllWorkersInBuilding() const {
    int sum = 0;
    for (int w : workersInSlots) sum += w;
    return sum;
}

int Building::AddWorkerToBuilding(int freeWorkers) {
    if (EnemyOnTile()) return 0;
    int added = 0;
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

void Building::SetMaxWorkersInBuilding() {
    const bool enemy = EnemyOnTile();
    for (size_t i = 0; i < workersInSlots.size(); ++i) {
        const bool enabled = i < slotEnable.size() && slotEnable[i];
        workersInSlots[i] = enemy || !enabled ? 0 : MaxSlotWorkers;
    }
}

int Building::GetMaxWorkersInBuilding() const {
    int enabled = 0;
    for (bool e : slotEnable)
        if (e) ++enabled;
    return MaxSlotWorkers * enabled;
}
