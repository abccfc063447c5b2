/*
 * Runs a city's turn and keeps its people, buildings and land in step. NextTour moves the
 * buildings and constructions on first and settles growth afterwards, with CityGrowth doing the
 * arithmetic on the city's fields. After a change to the population or the building lists,
 * DistributeNewPopulationToAllBuildings hands out the workers again and refreshes what is shown.
 * Map buildings are plain pointers in mBuildings and must leave that list once PreDestroyBuilding
 * has run. City buildings are owned through unique_ptr, in separate lists for those standing, on
 * offer and under construction.
 */
#include "cities/PlayerCity.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cities/Building.h"
#include "cities/BuildingUnderConstruction.h"
#include "cities/MapBuildingCreator.h"
#include "cities/CityGrowth.h"
#include "cities/TechManager.h"
#include "cities/TownCenter.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexGrid.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTexts.h"
#include "map/MapTileFactory.h"
#include "ui/BuildingManage.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/Unit.h"
#include "ui/CityMenu.h"
#include "ui/HexPanel.h"

PlayerCity::PlayerCity() = default;
PlayerCity::~PlayerCity() = default;

engine::Object* PlayerCity::FindChildObject(const char* path) const {
    return Owner() ? Owner()->FindChild(path) : nullptr;
}

// ---- Population, food and happiness ----

void PlayerCity::InitializeCity(int id, int pop) {
    // Puts the city into its starting state with only a town centre standing. Clearing mBuildings
    // merely forgets the pointers and destroys no map building, so any that still exist have to be
    // taken down before this runs.
    CityIndex = id;
    Food = 0;
    FoodStored = 200;
    FoodMaxCapacity = 800;
    // Gives 800 + 200 = 1000, the same figure UpdateUnlockedThings assigns when the technology
    // arrives later. Change the two together.
    if (TechManager::IsTechnologyDeveloped(Technology::FoodCoservation)) FoodMaxCapacity += 200;
    Population = pop;
    Happiness = 90.0f;
    mCityTiles.clear();
    mBuildings.clear();
    mCityBuildings.clear();
    mCityBuildings.push_back(std::make_unique<TownCenter>(this));
    mCityAvailableBuildings.clear();
    mCityBuildingsUnderConstruction.clear();

    // The mood icons have to be bound before UpdateNameLabel, which shows one of them. A missing
    // child leaves an empty handle and is skipped there.
    Happy1 = FindChildObject("Happy/Happy1");
    Happy2 = FindChildObject("Happy/Happy2");
    Happy3 = FindChildObject("Happy/Happy3");
    UpdateNameLabel();

    // Road k leads toward the k-th direction in RoadToward, so the order of both lists must agree.
    // The roads start hidden and appear as buildings are added beside the centre.
    engine::Handle<engine::Object>* roads[] = {&mRoad0, &mRoad1, &mRoad2, &mRoad3, &mRoad4, &mRoad5};
    const char* roadNames[] = {"road0", "road1", "road2", "road3", "road4", "road5"};
    for (int k = 0; k < 6; ++k) {
        engine::Object* road = FindChildObject(roadNames[k]);
        *roads[k] = road;
        if (road) road->SetActive(false);
    }
}

void PlayerCity::NextTour() {
    // The order matters: buildings work with the workers placed earlier, then constructions
    // advance, and only then is the growth factor taken from today's happiness and the population
    // changed. The redistribution at the end of that change also staffs the city buildings
    // UpdateConstructions has just finished.
    for (auto& building : mCityBuildings) building->NextTour();
    // A copy: a construction site that completes swaps itself for its building, and
    // every building present before this step gets exactly one step.
    const std::vector<Building*> buildings = mBuildings;
    for (Building* building : buildings)
        if (std::find(mBuildings.begin(), mBuildings.end(), building) != mBuildings.end()) building->NextTourUpdate();
    UpdateConstructions();
    CalculateGrowthFactor();
    CalculatePopulationChange();
    UpdateNameLabel();
}

// The mouths to feed: 20 people plus units of 5 and 3 men from this city make 28. Units stay on
// the city's table wherever they are on the map.
int PlayerCity::TotalCityPopulation() const {
    int total = Population;
    if (Game::myPlayer)
        for (const auto& unit : Game::myPlayer->mUnits)
            if (unit->CityOwner.Get() == this) total += unit->UnitCount;
    return total;
}

