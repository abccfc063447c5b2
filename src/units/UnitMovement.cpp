/*
 * Walks a unit along MovePathOverHex one cell at a time and decides what each step is: a plain
 * step, a melee or a shot. StartMovingTo begins the path, GetNextDestination prepares one step,
 * and Update moves the figure until AdvanceStep sees the arrival and asks the owner whether to go
 * on. actualHexIndex is one past the cell of the current step, which is why FightTileIndex looks
 * one entry back. UnitOnHex changes on arrival, not at the start of a step, so during a melee the
 * unit still belongs to the cell it came from.
 */
#include <algorithm>
#include <cmath>

#include "cities/CityBase.h"
#include "core/Game.h"
#include "core/PlayerBase.h"
#include "engine/Log.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/PathFind.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"
#include "ui/UnitPanel.h"

namespace {

bool AreNeighbours(int a, int b) {
    for (HexDirection direction :
         {HexDirection::L, HexDirection::UL, HexDirection::DL, HexDirection::UR, HexDirection::R, HexDirection::DR})
        if (HexTileParent::GetNeighbour(a, direction) == b) return true;
    return false;
}

// Leaves z out, which is drawing depth and not part of the way.
float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    const float ddx = a.x - b.x;
    const float ddy = a.y - b.y;
    return std::sqrt(ddx * ddx + ddy * ddy);
}

}  // namespace

engine::Vector3 Unit::GetPositionBasedOnTilePos(engine::Vector3 pos, int positionOnTile) {
    if (positionOnTile == 1) pos.y += 0.4f * CommonAssets::HexDistance;
    return pos;
}

void Unit::SetMovePath(const std::vector<int>& path) {
    // A walk in progress keeps the path it set out on.
    if (IsBusy()) return;
    MovePathOverHex = path;
}

// Looks one entry past actualHexIndex: with path 5, 6, 7 and index 0 it gives 6. A path of one
// cell gives -1.
int Unit::GetDestination() const {
    const int next = actualHexIndex + 1;
    if (MovePathOverHex.size() > 1 && actualHexIndex >= 0 && next < static_cast<int>(MovePathOverHex.size()))
        return MovePathOverHex[static_cast<size_t>(next)];
    return -1;
}

int Unit::GetNextHexIndex() const { return MovePathOverHex.empty() ? -1 : MovePathOverHex.front(); }

// An empty path gives false, even if the unit's own cell is visible.
bool Unit::IsPartOfPathVisible() const {
    if (MovePathOverHex.empty()) return false;
    if (const HexTileParent* hex = Game::GetHex(UnitOnHex); hex && hex->Visible) return true;
    return std::any_of(MovePathOverHex.begin(), MovePathOverHex.end(), [](int index) {
        const HexTileParent* hex = Game::GetHex(index);
        return hex && hex->Visible;
    });
}

// A cell holds one military and one civilian unit of the same side, so only an ally of the same
// kind blocks the way.
bool Unit::UnitCanEnterATile(int hexId) const {
    const bool military = !IsUnitCivilian();
    for (const Unit* ally : MapEnemy::GetAllayOfUnitOnTile(this, hexId, false)) {
        if (military && !ally->IsUnitCivilian()) return false;
        if (!military && ally->IsUnitCivilian()) return false;
    }
    return true;
}

// Takes the place the first ally on the cell leaves free, or place 0 when alone. mDestination must
// already be the cell's position, as the offset is added to it.
void Unit::FixUnitDestinationPositionWehenManyUnitsOnTile(int DestinationHexID) {
    const Unit* first = nullptr;
    for (const Unit* ally : MapEnemy::GetAllayOfUnitOnTile(this, DestinationHexID, false))
        if (ally != this) {
            first = ally;
            break;
        }
    if (!first) {
        PositionUnitOnTile = 0;
        return;
    }
    PositionUnitOnTile = first->PositionUnitOnTile == 0 ? 1 : 0;
    mDestination = GetPositionBasedOnTilePos(mDestination, PositionUnitOnTile);
}

