#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "units/CreatedUnit.h"
#include "units/UnitActions.h"
#include "units/UnitID.h"
#include "units/UnitRef.h"

class CityBase;
class HexTileParent;
class PlayerBase;
class UnitScript;
namespace engine {
class SpriteRenderer;
}

// A group of men of one type on one cell, owned by a player and usually by a home city,
// camp or nest: its strength and level, its pending action and turn update, its walk
// along a path and its fights. The model keeps its own position; the figure on the map
// only follows it, so a unit works without any scene object.
class Unit {
public:
    // Made from an order; the creator puts the unit into a list.
    Unit(CityBase* home, PlayerBase* owner, const CreatedUnit& order);
    virtual ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // ---- Identity and strength ----
    bool ReverseFlip = false;
    std::string Name;
    int attack = 0;
    int SightRange = 1;
    int deffPoints = 0;
    int MaxActionsPointsValue = 0;
    int ActionPoints = 0;
    float ScoutPower = 0.05f;
    bool mSelected = false;
    int UnitOnHex = 0;
    int PositionUnitOnTile = 0;
    // Men, the wounded included; 0 <= UnitWoundedCount <= UnitCount.
    int UnitCount = 0;
    int UnitWoundedCount = 0;
    int UnitMaxCount = 0;
    // Home city, camp or nest; reads empty for a homeless unit or once the home is gone.
    engine::Handle<CityBase> CityOwner;
    int TourLastTimeFighted = -1;
    int HowManyTimesWasFighting = 0;
    UnitID unitType = UnitID::INVALID;
    PlayerBase* PlayerOwner = nullptr;
    bool mJustCreated = false;
    UnitActions UnitPendingAction = UnitActions::Idle;
    engine::Handle<engine::Object> visibleUnit;
    std::vector<UnitActions> mAvailableActions;

    // ---- Walking ----
    bool IsMoving = false;
    bool IsFighting = false;
    bool IsAttackingFromDistance = false;
    float dx = 0.0f;
    float dy = 0.0f;
    engine::Vector3 mDestination;
    int NextTileIsABattle = 0;
    // The unit's own path, first step first, the start cell excluded.
    std::vector<int> MovePathOverHex;
    int actualHexIndex = 0;
    int IndexOfStartMovingTile = -1;
    float lastDistance = 999999.0f;

    // ---- Fighting ----
    int UnitsFightStage1 = 0;
    int UnitsFightStage2 = 0;
    int UnitsNotFighting = 0;
    bool FightStarted = false;
    float FightTime = 0.0f;
    bool FightWasLost = false;
    UnitRef mEnemyDuringFight;
    engine::Handle<CityBase> mCityDuringFight;
    // The cell a ranged attack strikes.
    int mDistanceAttackTarget = -1;

    static constexpr int MaxUnitsInStage = 10;
    static constexpr int ExpTab[9] = {2, 5, 10, 20, 40, 80, 100, 180, 300};
    static constexpr float StepSpeed = 1.1f;

    // ---- Strength and level ----
    int AttackPower() const { return attack; }
    void SetAttackPower(int value) { attack = value; }
    // Per-man defence with the cell's modifier and the hold-position bonus.
    int Defense() const;
    void SetDefense(int value) { deffPoints = value; }
    // Per-turn points; halved (truncated) in winter.
    int MaxActionPoints() const;
    void SetMaxActionPoints(int value) { MaxActionsPointsValue = value; }
    void SetUnitCount(int count);
    void InitUnitCount(int count) { SetUnitCount(count); }
    int HealthyMen() const { return UnitCount - UnitWoundedCount; }
    int GetBaseAttackPoints() const;
    int GetBaseDefencePoints() const;
    int GetAttack(bool inFight) const;
    int GetDefense(bool inFight) const;
    int GetLevel() const;
    static int GetExpLimitForNextLevel(int level);
    std::string GetLevelString() const;
    bool IsUnitCivilian() const { return IsCivilianType(unitType); }
    static bool IsCivilianType(UnitID id) { return id == UnitID::UNIT_SETTLER || id == UnitID::UNIT_CIVIL; }
    static bool IsOpponentType(UnitID id);
    bool IsTooWounded() const;
    // Gold a turn: the type's rate per man.
    virtual float GetUpkeepCostPerTurn();
    void Heal(int v);
    void SetPendingAction(UnitActions action);
    UnitActions GetPendingAction() const { return UnitPendingAction; }
    std::vector<UnitActions> GetUnitActions() const { return mAvailableActions; }
    // The city owning the unit's cell when it belongs to the home city's player.
    bool IsUnitInOwnCityArea(CityBase*& city) const;
    std::vector<HexTileParent*> GetVisibleTiles() const;
    float HexEnterUncoverRate() const { return ScoutPower; }
    std::string GetActualState() const;
    std::string GetDescription() const;
    // The defence modifier of a cell: city centres, city land, terrain.
    static int GetTileDefenseModifier(int hexIndex);

