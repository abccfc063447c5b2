/*
 * Sets up the bandits and the spiders on a new map, runs their moves at a turn change and tells
 * which units stand together or against one another on a cell. Both opponents live in shared
 * static pointers, and either may be empty. A turn change begins with NextTourStarting, which
 * raises a flag once both have prepared; Update then advances them frame by frame and lowers the
 * flag when both are done. The lists returned here hold plain pointers to units that the players
 * own, so they are for immediate use and not for keeping.
 */
#include "units/MapEnemy.h"

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/PlayerBase.h"
#include "engine/Random.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/Localization.h"
#include "ui/Sound.h"
#include "units/EnemyCityBase.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
#include "units/Unit.h"

std::shared_ptr<PlayerBase> MapEnemy::EnemyPlayer1;
std::shared_ptr<PlayerBase> MapEnemy::EnemySpiders1;
bool MapEnemy::NextTourMovementsStarted = false;

// The selected unit is missing here because it has its own reset beside its definition in
// MapEnemySelection.cpp.
static const engine::StaticReset mapEnemyReset([] {
    MapEnemy::EnemyPlayer1.reset();
    MapEnemy::EnemySpiders1.reset();
    MapEnemy::NextTourMovementsStarted = false;
});

EnemyPlayerOnMap* MapEnemy::Bandits() { return dynamic_cast<EnemyPlayerOnMap*>(EnemyPlayer1.get()); }
EnemySpiders* MapEnemy::Spiders() { return dynamic_cast<EnemySpiders*>(EnemySpiders1.get()); }

// ---- A new map ----

namespace {

// Places up to `wanted` sites in one pass over the cells, then lets each spawn.
void PlaceSites(PlayerBase& opponent, int wanted, const std::string& name) {
    // Carried from one search to the next, so a cell that was passed over is not examined again.
    // The pass can therefore end with fewer sites than wanted.
    int startPlace = 0;
    const int cells = static_cast<int>(Game::myMapOfHexes.size());
    // Every call advances startPlace, so the pass ends with the last cell at the latest.
    while (opponent.CityCount() < wanted && startPlace < cells) {
        const int site = MapEnemy::FindHexForEnemyCamp(startPlace, opponent);
        if (site < 0) break;
        opponent.AddCity(site, name);
    }
    for (int i = 0; i < opponent.CityCount(); ++i)
        if (CityBase* place = opponent.GetCity(i)) place->UpdateUnitsState();
}

}  // namespace

// The player's cities must already stand, since the search measures distances to them. Bandits
// settle first, so the nests are searched for on a map that already has the camps.
void MapEnemy::InitAfterMapCreate() {
    InitBanditsForNewGame();
    InitSpidersForNewGame();
    LastSelectedUnit.Reset();
}

void MapEnemy::InitBanditsForNewGame() {
    auto bandits = std::make_shared<EnemyPlayerOnMap>();
    bandits->TEAM_NUMBER = 1;
    // Stored before any site is placed, so a cell query made during placing meets the new opponent
    // and not the one it replaces.
    EnemyPlayer1 = bandits;
    PlaceSites(*bandits, CommonAssets::BanditsCampsOnNewMap(), Localization::Get("BanditsName", "Bandits"));
}

void MapEnemy::InitSpidersForNewGame() {
    auto spiders = std::make_shared<EnemySpiders>();
    spiders->TEAM_NUMBER = 1;
    EnemySpiders1 = spiders;
    PlaceSites(*spiders, CommonAssets::SpiderNestOnNewMap(), "Nest");
}