// A step with no sideways part is not mirrored, so the figures go back to the drawing's own
// facing.
void Unit::FaceDirection(float stepDx) {
    MirrorFigures((!ReverseFlip && stepDx > 0.0f) || (ReverseFlip && stepDx < 0.0f));
}

// With now set, the unit is placed on the cell at once, its path is dropped and the owner hears of
// both the move and its end. Otherwise it follows MovePathOverHex; the cell given is just compared
// with the unit's own, so the path has to be set before.
void Unit::StartMovingTo(int HexTilleId, bool now) {
    if (HexTilleId == UnitOnHex || IsMoving || mRemoved) return;
    if (now) {
        if (!Game::GetHex(HexTilleId)) return;
        UnitOnHex = HexTilleId;
        MovePathOverHex.clear();
        const HexTileParent* hex = Game::GetHex(HexTilleId);
        const engine::Vector3 cell = hex->hexGameObject ? hex->Position() : HexTileParent::GetSpawnPosition(HexTilleId);
        SetPosition(engine::Vector3{cell.x, cell.y, mPosition.z});
        if (PlayerOwner) {
            PlayerOwner->UnitMovedATile(UnitOnHex, this);
            PlayerOwner->UnitMoveEnded(UnitOnHex, this);
        }
        return;
    }
    // Kept for GoBackAfterFight, since the path itself does not contain the starting cell.
    IndexOfStartMovingTile = UnitOnHex;
    actualHexIndex = 0;
    if (!GetNextDestination(-1, false)) {
        Sound::PlayUnitCantMoveSound(unitType);
        return;
    }
    NotificationText::InformUser(NotificationType::UNIT_STARTED_MOVING, unitType);
    SetPendingAction(UnitActions::Moving);
}

// Prepares the step to the next path entry and returns false if it is refused. The index moves on
// before the checks, so after a refusal it is already past the refused cell.
bool Unit::GetNextDestination(int overrideIndex, bool SkipCheckingSamePlaceWhenRun) {
    if (MovePathOverHex.empty() || actualHexIndex >= static_cast<int>(MovePathOverHex.size()) || actualHexIndex < 0)
        return false;
    int tile = MovePathOverHex[static_cast<size_t>(actualHexIndex)];
    actualHexIndex += 1;
    if (overrideIndex != -1) {
        MovePathOverHex[static_cast<size_t>(actualHexIndex - 1)] = overrideIndex;
        tile = overrideIndex;
    }
    // A step goes to a neighbour; only a walk back after a fight returns to the cell the
    // unit still stands on.
    const bool backToOwnCell = SkipCheckingSamePlaceWhenRun && tile == UnitOnHex;
    if (!Game::GetHex(tile) || (!backToOwnCell && !AreNeighbours(UnitOnHex, tile))) return false;

    IsMoving = true;
    mDestination = HexTileParent::GetSpawnPosition(tile);
    mDestination.z = mPosition.z;

    CityBase* city = nullptr;
    // Units are looked for before the city, so a garrison has to be beaten first. 1 means a fight
    // with a unit, 2 with a city, 0 a plain step.
    if (MapEnemy::AnyEnemyOfPlayerOnTile(this, tile))
        NextTileIsABattle = 1;
    else if (MapEnemy::IsEnemyCityCenter(this, tile, city))
        NextTileIsABattle = 2;
    else
        NextTileIsABattle = 0;

    // The walk back skips this check, as it returns to a cell the unit has not given up.
    if (!SkipCheckingSamePlaceWhenRun && !UnitCanEnterATile(tile)) {
        IsMoving = false;
        return false;
    }
    // A refused step leaves the unit where it stands, at the place it holds there.
    const int placeHere = PositionUnitOnTile;
    FixUnitDestinationPositionWehenManyUnitsOnTile(tile);

    if (NextTileIsABattle > 0) {
        if (IsUnitCivilian()) {
            NotificationText::InformUser(NotificationType::INFO_UNIT_SAY_NO, unitType);
            IsMoving = false;
            PositionUnitOnTile = placeHere;
            return false;
        }
        if (HealthyMen() <= 0) {
            NotificationText::InformUser(NotificationType::TOO_WOUNDED_TO_ATTACK, unitType);
            IsMoving = false;
            PositionUnitOnTile = placeHere;
            return false;
        }
    }

    dx = mDestination.x - mPosition.x;
    dy = mDestination.y - mPosition.y;
    FaceDirection(dx);
    if (NextTileIsABattle > 0) {
        // A battle step stops 0.4 of a hex short, on the side the unit comes from: with a distance
        // of 10, going from x 0 to 10 stops at 6. The facing is set before this, from the full
        // offset.
        mDestination.x += 0.4f * CommonAssets::HexDistance * (dx >= 0.0f ? -1.0f : 1.0f);
        dx = mDestination.x - mPosition.x;
    }
    SetFiguresRunning(true);
    if (PlayerOwner) PlayerOwner->UnitJustMovedFromTile(UnitOnHex);
    // Larger than a real distance on the map, so the first frame of the step does not count as the
    // arrival.
    lastDistance = 999999.0f;
    return true;
}

