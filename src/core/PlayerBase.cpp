/*
 * Keeps what every player has: units, city objects, resource stocks and the rules for changing
 * them. Units are owned by mUnits, or by a city's garrison until RemoveCity moves them on.
 * Positions in both lists serve as indices, so they hold only until the next removal. Resource
 * access goes through one range check, which makes a bad type read as 0 and ignores writes to it.
 */
#include "core/PlayerBase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cities/CityBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "map/HexTileParent.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"

PlayerBase::PlayerBase() = default;
PlayerBase::~PlayerBase() = default;

CityBase* PlayerBase::GetCity(int id) {
    if (id < 0 || id >= CityCount()) return nullptr;
    engine::Object* object = mCitys[static_cast<size_t>(id)].Get();
    return object ? object->GetComponent<CityBase>() : nullptr;
}

// NextTour may remove units, so the size is tested again at each step. If the unit at 4 of five
// takes two units away, three remain: position 3 is skipped and the walk goes on at 2.
void PlayerBase::NextTourUpdate() {
    for (int i = static_cast<int>(mUnits.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(mUnits.size())) mUnits[static_cast<size_t>(i)]->NextTour();
}

std::vector<int> PlayerBase::GetUnitsOnTile(int index) const {
    std::vector<int> found;
    for (size_t i = 0; i < mUnits.size(); ++i)
        if (mUnits[i]->UnitOnHex == index) found.push_back(static_cast<int>(i));
    return found;
}

// With checkUnitsDestination set, a unit on its way to the cell counts as well as one standing
// there; each unit is listed once even if both hold.
std::vector<Unit*> PlayerBase::GetUnitsObjOnTile(int index, bool checkUnitsDestination) const {
    std::vector<Unit*> found;
    for (const auto& unit : mUnits)
        if (unit->UnitOnHex == index || (checkUnitsDestination && unit->GetDestination() == index))
            found.push_back(unit.get());
    return found;
}

void PlayerBase::ListUnitsOnMap(std::vector<Unit*>& units) const {
    for (const auto& unit : mUnits) units.push_back(unit.get());
}

void PlayerBase::AddUnit(PlayerCity* iCity, const CreatedUnit& unit) {
    mUnits.push_back(std::make_unique<Unit>(iCity, this, unit));
}

// A unit that is not in this player's list is left alone, so a second removal does nothing.
void PlayerBase::RemoveUnit(Unit* unit, bool inBattle, bool beforeSceneReload) {
    const int index = IndexOfUnit(unit);
    if (index < 0) return;
    unit->PrepareToDestroy(beforeSceneReload);
    // A unit may be removed from inside an update walking this list: its memory waits.
    Unit::Retire(std::move(mUnits[static_cast<size_t>(index)]));
    // Retire has taken the pointer out of this entry; erasing it at once keeps empty entries away
    // from loops that use each unit without a test.
    mUnits.erase(mUnits.begin() + index);
}

// The bound 12 is the size of the Resources array: types 0 to 11 pass, while -1 and 12 are
// refused.
bool PlayerBase::IsResourceIndex(CommonAssets::Resources type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 12;
}

void PlayerBase::AddResource(CommonAssets::Resources type, float v) {
    if (!IsResourceIndex(type)) return;
    float& stock = Resources[static_cast<size_t>(type)];
    // A payment never takes a stock below 0; a gain (a refund, a find) is added in full,
    // so one made while the turn has left gold in debt lowers the debt instead of
    // wiping it out.
    if (v >= 0.0f) {
        stock += v;
        return;
    }
    // A payment of 8 from a stock of 5 leaves 0, while the branch above turns a debt of -10 and a
    // gain of 4 into -6.
    stock += v;
    if (stock < 0.0f) stock = 0.0f;
}

void PlayerBase::SetResource(CommonAssets::Resources type, float v) {
    if (!IsResourceIndex(type)) return;
    Resources[static_cast<size_t>(type)] = v;
}

float PlayerBase::GetResource(CommonAssets::Resources type) const {
    if (!IsResourceIndex(type)) return 0.0f;
    return Resources[static_cast<size_t>(type)];
}

bool PlayerBase::AnyUnitIsNowBusy() const {
    return std::any_of(mUnits.begin(), mUnits.end(),
                       [](const auto& u) { return u->IsMoving || u->IsAttackingFromDistance; });
}

void PlayerBase::UpadteMovePath(int TileIndex, int indexOfUnit) {
    if (indexOfUnit < 0 || indexOfUnit >= static_cast<int>(mUnits.size())) return;
    if (!Game::GetHex(TileIndex)) return;
    Unit* unit = mUnits[static_cast<size_t>(indexOfUnit)].get();
    pathFindObject.FindPath(unit->UnitOnHex, TileIndex, unit);
}

bool PlayerBase::IsEnemyOf(const PlayerBase* enemyPlayer1) const {
    return enemyPlayer1 && TEAM_NUMBER != enemyPlayer1->TEAM_NUMBER;
}

int PlayerBase::IndexOfUnit(const Unit* unit) const {
    for (size_t i = 0; i < mUnits.size(); ++i)
        if (mUnits[i].get() == unit) return static_cast<int>(i);
    return -1;
}

// The city stays in the list until the last step, since the lookups above it use idx; afterwards
// every later city moves down by one.
void PlayerBase::RemoveCity(int idx, bool beforeSceneReload) {
    if (idx < 0 || idx >= CityCount()) {
        engine::Log::Warning("RemoveCity: no city number " + std::to_string(idx));
        return;
    }
    CityBase* city = GetCity(idx);
    if (city && !beforeSceneReload) {
        // The garrison moves to the first other camp; with none left it roams homeless.
        auto& garrison = city->mUnits;
        if (!garrison.empty()) {
            // City 0 hands its garrison to city 1, any other to city 0. GetCity gives nullptr if
            // there is no city 1, and the units then join mUnits.
            CityBase* other = GetCity(idx == 0 ? 1 : 0);
            for (auto& unit : garrison) {
                unit->CityOwner.Reset(other);
                if (other)
                    other->mUnits.push_back(std::move(unit));
                else
                    mUnits.push_back(std::move(unit));
            }
            // The moves left only empty pointers behind, so the list is emptied before the city is
            // prepared for removal.
            garrison.clear();
            city->ClearUnitsPointers();
        }
        // No unit of this player keeps the removed city as its home.
        for (auto& unit : mUnits)
            if (unit->CityOwner.Get() == city) unit->CityOwner.Reset();

        if (HexTileParent* centre = Game::GetHex(city->HexId)) {
            centre->CityOwner = nullptr;
            centre->isCityCenter = false;
            centre->SetWinter(Game::IsWinter);
            // Owned land beside the freed cell now meets unowned land: its border shows.
            centre->UpdateCitySelection();
            for (HexTileParent* neighbour : centre->GetRoundHexes())
                if (neighbour && neighbour->CityOwner) neighbour->UpdateCitySelection();
        }
    }
    if (city) city->PreapreForRemove(beforeSceneReload);
    if (engine::Object* object = mCitys[static_cast<size_t>(idx)].Get()) {
        object->SetActive(false);
        if (!beforeSceneReload) engine::Destroy(object);
    }
    mCitys.erase(mCitys.begin() + idx);
}
