/*
 * Runs the human player's side: cities are founded and abandoned, units join and leave, and stocks
 * are settled at each minor turn. Cities and units sit in the two lists of the base class and are
 * addressed by position, so a removal shifts the positions after it; loops that remove therefore
 * walk from the end. A turn passes through NextTourUpdate, where cities act before units and the
 * gold, culture and technology totals come last. The movement callbacks uncover cells, refresh
 * what is visible and move the selection on when a unit has no points left.
 */
#include "core/Player.h"

#include <algorithm>

#include "cities/CityGrowth.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"
#include "units/UnitBase.h"
#include "ui/CityMenu.h"
#include "ui/UnitPanel.h"

int Player::skipUpdateCounter = 0;

static const engine::StaticReset playerReset([] { Player::skipUpdateCounter = 0; });

Player::Player() { mLastTourWhenCiviliansWasAdded = 0; }

// The removal code of the base class looks cities up through this override, so there too an object
// without a PlayerCity counts as no city.
CityBase* Player::GetCity(int id) { return GetPlayerCity(id); }

// Gives nullptr for a number out of range, for a handle whose object is gone and for an object
// without the component, so callers test each result even inside a loop over CityCount().
PlayerCity* Player::GetPlayerCity(int id) {
    if (id < 0 || id >= CityCount()) return nullptr;
    engine::Object* object = mCitys[static_cast<size_t>(id)].Get();
    return object ? object->GetComponent<PlayerCity>() : nullptr;
}

// Discovery never drops here: a cell at 0.6 given 0.1 stays at 0.6, and one given 1.0 rises to
// 1.0. The mask is refreshed last because it has to show the new value.
void Player::Uncover(HexTileParent& hex, float value) {
    hex.Visited = true;
    hex.discoverPercentage = std::min(1.0f, std::max(hex.discoverPercentage, value));
    hex.UpdateVisibleMask();
}

// The failure exits all come before the city enters mCitys, so a failed founding leaves the list
// as it was.
PlayerCity* Player::FoundNewCity(int hexId, std::string name, int population) {
    HexTileParent* hex = Game::GetHex(hexId);
    if (!hex) {
        engine::Log::Error("FoundNewCity: cell " + std::to_string(hexId) + " is not on the map");
        return nullptr;
    }
    engine::Object* object = engine::Resources::Instantiate(CommonAssets::FirstCity.empty() ? "Prefabs/Miasta/Town1" : CommonAssets::FirstCity,
                                                            HexTileParent::GetSpawnPosition(hexId));
    if (!object) {
        engine::Log::Error("The city template could not be instantiated.");
        return nullptr;
    }
    PlayerCity* city = object->GetComponent<PlayerCity>();
    if (!city) {
        // A city object without its city would break every city loop: drop it whole.
        engine::Log::Error("The instantiated object does not have a CityBase component.");
        engine::Destroy(object);
        return nullptr;
    }
    // The object must be in the list before the index is taken: with two cities already there, the
    // new one gets index 2, and the border update below reaches it too.
    mCitys.emplace_back(object);
    const int index = CityCount() - 1;

    object->SetActive(true);
    city->SetPlayer(this);
    city->InitializeCity(index, population);
    city->AddTileToCity(hexId);
    city->HexId = hexId;
    city->SetCityName(index, name);

    hex->MakeThisTileACityCenter(*city);
    hex->UncoverAllAround(1.0f);
    hex->SetWinter(Game::IsWinter);
    UpdateCityBorders();
    return city;
}