void PlayerCity::GetNewPopulation(int& newPopulation, float& newHappiness, int& newFoodStored, bool duringUpdate) {
    // The inputs are copied before any output is written, because CalculatePopulationChange passes
    // the city's own Population, Happiness and FoodStored as the outputs. newHappiness is read as
    // well as written, so the caller has to set it first. A forecast passes duringUpdate as false
    // to keep the shortage message off the map, but Food is set either way.
    CityGrowth::PopulationInput in;
    in.population = Population;
    in.happiness = newHappiness;
    in.foodStored = FoodStored;
    in.production = GetCityFoodProduction();
    in.need = TotalCityPopulation();
    in.growthFactor = GrowthFactor;
    in.dieFactor = DieFactor;
    in.foodMaxCapacity = FoodMaxCapacity;
    Food = in.production;

    const CityGrowth::PopulationResult out = CityGrowth::PopulationStep(in);
    if (out.shortage && duringUpdate) ShowNotEnoughFood();
    newPopulation = out.population;
    newHappiness = out.happiness;
    newFoodStored = out.foodStored;
}

void PlayerCity::ShowNotEnoughFood() {
    const engine::Object* cityObject = Owner();
    const engine::Vector3 at = cityObject ? cityObject->Position() : HexTileParent::GetSpawnPosition(HexId);
    MapTexts::AddTextOnMap(Localization::Get("CitySayNotFood", "Not enough food !"), at, MapTexts::TextType::CityMsg);
}

void PlayerCity::CalculatePopulationChange() {
    // The three fields are both source and target of the step. Workers are placed afterwards
    // because the old placement may count people who have died or miss those just born.
    GetNewPopulation(Population, Happiness, FoodStored, true);
    DistributeNewPopulationToAllBuildings();
}

void PlayerCity::CalculateGrowthFactor() { GrowthFactor = CityGrowth::GrowthFactorFor(Happiness); }

void PlayerCity::GetExpectedPopChange(int& popchange, int& newStorageChange) {
    // The forecast runs the turn's own step on local copies and returns differences: 50 people
    // becoming 53 give 3, a store going from 200 to 190 gives -10. GrowthFactor is swapped in for
    // the call and put back, so asking does not change the next turn.
    int population = Population;
    float happiness = 0.0f;
    int stored = FoodStored;
    // The turn works the growth factor out from today's happiness before the city
    // grows; the forecast does the same, or it shows last turn's factor (or a new
    // city's 0.03) and promises growth the turn does not give.
    const float kept = GrowthFactor;
    GrowthFactor = CityGrowth::GrowthFactorFor(Happiness);
    GetNewPopulation(population, happiness, stored, false);
    GrowthFactor = kept;
    popchange = population - Population;
    newStorageChange = stored - FoodStored;
}

int PlayerCity::GetCityFoodProduction() {
    // The city makes 25 food without any building; two farms giving 12 and 8 bring it to 45.
    int production = 25;
    for (Building* building : mBuildings) production += building->GetFoodProduction();
    return production;
}

void PlayerCity::UpdateNameLabel() {
    // Comparing one number with 1, 2 and 3 keeps two icons from showing together, so this can be
    // called at any time after a change of mood.
    const int icon = CityGrowth::MoodIcon(Happiness);
    if (engine::Object* o = Happy1.Get()) o->SetActive(icon == 1);
    if (engine::Object* o = Happy2.Get()) o->SetActive(icon == 2);
    if (engine::Object* o = Happy3.Get()) o->SetActive(icon == 3);
}

// ---- Workers and output ----

int PlayerCity::GetMaximumWorkersNeeded() const {
    // Disabled city buildings add no places here, while constructions are counted even when
    // disabled. DistributeWorkers has to cope with that difference when it fills the places.
    int capacity = 0;
    for (const Building* building : mBuildings) capacity += building->GetMaxWorkersInBuilding();
    for (const auto& building : mCityBuildings)
        if (building->buildingEnabled) capacity += building->MaxSlotWorkers;
    for (const auto& construction : mCityBuildingsUnderConstruction) capacity += construction->MaxConstructionWorkers;
    return capacity;
}

int PlayerCity::GetBlockedWorkers() const {
    int reserved = 0;
    for (const auto& building : mCityBuildings) reserved += building->GetBlockedWorkers();
    return reserved;
}

