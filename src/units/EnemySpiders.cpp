/*
 * Places spider nests under forest or ruins, and starts the walks that the base class has found a
 * path for. There is no shooting branch: an order that is not dropped becomes a StartMovingTo
 * call, and visibility decides its flag and whether the camera follows.
 */
#include "units/EnemySpiders.h"

#include <utility>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "map/CommonAssets.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraController.h"
#include "units/SpiderNest.h"
#include "units/Unit.h"

void EnemySpiders::AddCity(int hexId, std::string name) {
    HexTileParent* hex = Game::GetHex(hexId);
    if (!hex) return;
    const std::string& path = CommonAssets::SpiderNest1.empty() ? std::string("Prefabs/Miasta/SpiderNest") : CommonAssets::SpiderNest1;
    EnemyCityBase* nest = CreatePlaceObject(path, hexId, "The instantiated object does not have a SpiderNest component.");
    // The cell is changed only once the nest exists, so a failed template leaves it as it was.
    if (!nest) return;
    hex->CityOwner = nest;
    hex->isCityCenter = true;

    HexTile* tile = hex->hexTile.Get();
    if (hex->TerrainType == MapTileFactory::Grass && tile && !tile->HasTreefeature()) {
        hex->AddForest(0.7f);
        // Nests are placed after the map's joins were run: the new forest joins its
        // neighbours' and they join it, as they do once the game is loaded.
        hex->UpdateFeatures();
        tile->UpdateSurroundingFeatures();
    }
    // A forest found here is brought to full cover, whether it was just added at 0.7 or stood
    // before. Without one, the nest gets ruins instead.
    if (HexAdditionalFeature* forest = tile ? tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree) : nullptr) {
        forest->featurePercent = 1.0f;
        forest->UpdateTreeLook(1.0f);
    } else {
        hex->AddRuins(1);
    }
    nest->HexId = hexId;
    nest->SetCityName(CityCount() - 1, std::move(name));
    nest->SetPlayer(this);
    // The forest or ruins take the nest's look.
    hex->SetWinter(Game::IsWinter);
}

// The fight flags are not consulted, so the order ends as soon as the walk does.
bool EnemySpiders::IsOrderDone(const Unit& unit) const { return !unit.IsMoving; }

void EnemySpiders::BeginOrder(unitAndOrders& current, Unit& unit) {
    const HexTileParent* target = Game::GetHex(current.Tile);
    const bool targetVisible = target && target->Visible;
    if (unit.IsPartOfPathVisible()) {
        if (targetVisible) {
            unit.CheckUnitVisible(current.Tile);
            CameraController::MoveCameraToTile(current.Tile, false);
        }
        unit.StartMovingTo(current.Tile, false);
        return;
    }
    if (DropUnseenMoveOntoAlly(current, unit)) return;
    // The path is unseen at this point, so the flag is true only if the target is unseen as well.
    unit.StartMovingTo(current.Tile, !targetVisible);
}
