#pragma once

#include <string>

#include "engine/Math.h"
#include "units/UnitID.h"

// A unit order: the recipe a unit is made from, with its type's statistics and, while
// it waits in a production queue, its progress. The per-type tables are static.
class CreatedUnit {
public:
    UnitID unitID = UnitID::INVALID;
    std::string unitName;
    int unitCount = 0;
    int HexId = 0;
    int MaxActionPoints = 0;
    float percentComplete = 0.0f;
    float productivityGain = 0.0f;
    bool isComplete = false;
    engine::Vector3 spawnPosition;
    int AttackPoints = 0;
    int DeffencePoints = 0;
    int MaxCount = 0;
    bool isNewCreated = false;

    void Initialize(UnitID id, std::string name, int mem);
    // The type's statistics; the recruit row sets the other fields itself and calls this.
    void InitByUnitType(UnitID id);
    // One turn of production at the given staffing ratio; completes only above 100.
    void Update(float progress);
    float GetEstimatedProgress(float buildingProductivity) const;
    // Gives the human player back the unspent share of the order's gold and alloys.
    void TryRefound() const;
    bool IsReversedFlip() const;

    // ---- Per-type tables ----
    // The long-range types (snipers, artillery).
    static bool isDistanceUnit(UnitID id);
    // Types that shoot instead of closing in.
    static bool isAttackDistanceUnitCapable(UnitID id);
    // Reach of a ranged attack in cells.
    static int GetUnitDistanceRange(UnitID id);
    static float GetGoldBuildPrice(UnitID id);
    static float GetAlloysPrice(UnitID id);
    static int UnitMaxSize(UnitID id);
    static int GetActionPointsCostForDistanceAttack(UnitID id);
    static bool IsReversedFlip(UnitID id);
};