void Unit::Update(float dt) {
    UpdateScope scope;
    if (!mRemoved) UpdateStep(dt);
}

// A running shot comes first, then a melee, then walking.
void Unit::UpdateStep(float dt) {
    if (IsAttackingFromDistance) {
        if (FightFromDistance(dt)) {
            IsAttackingFromDistance = false;
            // The shot runs owner code for the units it removes, so this unit's state is checked
            // before its points are touched.
            if (mRemoved) return;
            ActionPoints = std::max(ActionPoints - CreatedUnit::GetActionPointsCostForDistanceAttack(unitType), 0);
            UnitPanel::UpdateUnitState(this);
            return;
        }
    }
    if (mRemoved) return;
    if (IsFighting) {
        if (Fight(dt)) {
            // Cleared before the outcome, which may start a walk; left set, the next frame would
            // begin another fight instead.
            IsFighting = false;
            ApplyMeleeOutcome();
        }
        return;
    }
    if (IsMoving) AdvanceStep(dt);
}

void Unit::AdvanceStep(float dt) {
    // dx and dy hold the whole offset of the step, so a step takes 1 / StepSpeed seconds whatever
    // its length: half a second at a speed of 2.
    mPosition.x += dx * dt * StepSpeed;
    mPosition.y += dy * dt * StepSpeed;
    PlaceFigure();
    const float d = PlanarDistance(mPosition, mDestination);
    // The figure may run past its target between two frames. The first frame in which the distance
    // no longer shrinks is the arrival, and the snap below corrects the overshoot.
    if (d < lastDistance) {
        lastDistance = d;
        return;
    }

    // Arrived: the distance stopped shrinking.
    SetPosition(mDestination);
    const int stepTile = FightTileIndex();
    // A unit that walks into a fight or back from a lost one has not changed its cell.
    if (NextTileIsABattle < 1 && !FightWasLost && stepTile >= 0) UnitOnHex = stepTile;
    CheckUnitVisible(stepTile);

    if (NextTileIsABattle >= 1) {
        // IsMoving stays set: the unit is busy until the fight's outcome is walked out.
        SetFiguresRunning(false);
        IsFighting = true;
        // A melee never takes the last point.
        if (ActionPoints >= 2) ActionPoints -= 1;
        return;
    }

    ActionPoints -= 1;
    // The owner decides whether the walk goes on, and is asked after the point is taken and
    // UnitOnHex is set. It may also remove the unit, hence the check that follows.
    const bool goOn = PlayerOwner && PlayerOwner->UnitMovedATile(UnitOnHex, this);
    if (mRemoved) return;
    if (FightWasLost) {
        FightWasLost = false;
        StopWalk(d);
        return;
    }
    const int placeHere = PositionUnitOnTile;
    if (goOn && GetNextDestination(-1, false)) {
        if (NextTileIsABattle == 1 && CreatedUnit::isAttackDistanceUnitCapable(unitType)) {
            // A ranged unit shoots at the foe that blocks its next step, from where it
            // stands and at the place it holds there.
            IsMoving = false;
            PositionUnitOnTile = placeHere;
            IsAttackingFromDistance = true;
            mDistanceAttackTarget = FightTileIndex();
            SetPendingAction(UnitActions::DistanceAttack);
        }
        return;
    }
    StopWalk(d);
}