// Three cases. With 30 people, 4 of them reserved, 26 are free: 20 places are all filled at once,
// but for 40 places the 26 are dealt out one by one. With nobody free everything is emptied; free
// can even be negative, as when 4 people remain against 6 reserved.
void PlayerCity::DistributeWorkers() {
    const int capacity = GetMaximumWorkersNeeded();
    const int free = Population - GetBlockedWorkers();

    if (free >= capacity) {
        for (Building* building : mBuildings) building->SetMaxWorkersInBuilding();
        for (auto& b : mCityBuildings) b->CurrentWorkersCount = b->buildingEnabled ? b->MaxSlotWorkers : 0;
        for (auto& c : mCityBuildingsUnderConstruction)
            c->WorkersBuilding = c->buildingEnabled ? c->MaxConstructionWorkers : 0;
        return;
    }
    if (free >= 1) {
        // The deal starts from zero, since the old counts may add up to more people than are now
        // free.
        for (Building* building : mBuildings) building->SetZeroWorkersInBuilding();
        for (auto& b : mCityBuildings) b->CurrentWorkersCount = 0;
        for (auto& c : mCityBuildingsUnderConstruction) c->WorkersBuilding = 0;
        // One worker to each place in turn, so a shortage is shared out evenly.
        int placed = 0;
        // With 5 free and three places that have room, the first pass places 3 and the second 2,
        // then returns. The limit on passes ends the loop even when no place takes anyone, which
        // can happen because the capacity also counts disabled constructions.
        for (int pass = 0; pass < free && placed < free; ++pass) {
            for (Building* building : mBuildings) {
                if (placed >= free) return;
                // The building reports how many it took, and only that is counted, so a full one
                // that reports 0 uses up nobody.
                placed += building->AddWorkerToBuilding(1);
            }
            for (auto& b : mCityBuildings) {
                if (placed >= free) return;
                if (b->buildingEnabled && b->CurrentWorkersCount + 1 <= b->MaxSlotWorkers) {
                    b->CurrentWorkersCount += 1;
                    placed += 1;
                }
            }
            for (auto& c : mCityBuildingsUnderConstruction) {
                if (placed >= free) return;
                if (c->buildingEnabled && c->WorkersBuilding < c->MaxConstructionWorkers) {
                    c->WorkersBuilding += 1;
                    placed += 1;
                }
            }
        }
        return;
    }
    // Nobody free: the queued orders hold every hand, and no construction goes on with
    // people who are not there.
    for (Building* building : mBuildings) building->SetZeroWorkersInBuilding();
    for (auto& b : mCityBuildings) {
        b->CurrentWorkersCount = 0;
        b->RemoveUnitFromProduction();
    }
    for (auto& c : mCityBuildingsUnderConstruction) c->WorkersBuilding = 0;
}

void PlayerCity::RefreshPanels() {
    CityMenu::UpdatCurrentData(false);
    HexPanel::UpadatePaneldata();
    MainBar::UpdateLabels();
}

void PlayerCity::DistributeNewPopulationToAllBuildings() {
    // Workers come first because everything after shows or depends on them: the panels print the
    // counts, the buildings change their look, and a watch tower reveals its surroundings only
    // when staffed.
    DistributeWorkers();
    RefreshPanels();
    for (Building* building : mBuildings) building->UpdateLookAfterWorkersChange();
    Game::UpdateHexVisibility();
}

// A negative count takes people away: 4 people and -10 leave 0, not -6.
void PlayerCity::AddPopulation(int unitCount) {
    // An order delivered after the city has shrunk takes no more people than it has.
    Population = std::max(0, Population + unitCount);
    DistributeNewPopulationToAllBuildings();
}

// The building that changed is not looked at; one change can move workers anywhere in the city, so
// all are placed again.
void PlayerCity::UpdateWorkestInBuildingsAfterChangeIn(CityBuildingBase*) { DistributeNewPopulationToAllBuildings(); }

int PlayerCity::GetFreePopulation() const {
    // Counts who is idle under the present placement, unlike the free count in DistributeWorkers,
    // which only sets aside the reserved. Of 20 people, 8 on farms, 5 in a library, 2 reserved and
    // 3 on a construction leave 20 - 8 - 5 - 2 - 3 = 2.
    int free = Population;
    for (const Building* building : mBuildings) free -= building->GetAllWorkersInBuilding();
    for (const auto& b : mCityBuildings) free -= (b->buildingEnabled ? b->CurrentWorkersCount : 0) + b->GetBlockedWorkers();
    for (const auto& c : mCityBuildingsUnderConstruction) free -= c->WorkersBuilding;
    return free;
}

float PlayerCity::GetResourceProduction(CommonAssets::Resources resource) {
    float sum = 0.0f;
    for (auto& building : mCityBuildings) sum += building->GetResourceProduction(resource);
    // The tax comes from the people, not from a building, so it is added once and for gold alone.
    if (resource == CommonAssets::Gold) sum += CityGrowth::PopulationTax(Population);
    return sum;
}

float PlayerCity::GetAllUnitsExpense(CommonAssets::Resources) {
    // The resource asked for does not affect the sum. Without an owner the upkeep is 0.
    float sum = 0.0f;
    if (PlayerOwner)
        for (const auto& unit : PlayerOwner->mUnits)
            if (unit->CityOwner.Get() == this) sum += unit->GetUpkeepCostPerTurn();
    return sum;
}

// ---- Territory ----