    // ---- Turn update and founding ----
    void NextTour();
    bool WantToBuildNewTown();

    // ---- Movement ----
    void StartMovingTo(int HexTilleId, bool now);
    bool GetNextDestination(int overrideIndex, bool SkipCheckingSamePlaceWhenRun);
    bool UnitCanEnterATile(int hexId) const;
    void FixUnitDestinationPositionWehenManyUnitsOnTile(int DestinationHexID);
    static engine::Vector3 GetPositionBasedOnTilePos(engine::Vector3 pos, int positionOnTile);
    // Per frame: ranged attack, melee, walking.
    void Update(float dt);
    void MoveOrAttactTile(int tileIndex);
    int GetDestination() const;
    int GetNextHexIndex() const;
    bool IsPartOfPathVisible() const;
    // The walk a path search found; ignored while the unit is busy with its own walk.
    void SetMovePath(const std::vector<int>& path);
    bool IsBusy() const { return IsMoving || IsFighting || IsAttackingFromDistance; }
    engine::Vector3 GetPosition() const { return mPosition; }
    void SetPosition(engine::Vector3 position);

    // ---- Combat ----
    void StartFighting();
    void EndFighting();
    void TakeHit1(int power, UnitID attackerType);
    void TakeHit2(int power, UnitID attackerType);
    bool FightWithAnotherUnit(Unit* enemy, int tileIndex);
    bool FightWithEnemyCity(Unit* enemy, CityBase* city);
    bool Fight(float dt);
    static float GetFightTime() { return 1.5f; }
    void GoBackAfterFight();
    // Starts a ranged attack on a cell; -1 strikes the last cell of the path.
    void AttackFromDistance(int HexTileId);
    bool FightFromDistance(float dt);
    bool TakeHitFromDistance(Unit* attacker);
    bool GetFlipStateTowardUnit(const Unit* other);
    static float GetUnitTypeAttackMultiplier(UnitID attacker, UnitID defender);

    // ---- The figures on the map (UnitFigures.cpp) ----
    // The child "Select" of the scene object.
    engine::Handle<engine::Object> SelectedMarker;
    // Every sprite renderer under the scene object but the marker's; entry i draws
    // figure i of unitsObjects.
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;
    // The figures "unit", "unit (1)" .. "unit (6)" that the template has, in that order.
    std::vector<engine::Handle<engine::Object>> unitsObjects;
    std::vector<engine::Handle<UnitScript>> mUnitScripts;
    // The flip each renderer had in the template: the drawing's own facing.
    std::vector<bool> figureBaseFlip;

    // Finds the figures, renderers, scripts and marker of the scene object.
    void GatherFigures();
    void UpdateUnitSizeSprite();
    // Hides all figures but the last `step` ones.
    void CheckRendererRatio(int step);
    // Figures that stay for a strength (men over the most men).
    static int FiguresForRatio(float ratio, int figureCount);
    void UpdateSelectSprite();
    void CheckUnitVisible(int otherTile);
    void Select(bool select);
    void PlaySelectSound();
    // A tap on an opponent's figure flips its mark.
    void ToggleSelection();
    void SetUnitRef(Unit* refUnit);
    void SetFiguresRunning(bool running);
    void SetFightingInScript(bool fighting, Unit* other);
    void MirrorFigures(bool mirrored);
    // Hides the figure; destroys it unless the scene is about to go anyway.
    void PrepareToDestroy(bool beforeSceneReload);

    // ---- Removal ----
    // Not engine::Handle: a unit is no component but its player's plain object, which
    // leaves its list (and must read empty) while its figure object may still stand.
    // Takes a unit its owner has just unlisted. References read empty at once; the
    // memory goes when no unit update is running, so a walk over a list never finds
    // a freed unit.
    static void Retire(std::unique_ptr<Unit> unit);
    bool IsRemoved() const { return mRemoved; }
    // Updates every unit of a list once, over a snapshot: units removed on the way are
    // skipped, units behind them are not.
    static void UpdateUnits(const std::vector<std::unique_ptr<Unit>>& units, float dt);
    // Units waiting to be freed (tests).
    static size_t RetiredCount();

    // While one lives, removed units are kept; the last one to go frees them.
    class UpdateScope {
    public:
        UpdateScope();
        ~UpdateScope();
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;
    };

private:
    friend class UnitRef;

    void UpdateStep(float dt);
    void AdvanceStep(float dt);
    void StopWalk(float distance);
    void ApplyMeleeOutcome();
    void AdvanceIntoFightTile();
    void FinishDistanceAttack();
    void FaceDirection(float stepDx);
    void TakeHit(int& stage, int power, UnitID attackerType, float factor, float woundShare, float singleWoundChance,
                 int opponentExtraLoss);
    int FightTileIndex() const;
    void PlaceFigure();

    engine::Vector3 mPosition;
    bool mRemoved = false;
    std::shared_ptr<bool> mAliveToken = std::make_shared<bool>(true);
};