// Common end of a walk, whether it arrived, was refused or came back from a fight. The owner is
// told after IsMoving is cleared, so it sees a unit that stands still.
void Unit::StopWalk(float distance) {
    SetPendingAction(UnitActions::Idle);
    IsMoving = false;
    SetFiguresRunning(false);
    if (PlayerOwner) PlayerOwner->UnitMoveEnded(UnitOnHex, this);
    engine::Log::Info("Unit,  " + Name + " stopped");
    lastDistance = distance;
}

// With path 5, 6, 7 and actualHexIndex 2 this is 6. It is -1 before the first step.
int Unit::FightTileIndex() const {
    const int entry = actualHexIndex - 1;
    if (entry < 0 || entry >= static_cast<int>(MovePathOverHex.size())) return -1;
    return MovePathOverHex[static_cast<size_t>(entry)];
}

// Chooses between shooting and walking for an order to a cell. A path that ends there and starts
// next to the unit is kept, another is searched anew.
void Unit::MoveOrAttactTile(int tileIndex) {
    if (mRemoved || IsBusy()) return;
    const bool enemyThere = MapEnemy::AnyEnemyOnTile(tileIndex);
    if (HealthyMen() <= 0 && enemyThere) {
        NotificationText::InformUser(NotificationType::TOO_WOUNDED_TO_ATTACK, unitType);
        return;
    }
    // The previewed path may be for another cell (the pointer moved on), or from where
    // the unit stood before: find it anew.
    if (MovePathOverHex.empty() || MovePathOverHex.back() != tileIndex ||
        !AreNeighbours(UnitOnHex, MovePathOverHex.front())) {
        if (!MovePathOverHex.empty() && MovePathOverHex.back() != tileIndex)
            engine::Log::Warning("Unit.MoveOrAttactTile: tileIndex does not match the last element of MovePathOverHex");
        PathFind finder;
        MovePathOverHex.clear();
        finder.FindPath(UnitOnHex, tileIndex, this);
    }
    const HexTileParent* hex = Game::GetHex(tileIndex);
    // Shooting needs a visible cell. A hidden one, or one without an enemy, is walked to, and so
    // is any target of a melee unit.
    if (hex && hex->Visible &&
        (CreatedUnit::isAttackDistanceUnitCapable(unitType) || CreatedUnit::isDistanceUnit(unitType))) {
        // Without a path there is no shot either, even if the target is within range.
        if (MovePathOverHex.empty()) return;
        if (enemyThere) {
            const int distance = HexTileParent::EstimateHexDistanceOfTwoHexes(tileIndex, UnitOnHex);
            // A target out of range ends the order; the unit does not walk closer by itself.
            if (distance > CreatedUnit::GetUnitDistanceRange(unitType)) {
                NotificationText::InformUser(NotificationType::UNIT_ATTACKING_FROM_DISTANCE_TOO_FAR, unitType);
                return;
            }
            IsAttackingFromDistance = true;
            mDistanceAttackTarget = tileIndex;
            SetPendingAction(UnitActions::DistanceAttack);
            return;
        }
    }
    StartMovingTo(tileIndex, false);
}
