#pragma once

#include <memory>
#include <vector>

#include "units/UnitRef.h"

class CityBase;
class EnemyPlayerOnMap;
class EnemySpiders;
class PlayerBase;
class Unit;
struct SaveData;

// The coordinator of the two computer opponents (bandits, then spiders): their moves
// during a turn change, their per-turn update and the win test.
class MapEnemy {
public:
    // Held as players, so that tests can put a scripted opponent in their place.
    static std::shared_ptr<PlayerBase> EnemyPlayer1;   // bandits
    static std::shared_ptr<PlayerBase> EnemySpiders1;  // spiders
    static bool NextTourMovementsStarted;
    // The opponent unit the player tapped last (MapEnemySelection.cpp).
    static UnitRef LastSelectedUnit;

    // Selects a tapped opponent unit, or with nullptr unselects the one selected.
    static void SelectEnemyUnit(Unit* iUnit);

    // The real opponents, or nullptr when absent or stood in for.
    static EnemyPlayerOnMap* Bandits();
    static EnemySpiders* Spiders();

    // ---- A new map ----
    // Makes both opponents and places their camps and nests, after the first city.
    static void InitAfterMapCreate();
    static void InitBanditsForNewGame();
    static void InitSpidersForNewGame();
    // The next acceptable site from startPlace on (which it advances past), or -1 once
    // the last cell has been examined.
    static int FindHexForEnemyCamp(int& startPlace, PlayerBase& opponent);
    // Shows the figures of opponent units on visible cells (after a load).
    static void UpdateAllEnemyVisibility();

    static void NextTourStarting();
    // One frame of the opponents' moves, bandits first; ends with the next-turn sound.
    static void Update(float timeSinceLastUpdate);
    static bool IsOnNextTourMovements() { return NextTourMovementsStarted; }
    static void NextTourUpdate();
    // Camp-less units plus camps or nests of both opponents.
    static bool AnyEnemyOnMap();
    static bool AnyEnemyOnTile(int tileIndex);
    static void Clear(bool beforeSceneReload);
    // The opponents' part of a save: camps or nests with their garrisons, then camp-less units.
    static void Save(SaveData& data);
    static void Load(const SaveData& data);

    // ---- Cell queries over bandits, spiders and the human player, in that order ----
    // Units of u's side on the cell (u included), and with the flag those heading there.
    static std::vector<Unit*> GetAllayOfUnitOnTile(const Unit* u, int tileIndex, bool checkUnitsDestination);
    // The same list without u itself is not empty.
    static bool AnyAllayOfPlayerOnTile(const Unit* unit, int tileIndex, bool checkUnitsDestination);
    static std::vector<Unit*> GetEnemyOfUnitOnTile(const Unit* u, int tileIndex);
    static bool AnyEnemyOfPlayerOnTile(const Unit* u, int tileIndex);
    // Bandit and spider units on the cell, camp-less and garrison alike.
    static std::vector<Unit*> GetEnemyOnTile(int tileIndex);
    // The same for every cell of a map of this many cells, by cell index: one walk over
    // the opponents instead of one for each cell.
    static std::vector<std::vector<Unit*>> EnemiesByTile(size_t cells);
    // A centre of a city, camp or nest whose owner is an enemy of u's owner.
    static bool IsEnemyCityCenter(const Unit* u, int tileIndex, CityBase*& city);

private:
    // The three players in query order; missing ones are left out.
    static std::vector<PlayerBase*> AllPlayers();
};