void PlayerCity::AddTileToCity(int v) {
    HexTileParent* hex = Game::GetHex(v);
    if (!hex) return;
    // A cell already listed is not added twice, so a second building on it is harmless to the
    // list. The owner is set before the borders are redrawn, as the selection of a cell depends on
    // who owns the lands around it.
    if (std::find(mCityTiles.begin(), mCityTiles.end(), v) == mCityTiles.end()) mCityTiles.push_back(v);
    hex->CityOwner = this;
    UpdateCityBorders();
    // A neighbouring town's border toward the cell now lies between owned lands.
    for (HexTileParent* neighbour : hex->GetRoundHexes())
        if (neighbour && neighbour->CityOwner && neighbour->CityOwner != this) neighbour->UpdateCitySelection();
}

void PlayerCity::RemoveTileFromCity(int v) {
    auto it = std::find(mCityTiles.begin(), mCityTiles.end(), v);
    if (it == mCityTiles.end()) return;
    // The cell stays in the list until UpdateCityBorders has run, so that it is redrawn without an
    // owner along with the rest. Erasing it first would leave its old border standing.
    if (HexTileParent* hex = Game::GetHex(v)) hex->CityOwner = nullptr;
    UpdateCityBorders();
    mCityTiles.erase(std::find(mCityTiles.begin(), mCityTiles.end(), v));
}

void PlayerCity::UpdateCityBorders() {
    for (int index : mCityTiles)
        if (HexTileParent* hex = Game::GetHex(index)) hex->UpdateCitySelection();
}

void PlayerCity::SelectAllCityTiles(bool select) {
    for (int index : mCityTiles)
        if (HexTileParent* hex = Game::GetHex(index))
            hex->ShowSelectSmall(select);
}

int PlayerCity::FindGrassAroundCity() const {
    // Gives the first neighbour of the centre whose TerrainType is 1, or -1, which callers must
    // test before using it as an index.
    HexTileParent* centre = Game::GetHex(HexId);
    if (!centre) return -1;
    for (HexTileParent* neighbour : centre->GetRoundHexes())
        if (neighbour && neighbour->TerrainType == 1) return neighbour->tileIndex;
    return -1;
}

int PlayerCity::FindFreePlaceAroundTile(int idx) const {
    // The farm test stands in for "nothing is in the way here"; water and city centres are ruled
    // out before it. The first fit in neighbour order wins, and -1 means none or a bad index.
    HexTileParent* cell = Game::GetHex(idx);
    if (!cell) return -1;
    for (HexTileParent* neighbour : cell->GetRoundHexes()) {
        if (!neighbour || neighbour->TerrainType == MapTileFactory::Water || neighbour->isCityCenter) continue;
        const HexTile* tile = neighbour->hexTile.Get();
        if (tile && tile->CanBuildFarm(true, false)) return neighbour->tileIndex;
    }
    return -1;
}

void PlayerCity::UpdateHexVisibility() {
    // A tower without a worker reveals nothing. This only switches cells to visible and never
    // hides one, so hiding is left to whoever calls it.
    for (const Building* building : mBuildings) {
        if (building->BuildingType != CommonAssets::MapBuilding::WatchTower || building->GetAllWorkersInBuilding() < 1)
            continue;
        if (HexTileParent* hex = Game::GetHex(building->TileIndex))
            for (HexTileParent* neighbour : hex->GetRoundHexes()) neighbour->SetVisible(true);
    }
}

// ---- Map buildings ----

void PlayerCity::AddBuilding(Building* obj) {
    if (!obj) return;
    // The building joins the list before the workers are dealt out, or it would get none. It must
    // already be initialized, because its TileIndex picks the road and the cell to redraw.
    // RefreshBuildingsMenu comes last, when the new building can be seen in the list.
    mBuildings.push_back(obj);
    DistributeNewPopulationToAllBuildings();
    UpdateRoadsAfterBuildingAdd(obj->TileIndex);
    if (HexTileParent* hex = Game::GetHex(obj->TileIndex)) {
        hex->SetWinter(Game::IsWinter);
        hex->SetMapCoverRate(1.0f);
    }
    RefreshBuildingsMenu();
}

// Finds which of the six roads leads to a cell: one lying in direction R gives mRoad2. A building
// farther away than the centre's own neighbours has no road, and the result is null. Negative
// neighbours are ignored so that a tile of -1 cannot match one.
engine::Object* PlayerCity::RoadToward(int tile) const {
    const HexDirection directions[] = {HexDirection::UL, HexDirection::UR, HexDirection::R,
                                       HexDirection::DR, HexDirection::DL, HexDirection::L};
    const engine::Handle<engine::Object>* roads[] = {&mRoad0, &mRoad1, &mRoad2, &mRoad3, &mRoad4, &mRoad5};
    for (int k = 0; k < 6; ++k) {
        const int neighbour = HexTileParent::GetNeighbour(HexId, directions[k]);
        if (neighbour >= 0 && neighbour == tile) return roads[k]->Get();
    }
    return nullptr;
}

void PlayerCity::UpdateRoadsAfterBuildingAdd(int buildingTileId) {
    if (engine::Object* road = RoadToward(buildingTileId)) road->SetActive(true);
}