// Tests run from cheap to costly, and the first failure moves on to the next cell. Since
// startPlace is advanced as a cell is read, the caller can go on from there after a hit.
int MapEnemy::FindHexForEnemyCamp(int& startPlace, PlayerBase& opponent) {
    const int cells = static_cast<int>(Game::myMapOfHexes.size());
    if (startPlace < 0) startPlace = 0;
    while (startPlace < cells) {
        const int index = startPlace++;
        HexTileParent* hex = Game::GetHex(index);
        if (!hex || hex->TerrainType == 0 || hex->CityOwner) continue;

        // The loops below test ok before each step because the assignment overwrites it: without
        // that test a distant second city would cancel the refusal by a near first one. The
        // comparison is strict, so with a minimum of 5 a distance of 5 is refused and 6 passes.
        bool ok = true;
        if (Player* player = Game::myPlayer.get())
            for (int c = 0; ok && c < player->CityCount(); ++c)
                if (CityBase* city = player->GetCity(c))
                    ok = HexTileParent::EstimateHexDistanceOfTwoHexes(index, city->HexId) > CommonAssets::MinDistancePlayer;
        // Measures only to this opponent's own sites. Sites of the other opponent are kept away by
        // the CityOwner tests on the cell and its neighbours.
        for (int c = 0; ok && c < opponent.CityCount(); ++c)
            if (CityBase* place = opponent.GetCity(c))
                ok = HexTileParent::EstimateHexDistanceOfTwoHexes(index, place->HexId) > CommonAssets::MinDistanceCamps();
        if (!ok) continue;

        // Neighbours beyond the map edge count neither as water nor as owned land.
        int water = 0;
        for (int n : hex->GetAllAroundIndexes()) {
            const HexTileParent* neighbour = Game::GetHex(n);
            if (!neighbour) continue;
            if (neighbour->CityOwner) ok = false;
            if (neighbour->TerrainType == 0) ++water;
        }
        if (!ok || water > CommonAssets::MaxWaterTilesAroundEnemyCamp) continue;
        bool campLessHere = false;
        for (const auto& unit : opponent.mUnits)
            if (unit && unit->UnitOnHex == index) campLessHere = true;
        if (campLessHere) continue;
        if (!opponent.IsThisPlaceOKForCitySettle(hex)) continue;
        // Leaves some suitable cells to chance, as otherwise the sites would fill the first ones
        // in index order. A cell that loses the draw is gone for this pass, so -1 can come back
        // even from a map with good places.
        if (engine::Random::Range(0, 70) < 30) return index;
    }
    return -1;
}

void MapEnemy::UpdateAllEnemyVisibility() {
    for (PlayerBase* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()}) {
        if (!enemy) continue;
        // Camp-less units and garrisons are kept in separate lists, so both have to be walked.
        for (const auto& unit : enemy->mUnits)
            if (unit && !unit->IsRemoved()) unit->CheckUnitVisible(-1);
        for (int i = 0; i < enemy->CityCount(); ++i)
            if (CityBase* place = enemy->GetCity(i))
                for (const auto& unit : place->mUnits)
                    if (unit && !unit->IsRemoved()) unit->CheckUnitVisible(-1);
    }
}

// ---- The turn change ----

void MapEnemy::NextTourStarting() {
    if (EnemyPlayer1) EnemyPlayer1->PrepareMovesForNextTour();
    if (EnemySpiders1) EnemySpiders1->PrepareMovesForNextTour();
    NextTourMovementsStarted = true;
}

// UpdateAI returns true once an opponent has finished, and a missing opponent counts as finished.
// While the spiders still move, the bandits are asked again in each frame, so their UpdateAI must
// go on returning true after its end.
void MapEnemy::Update(float timeSinceLastUpdate) {
    if (!NextTourMovementsStarted) return;
    const bool banditsDone = !EnemyPlayer1 || EnemyPlayer1->UpdateAI(timeSinceLastUpdate);
    if (!banditsDone) return;
    const bool spidersDone = !EnemySpiders1 || EnemySpiders1->UpdateAI(timeSinceLastUpdate);
    if (!spidersDone) return;
    Sound::PlaySound(SoundID::SOUND_NEXT_TOUR, 0);
    NextTourMovementsStarted = false;
}

void MapEnemy::NextTourUpdate() {
    if (EnemyPlayer1) EnemyPlayer1->NextTourUpdate();
    if (EnemySpiders1) EnemySpiders1->NextTourUpdate();
}

