/*
 * Builds a unit from an order, works out its strength, level and upkeep, carries its pending
 * action through a turn change and takes removed units out of use. NextTour spends the leftover
 * action points on the pending action, decides whether that action goes on, and only then refills
 * the points. The model holds position and head count, and the figure on the map is updated from
 * them. Removal has two steps: Retire makes a unit read as gone at once, while an open UpdateScope
 * keeps its memory until the outermost scope closes.
 */
#include "units/Unit.h"

#include <algorithm>

#include "cities/CityBase.h"
#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/PlayerBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/InfoPanelHelper.h"
#include "ui/Localization.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "ui/SteamAchievementManager.h"
#include "units/MapEnemy.h"
#include "units/UnitBase.h"
#include "ui/CityMenu.h"
#include "ui/UnitPanel.h"

namespace {

int updateDepth = 0;
// The list sits inside a function so that it is built on first use, whatever the order in which
// static objects are set up.
std::vector<std::unique_ptr<Unit>>& Retired() {
    static std::vector<std::unique_ptr<Unit>> retired;
    return retired;
}

const engine::StaticReset unitReset([] {
    updateDepth = 0;
    Retired().clear();
});

}  // namespace

Unit::Unit(CityBase* home, PlayerBase* owner, const CreatedUnit& order) {
    SightRange = 1;
    TourLastTimeFighted = -1;
    IndexOfStartMovingTile = -1;
    lastDistance = 999999.0f;
    PlayerOwner = owner;
    unitType = order.unitID;
    ReverseFlip = order.IsReversedFlip();
    mPosition = engine::Vector3{order.spawnPosition.x, order.spawnPosition.y, -3.0f};
    visibleUnit = UnitBase::CreateUnitOnMap(order);
    // The figures must be gathered before SetUnitCount below, which updates them to the head
    // count. For the same reason the maximum count is set before the count.
    GatherFigures();
    Name = order.unitName;
    UnitWoundedCount = 0;
    UnitMaxCount = order.MaxCount;
    UnitOnHex = order.HexId;
    ScoutPower = 0.05f;
    // Must come before MaxActionPoints is called, which reads this value and halves it in winter.
    MaxActionsPointsValue = order.MaxActionPoints;
    CityOwner = home;
    ActionPoints = MaxActionPoints();
    PlaceFigure();
    SetUnitCount(order.unitCount);

    mAvailableActions = {UnitActions::Disband, UnitActions::Wait, UnitActions::SelectNext, UnitActions::SelectPrev};
    if (!IsCivilianType(unitType)) mAvailableActions.push_back(UnitActions::Scout);
    mAvailableActions.push_back(UnitActions::Healing);
    if (unitType != UnitID::UNIT_CIVIL) mAvailableActions.push_back(UnitActions::LookForMoreUnits);
    if (unitType == UnitID::UNIT_SETTLER) mAvailableActions.push_back(UnitActions::CreateNewTown);
    if (unitType == UnitID::UNIT_CIVIL) mAvailableActions.push_back(UnitActions::MergeWithCity);
    // Sight is 1 for the other types; GetVisibleTiles knows only the ranges 1 and 2 and returns
    // nothing for another value.
    if (unitType == UnitID::UNIT_SCOUT || unitType == UnitID::UNIT_SNIPER) SightRange = 2;

    SetPendingAction(UnitActions::Idle);
    attack = order.AttackPoints;
    deffPoints = order.DeffencePoints;
    SetUnitRef(this);
    UpdateSelectSprite();
    // Needs the owner and the cell set above: it leaves the human player's units alone and shows
    // the others by the state of their cell.
    CheckUnitVisible(-1);
    mJustCreated = order.isNewCreated;
}

Unit::~Unit() { *mAliveToken = false; }

// ---- Strength and level ----

bool Unit::IsOpponentType(UnitID id) {
    return id == UnitID::ENEMY_BANDIT || id == UnitID::ENEMY_SPIDER || id == UnitID::ENEMY_SPIDER2;
}