void PlayerCity::DeconstructFarBuilding(Building* building) {
    if (!building) return;
    auto it = std::find(mBuildings.begin(), mBuildings.end(), building);
    // Another city's building, or one already gone: neither refunded nor destroyed here.
    if (it == mBuildings.end()) {
        engine::Log::Info("Try to delete building but it was not found!");
        return;
    }
    // The tile is read first, as the building is not to be touched once PreDestroyBuilding has
    // run. Neither that call nor TryRefound may change mBuildings, or the iterator used for the
    // erase would no longer be valid.
    const int tile = building->TileIndex;
    building->TryRefound();
    building->PreDestroyBuilding(false);
    mBuildings.erase(it);
    AfterMapBuildingRemoved(tile);
    DistributeNewPopulationToAllBuildings();
    RefreshBuildingsMenu();
}

void PlayerCity::AfterMapBuildingRemoved(int tile) {
    // Call this after the erase, or the removed building is itself found and its road stays. When
    // a site gives way to its finished building, that building is already listed on the cell, so
    // the road is kept.
    if (!FindBuildingOnHex(tile))
        if (engine::Object* road = RoadToward(tile)) road->SetActive(false);
    RefreshForestLook(tile);
}

void PlayerCity::RefreshForestLook(int tile) {
    const HexTileParent* hex = Game::GetHex(tile);
    HexTile* cell = hex ? hex->hexTile.Get() : nullptr;
    if (HexAdditionalFeature* forest = cell ? cell->GetAdditionalFeature(CommonAssets::MapFeatures::Tree) : nullptr)
        forest->UpdateTreeLook(-1.0f);
}

// Offers go to the city's own cells, except centres, and to unowned cells next to a building that
// expands the city, if they are more than 70% discovered and within 3 hexes of the centre. The
// neighbour lists are filled on demand because mRoundTiles is read directly here.
void PlayerCity::ShowOutsideCityBuildingsOptions(bool show) {
    if (HexTileParent* centre = Game::GetHex(HexId))
        if (centre->mRoundTiles.empty()) centre->InitNeighbors();
    // A copy: showing a menu never changes the list, but keep the walk safe if it did.
    const std::vector<int> cells = mCityTiles;
    for (int index : cells) {
        HexTileParent* hex = Game::GetHex(index);
        if (!hex || hex->isCityCenter) continue;
        hex->ShowAddBuildingOption(this, show);
        HexTile* tile = hex->hexTile.Get();
        if (!tile || !tile->HasAnyBuildingThatExpandsCity()) continue;
        if (hex->mRoundTiles.empty()) hex->InitNeighbors();
        for (HexTileParent* next : hex->mRoundTiles)
            if (next && !next->CityOwner && next->discoverPercentage > 0.7f &&
                HexTileParent::EstimateHexDistanceOfTwoHexes(next->tileIndex, HexId) <= 3)
                next->ShowAddBuildingOption(this, show);
    }
    for (Building* building : mBuildings) building->ShowBuildingOptions(show);
}

void PlayerCity::RefreshBuildingsMenu() {
    // Unlocks come first so that the options are drawn with what has just been researched. The
    // options show only while the city menu is open; with the panel closed this same call hides
    // them.
    UpdateUnlockedThings();
    const engine::Object* panel = CommonAssets::cityMenuPanel.Get();
    ShowOutsideCityBuildingsOptions(panel && panel->ActiveInHierarchy());
    DistributeNewPopulationToAllBuildings();
}

bool PlayerCity::StartFarBuilding(int hexTile, CommonAssets::MapBuilding modification) {
    return MapBuildingCreator::StartBuildBuilding(this, hexTile, modification, false);
}

// Puts up a finished building or takes one down, without charging for it; StartFarBuilding is the
// paid way. Kinds not named here return false and change nothing.
bool PlayerCity::ModifyFarBuilding(int hexTile, CommonAssets::MapBuilding modification, Building* building) {
    using MB = CommonAssets::MapBuilding;
    switch (modification) {
        case MB::Farm:
        case MB::TreeCutOffSlow:
        case MB::WatchTower:
        case MB::GatherOldMaterials: return MapBuildingCreator::CreateBuilding(this, hexTile, modification);
        case MB::DestroyObject: {
            if (!building) return false;
            // Both the pointer and the cell must match an entry of this city, otherwise nothing is
            // refunded or destroyed. The erase invalidates the iterator, which is why the branch
            // returns instead of going on with the loop.
            for (auto it = mBuildings.begin(); it != mBuildings.end(); ++it) {
                if (*it != building || building->TileIndex != hexTile) continue;
                building->TryRefound();
                building->PreDestroyBuilding(false);
                mBuildings.erase(it);
                AfterMapBuildingRemoved(hexTile);
                // Its workers go elsewhere, as after every other removal.
                DistributeNewPopulationToAllBuildings();
                return true;
            }
            return false;
        }
        default: return false;
    }
}

