/*
 * Resolves fights between units, against cities and from a distance. Fight runs a timer frame by
 * frame, picks the opponent on the first frame and settles the result when the time is up;
 * ApplyMeleeOutcome then turns FightWasLost and the remembered foe or city into removal, advance
 * or retreat. A blow works on the stage counts, so StartFighting must fill them before TakeHit and
 * EndFighting must turn them back into the unit count afterwards. FightFromDistance has its own
 * target but shares the timer and the FightStarted flag with the melee.
 */
#include <algorithm>
#include <cmath>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/PlayerBase.h"
#include "engine/Random.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/Sound.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// The factor TakeHit multiplies into the share of men hit, so a higher number means heavier losses
// for the defender. Attackers without a case, such as ENEMY_SPIDER2 or a settler, get 0.35 against
// everybody.
float Unit::GetUnitTypeAttackMultiplier(UnitID attacker, UnitID defender) {
    const bool opponent = IsOpponentType(defender);
    switch (attacker) {
        case UnitID::UNIT_SCOUT:
            if (defender == UnitID::ENEMY_BANDIT) return 0.3f;
            if (defender == UnitID::ENEMY_SPIDER) return 0.2f;
            if (defender == UnitID::ENEMY_SPIDER2) return 0.1f;
            return 0.25f;
        case UnitID::UNIT_LIGHT_WARRIOR:
            // Must come before the general opponent value, which would otherwise give 0.4 for this
            // type too.
            if (defender == UnitID::ENEMY_SPIDER2) return 0.3f;
            return opponent ? 0.4f : 0.6f;
        case UnitID::UNIT_SNIPER: return opponent ? 0.7f : 0.6f;
        case UnitID::UNIT_ARTILERY: return opponent ? 0.4f : 0.6f;
        case UnitID::ENEMY_BANDIT:
            switch (defender) {
                case UnitID::UNIT_SCOUT: return 0.35f;
                case UnitID::UNIT_LIGHT_WARRIOR: return 0.1f;
                case UnitID::UNIT_SNIPER: return 0.9f;
                case UnitID::UNIT_ARTILERY: return 0.5f;
                default: return 0.4f;
            }
        case UnitID::ENEMY_SPIDER:
            switch (defender) {
                case UnitID::UNIT_SCOUT: return 0.3f;
                case UnitID::UNIT_LIGHT_WARRIOR: return 0.2f;
                case UnitID::UNIT_SNIPER: return 0.9f;
                case UnitID::UNIT_ARTILERY: return 0.3f;
                default: return 0.45f;
            }
        default: return 0.35f;
    }
}

// Splits the healthy men into two stages and a reserve. The three counts add up to the healthy
// men, and EndFighting relies on that sum to rebuild the unit count.
void Unit::StartFighting() {
    HowManyTimesWasFighting += 1;
    const int healthy = std::max(HealthyMen(), 0);
    // Half the maximum is a fraction for an odd maximum: 12 of a scout's 25 are fewer
    // than half, so they fight as a weakened unit.
    if (UnitMaxCount >= 1 && static_cast<float>(healthy) < static_cast<float>(UnitMaxCount) / 2.0f) {
        // A weakened unit throws every healthy man into one stage.
        UnitsFightStage1 = healthy;
        UnitsFightStage2 = 0;
        UnitsNotFighting = 0;
        return;
    }
    UnitsNotFighting = 0;
    // The first stage takes the odd man: 25 healthy men split into 13 and 12 before the cap.
    UnitsFightStage1 = (healthy + 1) / 2;
    UnitsFightStage2 = healthy - UnitsFightStage1;
    // Men above the cap move to the reserve instead of being dropped, otherwise EndFighting would
    // count them as dead.
    for (int* stage : {&UnitsFightStage1, &UnitsFightStage2})
        if (*stage > MaxUnitsInStage) {
            UnitsNotFighting += *stage - MaxUnitsInStage;
            *stage = MaxUnitsInStage;
        }
}

void Unit::EndFighting() {
    // Every side keeps its wounded in its count, so they are subtracted once only.
    const int unhurt = std::max(UnitsFightStage1 + UnitsFightStage2 + UnitsNotFighting, 0);
    UnitsFightStage1 = 0;
    UnitsFightStage2 = 0;
    UnitsNotFighting = 0;
    // Men who were hit but not wounded are in neither number, and that is how they die. With 14
    // men left in the counts and 7 wounded the unit ends at 21.
    SetUnitCount(unhurt + UnitWoundedCount);
}