int Unit::GetTileDefenseModifier(int hexIndex) {
    const HexTileParent* hex = Game::GetHex(hexIndex);
    return hex ? hex->GetDefenseModifier() : 0;
}

// A per-man value: with 2 points, a cell modifier of 1 and the unit holding position it is 2 + 1 +
// 1 = 4.
int Unit::Defense() const {
    return deffPoints + GetTileDefenseModifier(UnitOnHex) + (UnitPendingAction == UnitActions::Wait ? 1 : 0);
}

// The half is cut down to a whole number, so 5 points become 2 in winter and a single point
// becomes 0.
int Unit::MaxActionPoints() const {
    if (Game::IsWinter) return static_cast<int>(static_cast<float>(MaxActionsPointsValue) * 0.5f);
    return MaxActionsPointsValue;
}

void Unit::SetUnitCount(int count) {
    UnitCount = count;
    UpdateUnitSizeSprite();
}

int Unit::GetBaseAttackPoints() const { return attack * HealthyMen(); }
int Unit::GetBaseDefencePoints() const { return deffPoints * HealthyMen(); }

// In a fight only the men in the two fight stages count, otherwise all who are not wounded. Each
// level adds 3 percent, the first included: 10 men with attack 3 at level 1 give 1.03 * 30 = 30.9,
// cut to 30.
int Unit::GetAttack(bool inFight) const {
    const int men = inFight ? UnitsFightStage1 + UnitsFightStage2 : HealthyMen();
    const float levelFactor = 0.03f * static_cast<float>(GetLevel()) + 1.0f;
    const float withMen = levelFactor * static_cast<float>(men);
    const float strength = withMen * static_cast<float>(attack);
    return static_cast<int>(strength);
}

// Works like GetAttack but with 4 percent a level and with the cell and hold-position bonuses: 10
// men at 4 points each on level 1 give 41.6, cut to 41.
int Unit::GetDefense(bool inFight) const {
    const int men = inFight ? UnitsFightStage1 + UnitsFightStage2 : HealthyMen();
    const float levelFactor = 0.04f * static_cast<float>(GetLevel()) + 1.0f;
    const float strength = levelFactor * static_cast<float>(Defense() * men);
    return static_cast<int>(strength);
}

// One level for each limit reached, starting at 1: after 7 fights the limits 2 and 5 are met,
// which makes level 3. All nine limits give level 10, the highest.
int Unit::GetLevel() const {
    int level = 1;
    for (int limit : ExpTab)
        if (HowManyTimesWasFighting >= limit) ++level;
    return level;
}

// The number of fights at which the given level ends. Level 0 and below give 0, so level 1 starts
// counting from nothing; levels from 9 up share the last entry.
int Unit::GetExpLimitForNextLevel(int level) {
    if (level <= 0) return 0;
    return ExpTab[std::min(level, 9) - 1];
}

// The first number in brackets counts from the start of the level, the second is the total limit:
// 7 fights read as level 3 with 2/10.
std::string Unit::GetLevelString() const {
    const int level = GetLevel();
    return std::to_string(level) + "  (" + std::to_string(HowManyTimesWasFighting - GetExpLimitForNextLevel(level - 1)) +
           "/" + std::to_string(GetExpLimitForNextLevel(level)) + ")";
}

// Exactly half wounded is still acceptable: of 10 men, 5 wounded give false and 6 give true.
bool Unit::IsTooWounded() const {
    return static_cast<float>(UnitCount) * 0.5f < static_cast<float>(UnitWoundedCount);
}

// The wounded are paid too, and types without a rate cost nothing. Twenty snipers cost 0.2 * 20 =
// 4.
float Unit::GetUpkeepCostPerTurn() {
    float rate = 0.0f;
    switch (unitType) {
        case UnitID::UNIT_SCOUT: rate = 0.1f; break;
        case UnitID::UNIT_LIGHT_WARRIOR: rate = 0.2f; break;
        case UnitID::UNIT_SNIPER: rate = 0.2f; break;
        case UnitID::UNIT_SETTLER: rate = 0.02f; break;
        case UnitID::UNIT_ARTILERY: rate = 0.3f; break;
        default: break;
    }
    return rate * static_cast<float>(UnitCount);
}