void PlayerCity::ConstructionFinished(BuildingUnderConstruction* construction, int tileIndex,
                                      CommonAssets::MapBuilding buildingToConstruct) {
    // The building first: a site whose building cannot be made stays, and is tried again.
    if (!ModifyFarBuilding(tileIndex, buildingToConstruct, nullptr)) {
        engine::Log::Warning("ConstructionFinished: the building of the site on cell " + std::to_string(tileIndex) +
                             " could not be made");
        return;
    }
    // For a moment the site and its building share the cell. The site is removed by its pointer,
    // so the new building is not taken by mistake.
    ModifyFarBuilding(tileIndex, CommonAssets::MapBuilding::DestroyObject, construction);
    Game::UpdateHexVisibility();
    HexPanel::BuildingCreationFinished(construction, tileIndex, buildingToConstruct);
}

Building* PlayerCity::FindBuildingOnHex(int hexId) const {
    // The first match wins. While a site is being replaced, that is the site, since the finished
    // building was added behind it; FindMapBuilding tells them apart by kind.
    for (Building* building : mBuildings)
        if (building->TileIndex == hexId) return building;
    return nullptr;
}

Building* PlayerCity::FindMapBuilding(CommonAssets::MapBuilding buildingToConstruct, int tileIndex) const {
    for (Building* building : mBuildings)
        if (building->TileIndex == tileIndex && building->BuildingType == buildingToConstruct) return building;
    return nullptr;
}

// ---- City buildings ----

void PlayerCity::AddBuilding(CityBuildingBase::BuildingUniqId id, bool distributePop) {
    std::unique_ptr<CityBuildingBase> building = BuildingManage::CreateBuilding(id, this);
    if (!building) {
        engine::Log::Warning("No city building of kind " + std::to_string(static_cast<int>(id)));
        return;
    }
    // Ownership passes to the list. A caller adding several buildings can pass distributePop as
    // false and place the workers once at the end.
    mCityBuildings.push_back(std::move(building));
    if (distributePop) DistributeNewPopulationToAllBuildings();
}

void PlayerCity::UpdateUnlockedThings() {
    const std::pair<Technology, CityBuildingBase::BuildingUniqId> unlocks[] = {
        {Technology::BasicWeapons, CityBuildingBase::ID_BARRACKS},
        {Technology::CityWalls, CityBuildingBase::ID_WALLS},
        {Technology::Librarys, CityBuildingBase::ID_LIBRARY},
    };
    // Runs on every menu refresh, so a kind already on offer is skipped and no offer appears
    // twice. An offer stays listed even once its building stands; CanBuildCityBuilding is what
    // refuses a second one.
    for (const auto& [tech, id] : unlocks) {
        if (!TechManager::IsTechnologyDeveloped(tech)) continue;
        const bool offered = std::any_of(mCityAvailableBuildings.begin(), mCityAvailableBuildings.end(),
                                         [id = id](const auto& b) { return b->CreateUnicalID == id; });
        if (!offered)
            if (auto offer = BuildingManage::StartBuilding(id, this)) mCityAvailableBuildings.push_back(std::move(offer));
    }
    // Assigned rather than added to: a repeated += 200 would raise the store with each refresh.
    if (TechManager::IsTechnologyDeveloped(Technology::FoodCoservation)) FoodMaxCapacity = 1000;
}

bool PlayerCity::CanBuildCityBuilding(CityBuildingBase::BuildingUniqId id) const {
    // Looks at the standing and the unfinished buildings but not at the offers, for an offer of
    // the same kind is what the player is about to buy.
    const auto ofKind = [id](const auto& b) { return b->CreateUnicalID == id; };
    return std::none_of(mCityBuildings.begin(), mCityBuildings.end(), ofKind) &&
           std::none_of(mCityBuildingsUnderConstruction.begin(), mCityBuildingsUnderConstruction.end(), ofKind);
}