// Takes one blow on one stage. Attack 100 against 25 fighting men gives 4; Defense() of 1 divides
// by 2, factor 0.6 gives 1.2, and a scout hitting a bandit (0.3) gives 0.36. A stage of 13 then
// has 4.68 men hit, rounded to 5, which leaves 8. Some of the 5 may come back as wounded, the
// others are lost.
void Unit::TakeHit(int& stage, int power, UnitID attackerType, float factor, float woundShare, float singleWoundChance,
                   int opponentExtraLoss) {
    // An empty stage takes no loss at all, not even the extra one. This is the case for the second
    // stage of a weakened unit.
    if (stage <= 0) return;
    // Counted at the time of the blow, so the second blow is spread over the men the first one
    // left.
    const float fighting = static_cast<float>(std::max(UnitsFightStage1 + UnitsFightStage2, 1));
    // The added 1 lets a defence of 0 divide by 1; a defence of -1 or lower goes to the branch
    // without division.
    const int defence = Defense() + 1;
    float r = 0.0f;
    if (defence <= 0) {
        // No defence left (artillery on desert): any real blow hits the whole stage,
        // where the division would give infinity or nonsense.
        r = power > 0 ? 1.0f : 0.0f;
    } else {
        r = static_cast<float>(power) / fighting;
        r = r / static_cast<float>(defence);
        r = r * factor;
        r = r * GetUnitTypeAttackMultiplier(attackerType, unitType);
        r = std::clamp(r, 0.0f, 1.0f);
    }
    const float hitMen = r * static_cast<float>(stage);
    // With the default rounding mode a tie goes to the even number, so exactly 0.5 men hit gives 0
    // and falls through to the chance below.
    const int k = static_cast<int>(std::nearbyint(hitMen));
    if (k > 0) {
        stage = std::max(stage - k, 0);
        // At least 1, so the random range has an upper bound above its lower bound of 0.
        const int woundTop = std::max(static_cast<int>(std::ceil(woundShare * static_cast<float>(k))), 1);
        UnitWoundedCount += engine::Random::Range(0, woundTop);
        return;
    }
    // Reached when the blow rounded to nobody: one man may still be wounded by chance.
    if (engine::Random::Value() < singleWoundChance && stage >= 1) {
        stage -= 1;
        UnitWoundedCount += 1;
    }
    // An opponent loses men even to a blow that rounded to nobody. They are not added to the
    // wounded, so they are dead, and a small stage can be emptied this way.
    if (IsOpponentType(unitType)) stage = std::max(stage - opponentExtraLoss, 0);
}

void Unit::TakeHit1(int power, UnitID attackerType) {
    const int extra = CommonAssets::Difficulty == CommonAssets::DifficultyLevel::Easy ? 2 : 1;
    TakeHit(UnitsFightStage1, power, attackerType, 0.6f, 0.9f, 0.25f, extra);
}

void Unit::TakeHit2(int power, UnitID attackerType) {
    TakeHit(UnitsFightStage2, power, attackerType, 0.4f, 0.7f, 0.3f, 1);
}

// Both sides fill their stages before the first blow, then strike in turn with this unit first.
// The result means lost for this unit: it is true while the foe has any healthy man, even if this
// unit has men left too. Without a foe nothing happens and the result is false.
bool Unit::FightWithAnotherUnit(Unit* enemy, int) {
    Unit* foe = enemy ? enemy : mEnemyDuringFight.Get();
    if (!foe) return false;
    StartFighting();
    foe->StartFighting();
    foe->TakeHit1(GetAttack(true), unitType);
    TakeHit1(foe->GetAttack(true), foe->unitType);
    foe->TakeHit2(GetAttack(true), unitType);
    TakeHit2(foe->GetAttack(true), foe->unitType);
    EndFighting();
    foe->EndFighting();
    return foe->HealthyMen() > 0;
}

bool Unit::FightWithEnemyCity(Unit* enemy, CityBase* city) { return city ? city->AttackedByUnit(enemy) : false; }