// Adds men up to the maximum and leaves the wounded count as it is; callers that cure wounds lower
// that count themselves.
void Unit::Heal(int v) { SetUnitCount(std::min(UnitCount + v, UnitMaxCount)); }

void Unit::SetPendingAction(UnitActions action) {
    UnitPendingAction = action;
    UnitPanel::UpdateUnitState(this);
}

// The city argument is filled even when the result is false, then with a foreign city or null, so
// callers must test the result first.
bool Unit::IsUnitInOwnCityArea(CityBase*& city) const {
    const HexTileParent* hex = Game::GetHex(UnitOnHex);
    city = hex ? hex->CityOwner : nullptr;
    // A homeless unit has no city of its own anywhere.
    const CityBase* home = CityOwner.Get();
    return city && home && city->GetPlayerOwner() == home->GetPlayerOwner();
}

std::vector<HexTileParent*> Unit::GetVisibleTiles() const {
    const HexTileParent* hex = Game::GetHex(UnitOnHex);
    if (!hex) return {};
    if (SightRange == 2) return hex->GetRoundHexes2();
    if (SightRange == 1) return hex->GetRoundHexes();
    return {};
}

std::string Unit::GetActualState() const {
    switch (UnitPendingAction) {
        case UnitActions::Wait: return Localization::Get("ActionHoldPosition1", "HOLDING POSITION");
        case UnitActions::Scout: return Localization::Get("ActionScout1", "SCOUTING TERRAIN");
        case UnitActions::Moving: return Localization::Get("ActionMove1", "MOVING");
        case UnitActions::Healing: return Localization::Get("ActionHEAL1", "HEAL WOUNDED");
        case UnitActions::LookForMoreUnits: return Localization::Get("ActionLookForMorePeoples1", "RECRUITING NOW");
        case UnitActions::Idle:
            if (ActionPoints <= 0) return Localization::Get("ActionNoActionPoints1", "NO MORE ACTION POINTS");
            return Localization::Get("ActionWaitForOrders1", "WAITING FOR ORDERS");
        default: return "";
    }
}

std::string Unit::GetDescription() const {
    switch (unitType) {
        case UnitID::ENEMY_BANDIT:
            return Localization::Get("BANDITdesc",
                                     "These ruthless groups prey on the weak, plundering settlements and ambushing travelers");
        case UnitID::ENEMY_SPIDER: return Localization::Get("SPIDERdesc", "Monster spiders");
        case UnitID::ENEMY_SPIDER2: return Localization::Get("SPIDERdesc2", "Spider Queen");
        default: return "";
    }
}

// ---- Turn update ----