bool PlayerCity::TryBuyCityBuilding(CityBuildingBase* myBuildingPattern) {
    Player* player = Game::myPlayer.get();
    if (!player || !myBuildingPattern) return false;
    // A second click or a stale offer must not pay for a kind that stands or is being built.
    if (!CanBuildCityBuilding(myBuildingPattern->CreateUnicalID)) return false;
    const CommonAssets::Resources resources[] = {CommonAssets::BuildingMaterials, CommonAssets::TechPoints,
                                                 CommonAssets::CulturePoints, CommonAssets::Alloys, CommonAssets::Gold};
    // This loop only checks and the second one pays, so a refusal over gold cannot leave the
    // materials already spent. Materials are looked at first: a player short of both is told about
    // the materials.
    for (CommonAssets::Resources resource : resources) {
        const float price = static_cast<float>(myBuildingPattern->GetBuildPrice(resource));
        if (resource == CommonAssets::BuildingMaterials && player->GetResource(resource) < price) {
            NotificationText::InformUser(NotificationType::INFO_NO_MATERIALS, UnitID::INVALID);
            return false;
        }
        if (resource == CommonAssets::Gold && price > player->GetResource(resource)) {
            NotificationText::InformUser(NotificationType::INFO_NO_GOLD, UnitID::INVALID);
            return false;
        }
    }
    Sound::PlaySound(SoundID::SOUND_BUILDING_CLICKED, 0);
    for (CommonAssets::Resources resource : resources)
        player->AddResource(resource, -static_cast<float>(myBuildingPattern->GetBuildPrice(resource)));
    MainBar::UpdateLabels();
    return true;
}

void PlayerCity::StartBuildingConstruction(CityBuildingBase::BuildingUniqId id) {
    // Takes no payment; the price is collected by TryBuyCityBuilding. A kind that cannot be made
    // leaves the city as it was.
    std::unique_ptr<CityBuildingBase> construction = BuildingManage::StartBuilding(id, this);
    if (!construction) return;
    mCityBuildingsUnderConstruction.push_back(std::move(construction));
    DistributeNewPopulationToAllBuildings();
}

void PlayerCity::RemoveConstructedBuilding(int id) {
    // The id is a position in the list, not a BuildingUniqId, and positions shift after a removal.
    // An id out of range is ignored.
    if (id < 0 || static_cast<size_t>(id) >= mCityBuildingsUnderConstruction.size()) return;
    CityBuildingBase& construction = *mCityBuildingsUnderConstruction[static_cast<size_t>(id)];
    construction.TryRefound();
    construction.DestroyCoreEntry();
    construction.DestroyCostIcons();
    // The erase frees the object, so the reference above is dead from here on; the refund and the
    // removal of its menu entries have to come before it.
    mCityBuildingsUnderConstruction.erase(mCityBuildingsUnderConstruction.begin() + id);
    DistributeNewPopulationToAllBuildings();
}

void PlayerCity::RemoveBuilding(int id) {
    if (id < 0 || static_cast<size_t>(id) >= mCityBuildings.size()) return;
    CityBuildingBase& building = *mCityBuildings[static_cast<size_t>(id)];
    // The town centre stands as long as its city.
    if (!building.CanBeDestroyed) return;
    // The kind is noted now because the erase destroys the building. SetWinter follows the erase
    // so that the centre is redrawn when the city no longer lists any walls.
    const bool walls = building.CreateUnicalID == CityBuildingBase::ID_WALLS;
    building.PreDestroyBuilding();
    mCityBuildings.erase(mCityBuildings.begin() + id);
    // The town loses its walled look with its walls, as it takes it when they are done.
    if (walls)
        if (HexTileParent* centre = Game::GetHex(HexId)) centre->SetWinter(Game::IsWinter);
    DistributeNewPopulationToAllBuildings();
}

void PlayerCity::UpdateConstructions() {
    // Walks from the back, so erasing entry i moves only entries already visited. Going forward,
    // the one after a finished construction would miss its turn.
    for (int i = static_cast<int>(mCityBuildingsUnderConstruction.size()) - 1; i >= 0; --i) {
        CityBuildingBase& construction = *mCityBuildingsUnderConstruction[static_cast<size_t>(i)];
        if (!construction.UpdateConstruction()) continue;
        // The finished building is made anew from the kind of its construction and listed before
        // SetWinter redraws the centre. Workers are not placed here; NextTour does that later in
        // the same turn.
        if (auto building = BuildingManage::CreateBuilding(construction.CreateUnicalID, this))
            mCityBuildings.push_back(std::move(building));
        if (construction.CreateUnicalID == CityBuildingBase::ID_WALLS)
            if (HexTileParent* centre = Game::GetHex(HexId)) centre->SetWinter(Game::IsWinter);
        construction.DestroyCoreEntry();
        construction.DestroyCostIcons();
        mCityBuildingsUnderConstruction.erase(mCityBuildingsUnderConstruction.begin() + i);
    }
}

void PlayerCity::AddPenaltyForSpeedUp(int pop, float percent) {
    NotificationText::InformUser(NotificationType::INFO_SPEEDUP_POP_HAPPINESS_PENALTY, UnitID::INVALID);
    // The penalty grows with the people and with the percentage still missing: 10 people at 40
    // percent cost 60 * 10 * 0.01 * 0.2 = 1.2 happiness. The result is held at 5 or more.
    Happiness = std::max(5.0f, Happiness + (100.0f - percent) * static_cast<float>(pop) * -0.01f * 0.2f);
}

// ---- Defence, size, name, removal ----

