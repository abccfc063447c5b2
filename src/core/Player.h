#pragma once

#include <string>
#include <vector>

#include "core/PlayerBase.h"
#include "units/UnitID.h"

class PlayerCity;
struct SaveData;

// The human player: founds and keeps the cities, holds the units and the stock, and
// updates them at the end of every minor turn.
class Player : public PlayerBase {
public:
    Player();

    int MActualSelectedUnitIndex = -1;
    int MouseOverTileIndex = -1;
    int LastMouseOverTileIndex = -1;
    int LastMouseUpdate = -1;
    std::vector<int> mUnitMoveVisibleHex;
    static int skipUpdateCounter;

    CityBase* GetCity(int id) override;
    PlayerCity* GetPlayerCity(int id);
    // Founds a city on a cell; nullptr when the cell or the town template is unusable.
    PlayerCity* FoundNewCity(int hexId, std::string name, int population);
    void AddCity(int hexId, std::string name) override;
    void InitializeFirstCityAtStart(int hexId) override;
    void UpdateCityBorders();
    void AddCiviliansByScoutConfirmed(int hexId);
    void AddUnit(PlayerCity* iCity, const CreatedUnit& unit) override;
    void RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) override;
    void Clear(bool beforeSceneReload);
    // Rebuilds resources, cities with their buildings, and units from a loaded record.
    void Load(const SaveData& sData);
    void NextTourUpdate() override;
    void UpdateGoldProduction();
    float calculateActualGoldProduction();
    float GetExpectedResource(CommonAssets::Resources type) override;
    void UpdateCultureAndTech();
    float GetTechnologyProduction();
    bool TryBuyUnit(int count, UnitID unitID);
    void UpdateHexVisibility();
    void Update(float dt) override;
    void UnitUncaveringTile(int UnitOnHex, float value) override;
    void UnitJustMovedFromTile(int actualUnitMoveHex) override;

    // ---- Selection and the move area (PlayerSelection.cpp) ----
    // The unit at a list position, or nullptr for a position that is not in the list.
    Unit* GetUnit(int index) const;
    bool SelectUnit(int mUnitIndex, bool select);
    void RightButtonPressedOnTile(int mSelectedUnitIndex, int tileIndex);
    void SelectNextUnit(bool skipUnitsWithPendingActions);
    void SelectOtherUnit(int unitID, bool AfterThisOne, bool skipUnitsWithPendingActions);
    void SetMouseOverIndex(int index);
    void UpdateUnitMoveOptionsOnTiles(int indexOfUnit, float dt);
    void CalculateUnitMoveAfterMove();
    void ClearUnitMove();
    // The existing neighbours in the order L, UL, DL, UR, R, DR.
    std::vector<int> AddAllRoundHexToMoveVector(int index);
    // A unit entered a cell: it uncovers what it sees and goes on while it has points.
    bool UnitMovedATile(int actualUnitMoveHex, Unit* iUnit) override;
    void UnitMoveEnded(int actualUnitMoveHex, Unit* iUnit) override;

private:
    // Raises a cell's discovery to at least value and marks it visited.
    static void Uncover(HexTileParent& hex, float value);
};