void Unit::NextTour() {
    // Keeps units removed during this call in memory until it returns, this one included.
    UpdateScope scope;
    if (mRemoved) return;
    // The points left from the past turn; they set how much is scouted, healed or recruited below,
    // before the refill at the end.
    const int ap = ActionPoints;
    const bool human = Game::myPlayer && PlayerOwner == Game::myPlayer.get();

    if (UnitPendingAction == UnitActions::Scout) {
        // Points saved pay off: with a scout power of 0.05 and 3 points left the cell gains 0.05 *
        // 2 * 3 = 0.3.
        if (PlayerOwner) PlayerOwner->UnitUncaveringTile(UnitOnHex, ScoutPower * 2.0f * static_cast<float>(ap));
        // Civilians are offered only to the human player, at least 11 turns after the last were
        // added, on a lucky draw and when no settler or civilian of that player stands on the
        // cell.
        if (human && Game::GetTourNumber() - PlayerOwner->mLastTourWhenCiviliansWasAdded >= 11) {
            const int draw = engine::Random::Range(0, 10);
            bool civilianHere = false;
            for (Unit* other : PlayerOwner->GetUnitsObjOnTile(UnitOnHex, false))
                if (other->IsUnitCivilian()) civilianHere = true;
            if (draw <= 1 && !civilianHere) {
                InfoPanelHelper::AskForAddCivilians(UnitOnHex);
            }
        }
    }

    // With no action points left the draws below would be empty ranges: nothing heals.
    if (UnitPendingAction == UnitActions::Healing && ap > 0)
        UnitWoundedCount = std::max(UnitWoundedCount - engine::Random::Range(1, 2 * ap), 0);

    if (UnitPendingAction == UnitActions::LookForMoreUnits) {
        if (UnitWoundedCount > 0 && ap > 0)
            UnitWoundedCount = std::max(UnitWoundedCount - engine::Random::Range(0, ap), 0);
        // The wounded are part of UnitCount, and a place is kept for each of them as well:
        // a unit that recruits while it heals does not fill up with recruits.
        const int room = UnitMaxCount - UnitCount - UnitWoundedCount;
        // Recruits come only from a player city on whose land the unit stands. With a maximum of
        // 20, 14 men and 2 of them wounded, the room is 20 - 14 - 2 = 4.
        CityBase* area = nullptr;
        auto* city = IsUnitInOwnCityArea(area) ? dynamic_cast<PlayerCity*>(area) : nullptr;
        int taken = 0;
        if (city && room >= 1) {
            // At most one recruit per action point, and one fewer when the city has no free
            // population, though a unit with a single point keeps its chance. A city is never
            // drawn below 20 people.
            int limit = ap;
            if (ap > 1 && city->GetFreePopulation() < 1) limit -= 1;
            while (city->Population > 20 && taken < limit) {
                SetUnitCount(UnitCount + 1);
                city->AddPopulation(-1);
                ++taken;
                if (taken == room) break;
            }
        }
        if (taken > 0) CityMenu::UpdatCurrentData(true);
    }

    CityBase* area = nullptr;
    // Decides whether the action goes on into the next turn, using the counts as changed above.
    // Recruiting goes on while men are wounded or missing and the unit stays on its own land, even
    // if none joined this time.
    switch (UnitPendingAction) {
        case UnitActions::Scout: {
            const HexTileParent* hex = Game::GetHex(UnitOnHex);
            SetPendingAction(hex && hex->discoverPercentage < 1.0f ? UnitActions::Scout : UnitActions::Idle);
            break;
        }
        case UnitActions::LookForMoreUnits:
            SetPendingAction((UnitWoundedCount > 0 || HealthyMen() < UnitMaxCount) && IsUnitInOwnCityArea(area)
                                 ? UnitActions::LookForMoreUnits
                                 : UnitActions::Idle);
            break;
        case UnitActions::Healing:
            SetPendingAction(UnitWoundedCount > 0 ? UnitActions::Healing : UnitActions::Idle);
            break;
        // Holding position has no end of its own and lasts until another action is set.
        case UnitActions::Wait: break;
        default: SetPendingAction(UnitActions::Idle); break;
    }

    // Difficulty shifts the refill by one point and hard still leaves at least one: 5 points in
    // winter are 2, which becomes 1 on hard and 3 on easy. The shift applies to this unit whoever
    // owns it.
    ActionPoints = MaxActionPoints();
    if (CommonAssets::Difficulty == CommonAssets::DifficultyLevel::Hard)
        ActionPoints = std::max(ActionPoints - 1, 1);
    else if (CommonAssets::Difficulty == CommonAssets::DifficultyLevel::Easy)
        ActionPoints += 1;
}

