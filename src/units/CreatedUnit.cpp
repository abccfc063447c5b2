/*
 * Holds the figures of each unit type and follows one order from its setup to completion or
 * refund. An order gets its defaults first and its type's figures from InitByUnitType second;
 * Update then raises percentComplete, and TryRefound pays back the part not yet built. The static
 * lookups need no order and also serve the city panel's prices and sizes.
 */
#include "units/CreatedUnit.h"

#include <utility>

#include "core/Game.h"
#include "core/Player.h"

void CreatedUnit::Initialize(UnitID id, std::string name, int mem) {
    unitID = id;
    unitName = std::move(name);
    unitCount = mem;
    isComplete = false;
    percentComplete = 0.0f;
    productivityGain = 35.0f;
    MaxActionPoints = 5;
    // Has to come last, since it lowers the default of 5 action points for some types: a sniper
    // ends with 2, a scout keeps 5.
    InitByUnitType(id);
}

// Sets the size limit, attack and defence for every type, but action points for four types only.
// Callers must give MaxActionPoints a value beforehand.
void CreatedUnit::InitByUnitType(UnitID id) {
    MaxCount = UnitMaxSize(id);
    switch (id) {
        case UnitID::UNIT_SCOUT: AttackPoints = 1; DeffencePoints = 1; break;
        case UnitID::UNIT_LIGHT_WARRIOR: AttackPoints = 4; DeffencePoints = 5; break;
        case UnitID::UNIT_SETTLER: AttackPoints = 0; DeffencePoints = 1; break;
        case UnitID::UNIT_SNIPER: AttackPoints = 5; DeffencePoints = 1; MaxActionPoints = 2; break;
        case UnitID::ENEMY_BANDIT: AttackPoints = 5; DeffencePoints = 1; MaxActionPoints = 3; break;
        case UnitID::ENEMY_SPIDER: AttackPoints = 5; DeffencePoints = 2; MaxActionPoints = 2; break;
        case UnitID::ENEMY_SPIDER2: AttackPoints = 5; DeffencePoints = 3; MaxActionPoints = 1; break;
        case UnitID::UNIT_CIVIL: AttackPoints = 0; DeffencePoints = 3; break;
        case UnitID::UNIT_ARTILERY: AttackPoints = 4; DeffencePoints = 0; break;
        default: AttackPoints = 1; DeffencePoints = 1; break;
    }
}

void CreatedUnit::Update(float progress) {
    // At a gain of 35 and a progress of 1, three calls give 35, 70 and 105; the last is cut to 100
    // and completes the order.
    percentComplete += productivityGain * progress;
    if (percentComplete > 100.0f) {
        percentComplete = 100.0f;
        isComplete = true;
    }
}

// The percentage one Update call would add at this productivity, worked out without changing the
// order.
float CreatedUnit::GetEstimatedProgress(float buildingProductivity) const { return productivityGain * buildingProductivity; }

void CreatedUnit::TryRefound() const {
    Player* player = Game::myPlayer.get();
    if (!player) return;
    const float men = static_cast<float>(unitCount);
    // Ten snipers at 40 percent return 0.35 × 10 × 60 / 100 = 2.1 gold and, by the same sum, 1.2
    // alloys. A finished order returns nothing.
    const float gold = (GetGoldBuildPrice(unitID) * men) * (100.0f - percentComplete) / 100.0f;
    const float alloys = (GetAlloysPrice(unitID) * men) * (100.0f - percentComplete) / 100.0f;
    player->AddResource(CommonAssets::Gold, gold);
    player->AddResource(CommonAssets::Alloys, alloys);
}

bool CreatedUnit::IsReversedFlip() const { return IsReversedFlip(unitID); }

bool CreatedUnit::IsReversedFlip(UnitID id) {
    switch (id) {
        case UnitID::UNIT_LIGHT_WARRIOR:
        case UnitID::UNIT_SETTLER:
        case UnitID::UNIT_SNIPER:
        case UnitID::ENEMY_BANDIT:
        case UnitID::ENEMY_SPIDER:
        case UnitID::ENEMY_SPIDER2:
        case UnitID::UNIT_CIVIL: return true;
        default: return false;
    }
}

// The same two types have a range of 2 in GetUnitDistanceRange.
bool CreatedUnit::isDistanceUnit(UnitID id) { return id == UnitID::UNIT_SNIPER || id == UnitID::UNIT_ARTILERY; }

bool CreatedUnit::isAttackDistanceUnitCapable(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SCOUT:
        case UnitID::UNIT_LIGHT_WARRIOR:
        case UnitID::UNIT_SNIPER:
        case UnitID::ENEMY_BANDIT:
        case UnitID::UNIT_ARTILERY: return true;
        default: return false;
    }
}

int CreatedUnit::GetUnitDistanceRange(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SCOUT:
        case UnitID::UNIT_LIGHT_WARRIOR: return 1;
        case UnitID::UNIT_SNIPER:
        case UnitID::UNIT_ARTILERY: return 2;
        default: return 0;
    }
}

// The price is per man, so callers multiply it by the number of men.
float CreatedUnit::GetGoldBuildPrice(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SCOUT: return 0.1f;
        case UnitID::UNIT_LIGHT_WARRIOR: return 0.3f;
        case UnitID::UNIT_SETTLER: return 0.2f;
        case UnitID::UNIT_SNIPER: return 0.35f;
        case UnitID::UNIT_ARTILERY: return 0.5f;
        default: return 0.1f;
    }
}

// Also per man. Zero marks a type that needs no alloys, which UnitAdd checks before writing an
// alloy total.
float CreatedUnit::GetAlloysPrice(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SNIPER: return 0.2f;
        case UnitID::UNIT_ARTILERY: return 5.0f;
        default: return 0.0f;
    }
}

int CreatedUnit::UnitMaxSize(UnitID id) {
    switch (id) {
        case UnitID::UNIT_SCOUT: return 25;
        case UnitID::UNIT_LIGHT_WARRIOR: return 30;
        case UnitID::UNIT_SETTLER: return 30;
        case UnitID::UNIT_SNIPER: return 15;
        // Artillery and the enemy types, among others, share this limit.
        default: return 20;
    }
}

// The cost is the same for every type, so the parameter has no name.
int CreatedUnit::GetActionPointsCostForDistanceAttack(UnitID) { return 2; }