// The surroundings are uncovered before the founding is tried, so they stay uncovered even if it
// fails. The city starts with a population of 200 and gets a farm only if the grass search gives a
// cell that is on the map.
void Player::AddCity(int hexId, std::string name) {
    HexTileParent* centre = Game::GetHex(hexId);
    if (!centre) return;
    for (HexTileParent* hex : centre->GetRoundHexes2()) {
        hex->SetVisible(true);
        Uncover(*hex, 0.1f);
    }
    PlayerCity* city = FoundNewCity(hexId, std::move(name), 200);
    if (!city) return;
    const int grass = city->FindGrassAroundCity();
    if (HexTileParent* farmCell = Game::GetHex(grass)) {
        // The farm cell is fully discovered and cleared of its features before it joins the city
        // and the farm is built on it.
        farmCell->discoverPercentage = 1.0f;
        farmCell->Visited = true;
        farmCell->UpdateVisibleMask();
        if (HexTile* tile = farmCell->hexTile.Get()) tile->RemoveAllAdditionalFeatures();
        city->AddTileToCity(grass);
        MapBuildingCreator::CreateFarm(city, grass);
    }
}

void Player::InitializeFirstCityAtStart(int hexId) {
    AddCity(hexId, Localization::Get("FirstCityName", "My City"));
    // FoundNewCity updated the borders before AddCity gave the city its farm cell, so they are
    // updated once more with that cell included.
    UpdateCityBorders();
    PlayerCity* first = GetPlayerCity(0);
    if (!first) return;
    engine::Object* firstObject = mCitys[0].Get();

    CreatedUnit scout;
    scout.Initialize(UnitID::UNIT_SCOUT, UnitBase::GetUnitName(UnitID::UNIT_SCOUT), 15);
    scout.spawnPosition = firstObject ? firstObject->Position() : engine::Vector3{};
    scout.HexId = first->HexId;
    AddUnit(first, scout);

    // With the debug flag set, the game starts with a warrior beside the scout, 300 more people
    // and 500 more of both gold and building materials.
    if (CommonAssets::DebugVERSION) {
        CreatedUnit warrior;
        warrior.Initialize(UnitID::UNIT_LIGHT_WARRIOR, UnitBase::GetUnitName(UnitID::UNIT_LIGHT_WARRIOR), 15);
        warrior.spawnPosition = scout.spawnPosition;
        warrior.HexId = first->HexId;
        AddUnit(first, warrior);
        first->AddPopulation(300);
        AddResource(CommonAssets::Gold, 500.0f);
        AddResource(CommonAssets::BuildingMaterials, 500.0f);
    }
}

void Player::UpdateCityBorders() {
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) city->UpdateCityBorders();
}

// Relies on AddUnit appending to mUnits: right after the call the last unit is the new one, and
// its place 1 matches the spawn position worked out with 1.
void Player::AddCiviliansByScoutConfirmed(int hexId) {
    mLastTourWhenCiviliansWasAdded = Game::GetTourNumber();
    CreatedUnit civilians;
    civilians.Initialize(UnitID::UNIT_CIVIL, UnitBase::GetUnitName(UnitID::UNIT_CIVIL), 15);
    civilians.HexId = hexId;
    // The scout that found them stands at the cell's first place: they take the second.
    civilians.spawnPosition = Unit::GetPositionBasedOnTilePos(HexTileParent::GetSpawnPosition(hexId), 1);
    // Survivors always call the first city home, wherever they were found.
    AddUnit(GetPlayerCity(0), civilians);
    // Their place, as saved and as the next unit on the cell reads it, is where they stand.
    if (!mUnits.empty()) mUnits.back()->PositionUnitOnTile = 1;
}

void Player::AddUnit(PlayerCity* iCity, const CreatedUnit& unit) {
    PlayerBase::AddUnit(iCity, unit);
    MainBar::UpdateLabels();
}