// A camp or nest counts even with no unit in it, so the result turns false only when the sites are
// gone too.
bool MapEnemy::AnyEnemyOnMap() {
    size_t count = 0;
    for (const auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (enemy) count += enemy->mUnits.size() + enemy->mCitys.size();
    return count > 0;
}

bool MapEnemy::AnyEnemyOnTile(int tileIndex) {
    size_t count = 0;
    for (const auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (enemy) count += enemy->GetUnitsOnTile(tileIndex).size();
    return count > 0;
}

void MapEnemy::Clear(bool beforeSceneReload) {
    for (auto* enemy : {EnemyPlayer1.get(), EnemySpiders1.get()}) {
        if (!enemy) continue;
        if (auto* real = dynamic_cast<EnemyPlayerBase*>(enemy)) {
            real->ClearAll(beforeSceneReload);
            continue;
        }
        // Runs backwards so that removing a city does not shift the indexes still to come.
        for (int i = static_cast<int>(enemy->mCitys.size()) - 1; i >= 0; --i) {
            if (CityBase* city = enemy->GetCity(i)) city->ClearUnits(beforeSceneReload);
            enemy->RemoveCity(i, beforeSceneReload);
        }
    }
}

std::vector<PlayerBase*> MapEnemy::AllPlayers() {
    std::vector<PlayerBase*> players;
    for (PlayerBase* p : {EnemyPlayer1.get(), EnemySpiders1.get(), static_cast<PlayerBase*>(Game::myPlayer.get())})
        if (p) players.push_back(p);
    return players;
}

std::vector<Unit*> MapEnemy::GetAllayOfUnitOnTile(const Unit* u, int tileIndex, bool checkUnitsDestination) {
    std::vector<Unit*> found;
    if (!u) return found;
    for (PlayerBase* p : AllPlayers()) {
        // Same side means "not an enemy", so units of another player on that side are listed as
        // well.
        if (p->IsEnemyOf(u->PlayerOwner)) continue;
        for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, checkUnitsDestination))
            if (!unit->IsRemoved()) found.push_back(unit);
    }
    return found;
}

bool MapEnemy::AnyAllayOfPlayerOnTile(const Unit* unit, int tileIndex, bool checkUnitsDestination) {
    std::vector<Unit*> allies = GetAllayOfUnitOnTile(unit, tileIndex, checkUnitsDestination);
    for (auto it = allies.begin(); it != allies.end(); ++it)
        if (*it == unit) {
            // The erase makes the iterator invalid, so the loop has to end here.
            allies.erase(it);
            break;
        }
    return !allies.empty();
}

std::vector<Unit*> MapEnemy::GetEnemyOfUnitOnTile(const Unit* u, int tileIndex) {
    std::vector<Unit*> found;
    if (!u) return found;
    for (PlayerBase* p : AllPlayers()) {
        if (!p->IsEnemyOf(u->PlayerOwner)) continue;
        for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, false))
            if (!unit->IsRemoved()) found.push_back(unit);
    }
    return found;
}

bool MapEnemy::AnyEnemyOfPlayerOnTile(const Unit* u, int tileIndex) { return !GetEnemyOfUnitOnTile(u, tileIndex).empty(); }

std::vector<Unit*> MapEnemy::GetEnemyOnTile(int tileIndex) {
    std::vector<Unit*> found;
    for (PlayerBase* p : {EnemyPlayer1.get(), EnemySpiders1.get()})
        if (p)
            for (Unit* unit : p->GetUnitsObjOnTile(tileIndex, false))
                if (!unit->IsRemoved()) found.push_back(unit);
    return found;
}

std::vector<std::vector<Unit*>> MapEnemy::EnemiesByTile(size_t cells) {
    std::vector<std::vector<Unit*>> byTile(cells);
    std::vector<Unit*> units;
    for (PlayerBase* p : {EnemyPlayer1.get(), EnemySpiders1.get()}) {
        if (!p) continue;
        units.clear();
        p->ListUnitsOnMap(units);
        for (Unit* unit : units)
            if (unit && !unit->IsRemoved() && unit->UnitOnHex >= 0 && static_cast<size_t>(unit->UnitOnHex) < cells)
                byTile[static_cast<size_t>(unit->UnitOnHex)].push_back(unit);
    }
    return byTile;
}

bool MapEnemy::IsEnemyCityCenter(const Unit* u, int tileIndex, CityBase*& city) {
    HexTileParent* hex = Game::GetHex(tileIndex);
    if (!u || !hex || !hex->isCityCenter || !hex->CityOwner) return false;
    // The owner is first only compared by address with the current players and is called only
    // after a match. A null owner never matches, because AllPlayers leaves out empty entries. The
    // city argument is written only when the result is true.
    PlayerBase* owner = hex->CityOwner->GetPlayerOwner();
    // Only a player still in the game owns anything: a replaced opponent's camps are inert.
    bool live = false;
    for (PlayerBase* p : AllPlayers())
        if (p == owner) live = true;
    if (!live || !owner->IsEnemyOf(u->PlayerOwner)) return false;
    city = hex->CityOwner;
    return true;
}