bool PlayerCity::HasCityBuilding(CityBuildingBase::BuildingUniqId id) const {
    return std::any_of(mCityBuildings.begin(), mCityBuildings.end(),
                       [id](const auto& b) { return b->CreateUnicalID == id; });
}

int PlayerCity::CalculateCityDeffence() const {
    // Only standing walls count; walls under construction are in another list and add nothing.
    return CityGrowth::Defence(Population, HasCityBuilding(CityBuildingBase::ID_WALLS));
}

bool PlayerCity::AttackedByUnit(Unit* enemy) {
    Sound::PlaySound(SoundID::CityUnderAttack, 0);
    if (!enemy) return true;
    // The margin is attack minus defence, so 20 against 15 gives 5. Defence depends on the
    // population and is therefore worked out before anyone is lost.
    const int defence = CalculateCityDeffence();
    const float margin = static_cast<float>(enemy->GetAttack(false) - defence);
    const int loss = CityGrowth::AssaultLoss(margin);

    const int before = Population;
    Population -= loss;
    // Each person lost costs 0.4 happiness, and any loss at all another 3: losing 5 costs 2 + 3 =
    // 5. The comparison with the old population comes before the clamps, so it sees the loss as
    // drawn, and the clamps then keep both values from going below 0.
    Happiness -= 0.4f * static_cast<float>(loss);
    if (Population < before) Happiness -= 3.0f;
    if (Population < 0) Population = 0;
    if (Happiness < 0.0f) Happiness = 0.0f;

    // Raiders take 3 food and 3 materials per man: a unit of 10 takes up to 30 of each, and
    // neither stock falls below 0. This happens even when no one in the city dies.
    if (FoodStored >= 1) FoodStored = std::max(0, FoodStored - 3 * enemy->UnitCount);
    if (Game::myPlayer) {
        const float materials = Game::myPlayer->GetResource(CommonAssets::BuildingMaterials);
        if (materials > 0.0f)
            Game::myPlayer->SetResource(CommonAssets::BuildingMaterials,
                                        std::max(0.0f, materials - 3.0f * static_cast<float>(enemy->UnitCount)));
    }
    // The dead leave their work: the workers are placed anew among those left.
    DistributeNewPopulationToAllBuildings();
    // A player city is never taken by assault.
    return true;
}

CommonAssets::CitySize PlayerCity::GetCitySize() const { return CityGrowth::SizeOf(Population); }

void PlayerCity::SetCityName(int id, std::string firstCityName) {
    // The base class gets its copy first, since the move afterwards leaves firstCityName without a
    // dependable value.
    CityBase::SetCityName(id, firstCityName);
    CityName = std::move(firstCityName);
}

void PlayerCity::NameChanged() {
    engine::Object* field = FindChildObject("Square/Canvas/A");
    auto* input = field ? field->GetComponentInChildren<engine::ui::InputField>(true) : nullptr;
    if (!input) return;
    CityName = input->Text();
    // The limit counts code points, not bytes, so accented letters count as one and the cut does
    // not split a character. The field is corrected without a notification, so writing the
    // shortened name does not raise another change event.
    if (engine::ui::Utf8::CodePointCount(CityName) > MaxCityNameLength) {
        CityName = engine::ui::Utf8::Truncate(CityName, MaxCityNameLength);
        input->SetTextWithoutNotify(CityName);
    }
    CityMenu::UpdateData(this, false);
}

void PlayerCity::PreapreForRemove(bool beforeSceneReload) {
    // The cells' build menus go first, while the city still knows its cells and farms.
    ShowOutsideCityBuildingsOptions(false);
    // The cells are remembered because the forests are refreshed after the buildings are gone and
    // mBuildings is empty.
    std::vector<int> buildingTiles;
    for (Building* building : mBuildings) {
        buildingTiles.push_back(building->TileIndex);
        building->PreDestroyBuilding(beforeSceneReload);
    }
    mBuildings.clear();
    CityMenu::CloseIfForCity(this);
    for (auto& b : mCityBuildings) b->PreDestroyBuilding();
    for (auto& b : mCityAvailableBuildings) b->PreDestroyBuilding();
    for (auto& b : mCityBuildingsUnderConstruction) b->PreDestroyBuilding();
    // Only cells still owned by this city are released; one that has since passed to another city
    // keeps its new owner.
    for (int index : mCityTiles)
        if (HexTileParent* hex = Game::GetHex(index))
            if (hex->CityOwner == this) hex->CityOwner = nullptr;
    // Forests under the farms that went grow back to their density.
    if (!beforeSceneReload)
        for (int tile : buildingTiles) RefreshForestLook(tile);
    // The borders are redrawn after the owners are cleared but before the list is, because
    // UpdateCityBorders walks mCityTiles and would do nothing on an empty one.
    UpdateCityBorders();
    mCityTiles.clear();
}