// The base class does the actual removal; the steps around it keep the selection, panels and
// visibility in line with the shortened list.
void Player::RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) {
    // Unit indices shift with the removal: let the selection go while they still name
    // the units they were taken from, and leave no panel or move area behind.
    Game::DeselectUnit();
    if (!beforeSceneReload) UnitPanel::ShowUnitDetails(nullptr, false);
    PlayerBase::RemoveUnit(unit, inBattle, beforeSceneReload);
    // Update reads this index every time, and after the removal the old number could name another
    // unit or lie past the end of the list.
    MActualSelectedUnitIndex = -1;
    ClearUnitMove();
    // When the scene is being reloaded, the steps below are left out. Otherwise the win and loss
    // check could judge a game that is only half cleared.
    if (beforeSceneReload) return;
    Game::UpdateHexVisibility();
    Game::CheckWinLostConditions();
    if (inBattle) NotificationText::InformUser(NotificationType::INFO_UNIT_LOST_IN_BATTLE, UnitID::INVALID);
    MainBar::UpdateLabels();
    // A unit gone no longer eats its home city's food nor costs its upkeep: an open city
    // panel shows the city without it.
    CityMenu::UpdatCurrentData(false);
}

// Walking from the end keeps the remaining positions valid, as each call erases the entry it was
// given. Units go first, while their cities are still in the list.
void Player::Clear(bool beforeSceneReload) {
    for (int i = static_cast<int>(mUnits.size()) - 1; i >= 0; --i)
        RemoveUnit(mUnits[static_cast<size_t>(i)].get(), false, beforeSceneReload);
    for (int i = CityCount() - 1; i >= 0; --i) RemoveCity(i, true);
}

// The order matters: cities take their turn, abandoned ones are removed, units take theirs, and
// only then are gold and culture counted, so a city lost this turn no longer yields either.
void Player::NextTourUpdate() {
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) city->NextTour();

    bool removed = false;
    // Goes downward because RemoveCity shifts later cities. With cities 1 and 2 of three
    // abandoned, 2 goes first and 1 keeps its number; going upward, old city 2 would slip into
    // place 1 and be passed over.
    for (int i = CityCount() - 1; i >= 0; --i) {
        PlayerCity* city = GetPlayerCity(i);
        if (city && CityGrowth::IsAbandoned(city->Population, city->Happiness)) {
            RemoveCity(i, false);
            removed = true;
        }
    }
    if (removed) {
        for (int i = CityCount() - 1; i >= 0; --i)
            if (PlayerCity* city = GetPlayerCity(i)) city->UpdateCityBorders();
        // The land the city saw is out of sight with it.
        Game::UpdateHexVisibility();
    }

    PlayerBase::NextTourUpdate();
    CityMenu::UpdatCurrentData(false);
    UpdateGoldProduction();
    UpdateCultureAndTech();
}

// The result may be negative: cities yielding 12 gold against an upkeep of 15 give -3.
float Player::calculateActualGoldProduction() {
    float sum = 0.0f;
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) sum += city->GetResourceProduction(CommonAssets::Gold);
    float upkeep = 0.0f;
    for (const auto& unit : mUnits) upkeep += unit->GetUpkeepCostPerTurn();
    return sum - upkeep;
}

// Uses SetResource because it does not clamp: a stock of 2 with a balance of -3 becomes a debt of
// -1, where AddResource would stop at 0.
void Player::UpdateGoldProduction() {
    SetResource(CommonAssets::Gold, GetResource(CommonAssets::Gold) + calculateActualGoldProduction());
}

// Gold uses the same calculation as the turn change, so the forecast follows the current cities
// and units; other resources give 0.
float Player::GetExpectedResource(CommonAssets::Resources type) {
    return type == CommonAssets::Gold ? calculateActualGoldProduction() : 0.0f;
}

// Culture is replaced, not added up: two cities yielding 4 and 3 set the stock to 7, whatever it
// held before. It is set before the technology turn runs.
void Player::UpdateCultureAndTech() {
    float culture = 0.0f;
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) culture += city->GetResourceProduction(CommonAssets::CulturePoints);
    SetResource(CommonAssets::CulturePoints, culture);
    TechManager::NextTour();
}

float Player::GetTechnologyProduction() {
    float sum = 0.0f;
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) sum += city->GetResourceProduction(CommonAssets::TechPoints);
    return sum;
}