// The offset runs from the other unit to this one, the opposite of the step offset FaceDirection
// takes, so the comparison signs are reversed as well. It overwrites dx and dy, which AdvanceStep
// walks with; a new step has to set them again.
bool Unit::GetFlipStateTowardUnit(const Unit* other) {
    dx = mPosition.x - other->mPosition.x;
    dy = mPosition.y - other->mPosition.y;
    return ReverseFlip ? dx > 0.0f : dx < 0.0f;
}

// Returns false while the fight is running and true on the frame that settles it. The remembered
// foe or city stays set, because ApplyMeleeOutcome still needs it.
bool Unit::Fight(float dt) {
    const int tile = FightTileIndex();
    if (!FightStarted) {
        mCityDuringFight.Reset();
        mEnemyDuringFight.Reset();
        FightStarted = true;
        const std::vector<Unit*> foes = MapEnemy::GetEnemyOfUnitOnTile(this, tile);
        Unit* foe = nullptr;
        // A military unit on the cell defends before a civilian; a civilian is fought when nobody
        // else stands there.
        for (Unit* candidate : foes)
            if (!candidate->IsUnitCivilian()) {
                foe = candidate;
                break;
            }
        if (!foe && !foes.empty()) foe = foes.front();
        if (foe) {
            mEnemyDuringFight = foe;
            // The foe's figures fight too and turn towards this unit. This has to be ended on the
            // foe as well when the time is up.
            foe->SetFightingInScript(true, this);
        } else {
            CityBase* city = nullptr;
            if (MapEnemy::IsEnemyCityCenter(this, tile, city)) mCityDuringFight = city;
        }
    }
    SetFightingInScript(true, nullptr);
    FightTime += dt;
    if (FightTime <= GetFightTime()) return false;

    SetFightingInScript(false, nullptr);
    FightTime = 0.0f;
    TourLastTimeFighted = Game::GetTourNumber();
    FightStarted = false;
    if (Unit* foe = mEnemyDuringFight.Get()) {
        foe->SetFightingInScript(false, nullptr);
        FightWasLost = FightWithAnotherUnit(foe, tile);
    } else if (CityBase* city = mCityDuringFight.Get()) {
        FightWasLost = FightWithEnemyCity(this, city);
    } else {
        // The foe went while the fight ran, or nobody was there.
        mEnemyDuringFight.Reset();
        FightWasLost = false;
    }
    return true;
}

// Runs once after Fight has returned true. A lost fight removes the unit or walks it back; a won
// one removes the foe or takes the city and moves in.
void Unit::ApplyMeleeOutcome() {
    if (FightWasLost) {
        if (UnitCount <= 0) {
            if (PlayerOwner) PlayerOwner->RemoveUnit(this, true, false);
            return;
        }
        // FightWasLost stays set during the walk back: AdvanceStep reads it on arrival to stop the
        // walk there, and clears it.
        GoBackAfterFight();
        return;
    }
    const int tile = FightTileIndex();
    if (Unit* foe = mEnemyDuringFight.Get()) {
        NextTileIsABattle = 0;
        mEnemyDuringFight.Reset();
        if (foe->PlayerOwner) foe->PlayerOwner->RemoveUnit(foe, true, false);
        if (mRemoved) return;
        // Won with nobody left (an opponent's last man lost to the extra loss): no unit
        // of no men stays on the map.
        if (UnitCount <= 0) {
            if (PlayerOwner) PlayerOwner->RemoveUnit(this, true, false);
            return;
        }
        CityBase* city = nullptr;
        // Beating the garrison does not take the city, so the unit steps back to the cell before
        // it. FightWasLost is false here, so on arrival the path may lead into the city cell
        // again.
        if (MapEnemy::IsEnemyCityCenter(this, tile, city))
            GoBackAfterFight();
        else
            AdvanceIntoFightTile();
        return;
    }
    if (CityBase* city = mCityDuringFight.Get()) {
        // Cleared before the advance, so that the arrival is handled as a plain step and moves
        // UnitOnHex, not as the start of another fight.
        NextTileIsABattle = 0;
        AdvanceIntoFightTile();
        mCityDuringFight.Reset();
        if (PlayerBase* owner = city->GetPlayerOwner()) owner->CityWasAttackedAndLost(city);
        Sound::PlayUnitNestDestroykSound(unitType);
        return;
    }
    // Nobody to fight: the step ends as a plain step in the next frame.
    NextTileIsABattle = 0;
    IsMoving = true;
    // No distance is below 0, so the next AdvanceStep takes its arrival branch at once.
    lastDistance = 0.0f;
}

