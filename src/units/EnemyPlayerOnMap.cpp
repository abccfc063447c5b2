/*
 * Turns a cell into desert with a bandit camp on it, and starts the orders that the base class has
 * already found a path for. If part of the path or the target cell is visible, the unit shoots or
 * walks through AttackOrMove; a wholly unseen move is started directly, with the other
 * StartMovingTo flag. The base class polls IsOrderDone to learn when the next order may follow.
 */
#include "units/EnemyPlayerOnMap.h"

#include <utility>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraController.h"
#include "units/CreatedUnit.h"
#include "units/EnemyCamp.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

void EnemyPlayerOnMap::AddCity(int hexId, std::string name) {
    HexTileParent* hex = Game::GetHex(hexId);
    if (!hex) return;
    // The cell turns to desert. The cell record itself is kept and rebuilt in place, so
    // the neighbours' cached pointers to it stay good.
    const float discovery = hex->discoverPercentage;
    hex->DestroyGameObj();
    hex->clouds.reset();
    hex->CityOwner = nullptr;
    hex->isCityCenter = false;
    hex->Pathfind = -1;
    hex->PathFindFromIndex = -1;
    hex->Create(hexId, MapTileFactory::Desert, false);
    hex->discoverPercentage = discovery;
    hex->UpdateVisibleMask();
    hex->InitNeighbors();
    for (HexTileParent* neighbour : hex->GetRoundHexes()) neighbour->CheckSouroundingTiles();

    const std::string& path = CommonAssets::EnemyCamp1.empty() ? std::string("Prefabs/Miasta/EnemyCamp1") : CommonAssets::EnemyCamp1;
    EnemyCityBase* camp = CreatePlaceObject(path, hexId, "The instantiated object does not have a CityBase component.");
    // On failure the cell stays desert, with no owner and no centre mark.
    if (!camp) return;
    hex->CityOwner = camp;
    hex->isCityCenter = true;
    camp->HexId = hexId;
    // CreatePlaceObject has just appended the camp to the list, so its number is the last one.
    camp->SetCityName(CityCount() - 1, std::move(name));
    camp->SetPlayer(this);
}

bool EnemyPlayerOnMap::IsOrderDone(const Unit& unit) const {
    // A shot or a fight keeps the order open just as a walk does.
    return !unit.IsMoving && !unit.IsAttackingFromDistance && !unit.IsFighting;
}

void EnemyPlayerOnMap::BeginOrder(unitAndOrders& current, Unit& unit) {
    const HexTileParent* target = Game::GetHex(current.Tile);
    const bool targetVisible = target && target->Visible;
    if (unit.IsPartOfPathVisible()) {
        if (targetVisible) {
            unit.CheckUnitVisible(current.Tile);
            CameraController::MoveCameraToTile(current.Tile, false);
        }
        AttackOrMove(current);
        return;
    }
    // When this returns true, the base class has already replaced the order that current refers
    // to, so neither current nor unit may be used for the dropped move.
    if (DropUnseenMoveOntoAlly(current, unit)) return;
    if (!targetVisible) {
        unit.StartMovingTo(current.Tile, true);
        return;
    }
    unit.CheckUnitVisible(current.Tile);
    AttackOrMove(current);
}

void EnemyPlayerOnMap::AttackOrMove(unitAndOrders& current) {
    Unit* unit = current.unit.Get();
    if (!unit) return;
    const int first = unit->GetNextHexIndex();
    if (first < 0) return;
    // Only the first cell of the path is tested, so a foe further along does not stop the unit
    // from setting out.
    if (MapEnemy::AnyEnemyOfPlayerOnTile(unit, first) && CreatedUnit::isAttackDistanceUnitCapable(unit->unitType)) {
        // The shot goes at the foe that blocks the way, wherever the path leads after it.
        unit->AttackFromDistance(first);
        return;
    }
    unit->StartMovingTo(current.Tile, false);
}