// True means that the men have become townspeople, either in an existing city or in a new one; the
// unit itself is not removed here. Owned land is settled first: at the centre of the owner's city
// the men join it, elsewhere the answer is a silent no.
bool Unit::WantToBuildNewTown() {
    HexTileParent* hex = Game::GetHex(UnitOnHex);
    if (!hex) return false;
    if (CityBase* city = hex->CityOwner) {
        auto* playerCity = dynamic_cast<PlayerCity*>(city);
        if (hex->isCityCenter && playerCity && city->GetPlayerOwner() == PlayerOwner) {
            playerCity->AddPopulation(UnitCount);
            return true;
        }
        return false;
    }
    if (hex->TerrainType == MapTileFactory::Desert) {
        NotificationText::InformUser(NotificationType::CANT_FOUND_CITY_ON_DESERT, unitType);
        return false;
    }
    if (hex->TerrainType == MapTileFactory::Mountain) {
        NotificationText::InformUser(NotificationType::CANT_FOUND_CITY_ON_MOUNTAIN, unitType);
        return false;
    }
    for (const HexTileParent* neighbour : hex->GetRoundHexes())
        if (neighbour->CityOwner) {
            NotificationText::InformUser(NotificationType::CANT_FOUND_CITY_TOO_CLOSE_TO_ANOTHER_CITY, unitType);
            return false;
        }
    // Only a unit of the human player can found a city; for others the answer is false even on a
    // suitable cell.
    if (Game::myPlayer && PlayerOwner == Game::myPlayer.get()) {
        Sound::PlayNewCityFoundedSound();
        Game::myPlayer->FoundNewCity(UnitOnHex, "New City", UnitCount);
        SteamAchievementManager::Instance()->UnlockAchievement("ACH_BUILD_FIRST_CITY");
        return true;
    }
    return false;
}

// ---- The figure ----

void Unit::PlaceFigure() {
    if (engine::Object* figure = visibleUnit.Get()) figure->SetPosition(mPosition);
}

void Unit::SetPosition(engine::Vector3 position) {
    mPosition = position;
    PlaceFigure();
}

// Passing -1 tests the unit's own cell, another index tests that cell instead. Without a valid
// cell the figure shows only when the map is not covered.
void Unit::CheckUnitVisible(int otherTile) {
    if (Game::myPlayer && PlayerOwner == Game::myPlayer.get()) return;
    engine::Object* figure = visibleUnit.Get();
    if (!figure) {
        engine::Log::Warning("Visible unit is null for unit " + Name);
        return;
    }
    const HexTileParent* hex = Game::GetHex(otherTile == -1 ? UnitOnHex : otherTile);
    figure->SetActive((hex && hex->Visible) || !HexTileParent::MAP_COVERED);
}

void Unit::PrepareToDestroy(bool beforeSceneReload) {
    IsMoving = false;
    if (engine::Object* figure = visibleUnit.Get()) {
        figure->SetActive(false);
        // Before a scene reload the figure is only hidden, and its handle is kept.
        if (!beforeSceneReload) {
            engine::Destroy(figure);
            visibleUnit.Reset();
        }
    }
}

// ---- Removal ----

Unit::UpdateScope::UpdateScope() { ++updateDepth; }

Unit::UpdateScope::~UpdateScope() {
    // Only the outermost scope frees. The count is set back to 0 because a static reset during an
    // open scope would otherwise leave it at -1.
    if (--updateDepth > 0) return;
    updateDepth = 0;
    // Freeing may not run units' code, but move the list out first all the same.
    std::vector<std::unique_ptr<Unit>> freed;
    freed.swap(Retired());
}

// Takes over ownership, so the caller must already have taken the unit out of its list. Clearing
// the busy flags ends its walk and fights even for code that still holds a pointer.
void Unit::Retire(std::unique_ptr<Unit> unit) {
    if (!unit) return;
    unit->mRemoved = true;
    *unit->mAliveToken = false;
    unit->IsMoving = false;
    unit->IsFighting = false;
    unit->IsAttackingFromDistance = false;
    // With no scope open the unit is freed as this call ends, so a caller that still needs it must
    // hold a scope.
    if (updateDepth > 0) Retired().push_back(std::move(unit));
}

void Unit::UpdateUnits(const std::vector<std::unique_ptr<Unit>>& units, float dt) {
    UpdateScope scope;
    // An update may add or remove units and so disturb the list itself. The references read empty
    // for removed units, and units added on the way wait for the next call.
    std::vector<UnitRef> snapshot;
    snapshot.reserve(units.size());
    for (const auto& unit : units) snapshot.emplace_back(unit.get());
    for (const UnitRef& ref : snapshot)
        if (Unit* unit = ref.Get()) unit->Update(dt);
}

size_t Unit::RetiredCount() { return Retired().size(); }