void Unit::AdvanceIntoFightTile() {
    const int tile = FightTileIndex();
    IsMoving = true;
    mDestination = HexTileParent::GetSpawnPosition(tile);
    mDestination.z = mPosition.z;
    dx = mDestination.x - mPosition.x;
    // GetNextDestination stops a battle step short in x only, so x is what remains to walk; the
    // snap on arrival settles y.
    dy = 0.0f;
    lastDistance = 999999.0f;
    SetFiguresRunning(true);
}

void Unit::GoBackAfterFight() {
    // actualHexIndex is one past the fight cell, so 2 less is the cell before it. With path 5, 6,
    // 7 and a fight on 6 it goes from 2 to 0, which is cell 5.
    actualHexIndex -= 2;
    if (actualHexIndex < 0) {
        // The fight was the walk's first step: the way back is the cell it began on,
        // put in front so the rest of the path stays as it was.
        actualHexIndex = 0;
        MovePathOverHex.insert(MovePathOverHex.begin(), IndexOfStartMovingTile);
    }
    if (!GetNextDestination(-1, true)) {
        // No walk back means no arrival that would clear the flag, so it is cleared here.
        FightWasLost = false;
        StopWalk(0.0f);
    }
}

// Only records the target and the pending action; UpdateStep runs the attack in the following
// frames. A negative id means the last cell of the path, or -1 without a path.
void Unit::AttackFromDistance(int HexTileId) {
    if (mRemoved) return;
    IsAttackingFromDistance = true;
    mDistanceAttackTarget = HexTileId >= 0 ? HexTileId : (MovePathOverHex.empty() ? -1 : MovePathOverHex.back());
    SetPendingAction(UnitActions::DistanceAttack);
}

// Like Fight, returns true on the frame the shot lands. It also returns true when nobody was on
// the cell, so UpdateStep charges the action points for a miss too.
bool Unit::FightFromDistance(float dt) {
    const int target = mDistanceAttackTarget;
    if (!FightStarted) {
        FightStarted = true;
        SetFightingInScript(true, nullptr);
        if (const HexTileParent* hex = Game::GetHex(target)) {
            const engine::Vector3 cell = hex->hexGameObject ? hex->Position() : HexTileParent::GetSpawnPosition(target);
            dx = cell.x - mPosition.x;
            dy = cell.y - mPosition.y;
            FaceDirection(dx);
        }
    }
    FightTime += dt;
    if (FightTime <= GetFightTime()) return false;

    FightStarted = false;
    FightTime = 0.0f;
    SetFightingInScript(false, nullptr);
    TourLastTimeFighted = Game::GetTourNumber();
    const std::vector<Unit*> targets = MapEnemy::GetEnemyOfUnitOnTile(this, target);
    CityBase* city = nullptr;
    if (targets.empty()) {
        // No city falls to a ranged attack; the city only hears of it.
        if (MapEnemy::IsEnemyCityCenter(this, target, city)) city->AttackedByUnit(this);
        return true;
    }
    // Removing one unit may make another go, so the loop holds handles and skips those that have
    // become null.
    std::vector<UnitRef> hit(targets.begin(), targets.end());
    for (const UnitRef& ref : hit) {
        Unit* unit = ref.Get();
        if (!unit) continue;
        if (unit->TakeHitFromDistance(this) && unit->PlayerOwner) unit->PlayerOwner->RemoveUnit(unit, true, false);
    }
    return true;
}

// The whole healthy strength stands in the first stage, without reserve or cap, and takes a single
// blow of twice the attack. The attacker takes nothing in return. True means no man is left, not
// even a wounded one, and the caller removes the unit.
bool Unit::TakeHitFromDistance(Unit* attacker) {
    const int power = 2 * attacker->GetAttack(false);
    UnitsFightStage1 = std::max(HealthyMen(), 0);
    UnitsFightStage2 = 0;
    UnitsNotFighting = 0;
    TakeHit1(power, attacker->unitType);
    EndFighting();
    return UnitCount <= 0;
}