// Both stocks are checked before either is charged, so a refusal costs nothing. Three units at 20
// gold each need 60, and a stock of exactly 60 is enough.
bool Player::TryBuyUnit(int count, UnitID unitID) {
    const float goldPrice = CreatedUnit::GetGoldBuildPrice(unitID) * static_cast<float>(count);
    const float alloyPrice = CreatedUnit::GetAlloysPrice(unitID) * static_cast<float>(count);
    if (GetResource(CommonAssets::Gold) < goldPrice) {
        NotificationText::InformUser(NotificationType::INFO_NO_GOLD, UnitID::INVALID);
        return false;
    }
    if (GetResource(CommonAssets::Alloys) < alloyPrice) {
        NotificationText::InformUser(NotificationType::INFO_NO_ALLOYS, UnitID::INVALID);
        return false;
    }
    AddResource(CommonAssets::Gold, -goldPrice);
    AddResource(CommonAssets::Alloys, -alloyPrice);
    MainBar::UpdateLabels();
    return true;
}

// Only turns cells visible and hides none, so cells that went out of sight must be cleared before
// this runs.
void Player::UpdateHexVisibility() {
    for (const auto& unit : mUnits) {
        if (HexTileParent* hex = Game::GetHex(unit->UnitOnHex)) hex->SetVisible(true);
        for (HexTileParent* seen : unit->GetVisibleTiles()) seen->SetVisible(true);
    }
    for (int i = 0; i < CityCount(); ++i)
        if (PlayerCity* city = GetPlayerCity(i)) city->UpdateHexVisibility();
}

void Player::Update(float dt) {
    // Over a snapshot: a unit removed in a fight neither dangles nor hides the next one.
    Unit::UpdateUnits(mUnits, dt);
    if (MActualSelectedUnitIndex >= 0) UpdateUnitMoveOptionsOnTiles(MActualSelectedUnitIndex, dt);
}

void Player::UnitUncaveringTile(int UnitOnHex, float value) {
    HexTileParent* hex = Game::GetHex(UnitOnHex);
    if (!hex) return;
    hex->Visited = true;
    hex->discoverPercentage = std::min(1.0f, hex->discoverPercentage + value);
    hex->UpdateVisibleMask();
}

void Player::UnitJustMovedFromTile(int actualUnitMoveHex) {
    if (HexTileParent* hex = Game::GetHex(actualUnitMoveHex)) hex->ShowUnitCanMove(false, false);
}

// Returns true while the unit still has action points to go on with; a missing unit gives false.
bool Player::UnitMovedATile(int actualUnitMoveHex, Unit* iUnit) {
    if (!iUnit) return false;
    for (HexTileParent* seen : iUnit->GetVisibleTiles()) seen->SetMapCoverRate(0.1f);
    if (HexTileParent* hex = Game::GetHex(actualUnitMoveHex)) hex->UncoverThisByUnitEnter(*iUnit);
    Game::UpdateHexVisibility();
    UnitPanel::ShowUnitDetails(iUnit, true);
    return iUnit->ActionPoints > 0;
}

void Player::UnitMoveEnded(int actualUnitMoveHex, Unit* iUnit) {
    HexTileParent* hex = Game::GetHex(actualUnitMoveHex);
    if (hex) hex->ShowUnitCanMove(false, false);
    // A spent unit is deselected before the next one is sought, and its points are set to exactly
    // 0 in case they fell below.
    if (iUnit && iUnit->ActionPoints <= 0) {
        iUnit->ActionPoints = 0;
        Game::DeselectUnit();
        SelectNextUnit(true);
    }
    // Only a cell owned by one of this player's own cities has its population shared out again.
    if (hex && hex->CityOwner && hex->CityOwner->GetPlayerOwner() == this) hex->CityOwner->DistributeNewPopulationToAllBuildings();
}
