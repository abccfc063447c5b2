/*
 * Runs buildings on the cells of a small grass map and checks what they yield, how they hold
 * workers, what a site costs and refunds, how it turns into a building, and how presses on it
 * become clicks. Each test starts from a fresh map, player and city, puts buildings on cells
 * through MapBuildingCreator or the city, then reads them back by cell number. Much of the state
 * is global: the player's stocks, the food multiplier, floating texts, notifications, the random
 * source and the camera's drag flag. Tests that loop over rows therefore set or clear what they
 * measure at the start of each row, and mostly take the building down at the end so that the cell
 * is free again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cities/BuildingUnderConstruction.h"
#include "cities/CityTestSupport.h"
#include "cities/Farm.h"
#include "cities/GatherOldMaterials.h"
#include "cities/MapBuildingCreator.h"
#include "cities/TechManager.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "cities/WorkerSlot.h"
#include "core/TourCalendar.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PointerEvent.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "map/HexAdditionalFeature.h"
#include "map/MapFixture.h"
#include "map/MapTexts.h"
#include "ui/CameraScript.h"
#include "ui/NotificationText.h"

namespace {

using MB = CommonAssets::MapBuilding;

// A 7x7 grass map with the human player's city on cell 24 (its ring: 23, 25, 17, 18, 30, 31).
class MapBuildingTest : public MapFixture {
protected:
    // The order matters: the map must exist before a city can be founded on one of its cells, and
    // the player must exist before it can found one. The ASSERT ends the setup early, so no test
    // body runs with a null city.
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(7, 7, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
        city = Game::myPlayer->FoundNewCity(24, "Alpha", 200);
        ASSERT_NE(city, nullptr);
    }
    // Pays the whole cost of a technology in one investment, so that it counts as developed at
    // once. The progress table is filled only when it is empty; filling it on each call would wipe
    // technologies developed earlier in the same test.
    static void Develop(Technology id) {
        if (TechManager::currentTechDevelop.empty()) TechManager::ResetTechnologyProgressWhenNewGame();
        TechManager::InvestInTechnology(id, TechManager::GetTechCost(id));
    }
    float Stock(CommonAssets::Resources type) const { return Game::myPlayer->GetResource(type); }
    void SetStock(CommonAssets::Resources type, float v) { Game::myPlayer->SetResource(type, v); }
    // Makes a forest without a picture, for tests that need only its density. Since there are no
    // tree groups to switch, the level is written straight into featurePercent.
    HexAdditionalFeature* AddForest(int cell, float level) {
        HexTile* tile = Cell(cell).hexTile.Get();
        tile->AddOtherObject(CommonAssets::MapFeatures::Tree, nullptr);
        HexAdditionalFeature* forest = tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
        forest->featurePercent = level;
        return forest;
    }
    // Gives null both when the cell has no building and when its building is of another kind,
    // because dynamic_cast passes null through. Callers assert on the result before using it.
    template <class Kind>
    Kind* On(int cell) const {
        return dynamic_cast<Kind*>(city->FindBuildingOnHex(cell));
    }
    // Writes the slots directly, past the city's population, the on/off flags and the limit per
    // slot. Nothing is redistributed or redrawn by this.
    static void SetWorkers(Building& b, std::vector<int> slots) { b.workersInSlots = std::move(slots); }

    // Comes from Game::myPlayer in SetUp. A test that replaces that player must not use this
    // pointer afterwards.
    PlayerCity* city = nullptr;
    // A stand-in forest picture on a cell: its tree groups Main/T1 .. Main/T7, at a density.
    static HexAdditionalFeature* StandInForest(int cell, float density, engine::Object*& main) {
        // The tree groups hang below "Main", which is handed back through the reference so that a
        // test can look at each group's active state.
        engine::Object* forestObject = engine::CreateObject("Forest");
        main = engine::CreateObject("Main", forestObject);
        for (int k = 1; k <= 7; ++k) engine::CreateObject("T" + std::to_string(k), main);
        HexTile* tile = Cell(cell).hexTile.Get();
        tile->AddOtherObject(CommonAssets::MapFeatures::Tree, forestObject);
        HexAdditionalFeature* forest = tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
        // The density goes in through UpdateTreeLook instead of a plain write to featurePercent,
        // because the groups have to be switched to match it before a farm is put on the cell.
        forest->UpdateTreeLook(density);
        return forest;
    }
};

// ---- Yields ----

TEST_F(MapBuildingTest, FarmFoodByWorkersSeasonAndTechnology) {
    using D = CommonAssets::DifficultyLevel;
    struct Row {
        const char* name;
        int workers;
        float multiplier;
        int food;
    };
    // Food is workers times multiplier with the fraction dropped: 25 * 1.7 = 42.5 gives 42. The
    // medium rows stand for multipliers of 2.0, 1.0 and 1.3, since 150 workers bring 300, 150 and
    // 195.
    const std::vector<Row> rows = {
        {"25 workers at 1.7 truncate 42.5", 25, 1.7f, 42},
        {"no workers", 0, 2.0f, 0},
        {"medium summer", 150, TourCalendar::FoodMultiplayer(D::Medium, false, false, false), 300},
        {"medium winter", 150, TourCalendar::FoodMultiplayer(D::Medium, true, false, false), 150},
        {"medium winter with better farms", 150, TourCalendar::FoodMultiplayer(D::Medium, true, true, false), 195},
        {"hard summer with better farms", 77, TourCalendar::FoodMultiplayer(D::Hard, false, true, false), 100},
        {"easy summer, one worker", 1, TourCalendar::FoodMultiplayer(D::Easy, false, false, false), 2},
    };
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    Farm* farm = On<Farm>(25);
    ASSERT_NE(farm, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The multiplier is a global value that the farm reads when asked for its production, so
        // it has to be set before the expectations below.
        Game::GetFoodMultiplayer = row.multiplier;
        SetWorkers(*farm, {row.workers, 0, 0});
        EXPECT_EQ(farm->GetFoodProduction(), row.food);
        // The city brings 25 food of its own beside the farm. With no workers the total is 25, and
        // with 25 workers at 1.7 it is 25 + 42 = 67.
        EXPECT_EQ(city->GetCityFoodProduction(), 25 + row.food);
    }
}

TEST_F(MapBuildingTest, TreeCutterTurnBySpeedWorkersAndForest) {
    struct Row {
        const char* name;
        bool slow;
        int workers;
        bool forest;
        float level;
        float materials;
        float levelAfter;
        const char* text;  // the floating text, or none
    };
    // Slow cutting brings 0.09 per worker: 50 workers give 4.5. At that rate 150 would give 13.5,
    // but a forest at 0.1 holds them to 9.0. Fast cutting brings 0.4 per worker and lowers the
    // level by 0.001 each: 100 workers take 0.15 to 0.05 for 40. When only 0.05 is left, the pay
    // shrinks with it to 20.
    const std::vector<Row> rows = {
        {"slow on a thin forest: yield and regrowth", true, 50, true, 0.3f, 4.5f, 0.36f, "+4.5"},
        {"slow on a dense forest: no regrowth", true, 50, true, 0.8f, 4.5f, 0.8f, "+4.5"},
        {"slow never takes more than the forest", true, 150, true, 0.1f, 9.0f, 0.26f, "+9.0"},
        {"fast pays for what it cuts", false, 100, true, 0.15f, 40.0f, 0.05f, "+40.0"},
        {"fast takes the last of the forest and pays for it", false, 100, true, 0.05f, 20.0f, 0.0f, "+20.0"},
        {"fast on a forest cut to 0", false, 100, true, 0.0f, 0.0f, 0.0f, nullptr},
        {"fast without workers", false, 0, true, 0.5f, 0.0f, 0.5f, nullptr},
        {"no forest on the cell", true, 50, false, 0.0f, 0.0f, 0.0f, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int cell = 25;
        HexTile* tile = Cell(cell).hexTile.Get();
        // The forest of the row before is dropped first, so each row starts with exactly its own
        // level, or with no forest at all. A cutter can be placed either way, as the last row
        // shows.
        tile->AdditionalFeatures.clear();
        HexAdditionalFeature* forest = row.forest ? AddForest(cell, row.level) : nullptr;
        ASSERT_TRUE(city->ModifyFarBuilding(cell, MB::TreeCutOffSlow, nullptr));
        auto* cutter = On<TreeCutOffOnMap>(cell);
        ASSERT_NE(cutter, nullptr);
        EXPECT_TRUE(cutter->isSlowCutOff);  // a new cutter cuts slowly
        cutter->isSlowCutOff = row.slow;
        // The first 50 go into slot 0 and all the rest into slot 1, so 150 becomes 50 and 100. The
        // yield depends on the sum, not on how the slots share it.
        SetWorkers(*cutter, {row.workers > 50 ? 50 : row.workers, row.workers > 50 ? row.workers - 50 : 0, 0});
        SetStock(CommonAssets::BuildingMaterials, 10.0f);

        // The tile panel's forecast is what the turn brings.
        EXPECT_FLOAT_EQ(cutter->GetTreesProduction(), row.materials);
        MapTexts::KillAll();
        // The forecast above must be read before this call, because the turn changes the level it
        // is worked out from. After the fast row that starts at 0.15, the forest stands at 0.05
        // and the forecast would be 20 instead of 40.
        cutter->NextTourUpdate();
        EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 10.0f + row.materials);
        // A turn that brings nothing shows no text at all, not a "+0.0".
        ASSERT_EQ(MapTexts::ActiveTexts.size(), row.text ? 1u : 0u);
        if (row.text) {
            EXPECT_EQ(MapTexts::ActiveTexts[0].Text, row.text);
        }
        if (forest) {
            EXPECT_NEAR(forest->featurePercent, row.levelAfter, 1e-6f);
        }
        // Frees the cell, so that the next row gets a new cutter with its default slow mode.
        city->DeconstructFarBuilding(cutter);
    }
}

TEST_F(MapBuildingTest, GathererHaulByDrawAndWorkers) {
    struct Row {
        const char* name;
        int draw;
        int workers;
        bool alloysKnown;
        float haul;
        std::vector<std::string> texts;  // materials, then alloys once they are known
    };
    // The haul fits draw * workers * 0.006: 20 * 60 * 0.006 = 7.2 and 69 * 60 * 0.006 = 24.84. The
    // text is cut to one decimal, while the stock gets the full amount.
    const std::vector<Row> rows = {
        {"lowest draw, 60 workers, alloys not known", 20, 60, false, 7.2f, {"7.2"}},
        {"highest draw, 60 workers, alloys known", 69, 60, true, 24.84f, {"24.8", "24.8"}},
        {"no workers", 45, 0, true, 0.0f, {}},
    };
    Cell(25).hexTile.Get()->AddOtherObject(CommonAssets::MapFeatures::Ruins, nullptr);
    ASSERT_TRUE(city->ModifyFarBuilding(25, MB::GatherOldMaterials, nullptr));
    auto* gatherer = On<GatherOldMaterials>(25);
    ASSERT_NE(gatherer, nullptr);
    EXPECT_EQ(gatherer->BuildingType, MB::GatherOldMaterials);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto script = std::make_shared<engine::ScriptedRandom>();
        // One draw serves the whole turn: materials and alloys receive the same haul.
        script->PushInt(row.draw);
        engine::Random::SetSource(script);
        // Nothing takes a technology back between rows, so the row with alloys unknown has to come
        // before those where they are known.
        if (row.alloysKnown) Develop(Technology::Alloys);
        SetWorkers(*gatherer, {row.workers > 50 ? 50 : row.workers, row.workers > 50 ? row.workers - 50 : 0, 0});
        SetStock(CommonAssets::BuildingMaterials, 1.0f);
        SetStock(CommonAssets::Alloys, 0.0f);
        MapTexts::KillAll();
        gatherer->NextTourUpdate();
        // Comparing the whole list checks the number and the order of the texts together with
        // their wording: materials first, and alloys second only when they are known.
        std::vector<std::string> texts;
        for (const TextObject& t : MapTexts::ActiveTexts) texts.push_back(t.Text);
        EXPECT_EQ(texts, row.texts);
        EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 1.0f + row.haul);
        // Alloys come in whether or not they have been researched.
        EXPECT_FLOAT_EQ(Stock(CommonAssets::Alloys), row.haul);
        EXPECT_EQ(gatherer->GetFoodProduction(), 0);
    }
}

TEST_F(MapBuildingTest, WatchTowerSeesAroundOnlyWithAWorker) {
    Develop(Technology::WatchTowers);
    ASSERT_TRUE(MapBuildingCreator::CreateWathTower1(city, 26));
    auto* tower = On<WatchTower>(26);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->BuildingType, MB::WatchTower);
    // One slot of five; the two unused entries hold nobody.
    EXPECT_EQ(tower->GetMaxWorkersInBuilding(), 5);
    EXPECT_EQ(tower->GetAllWorkersInBuilding(), 5);
    EXPECT_EQ(tower->workersInSlots, (std::vector<int>{5, 0, 0}));

    for (int workers : {0, 1}) {
        SCOPED_TRACE(workers);
        // Every cell is hidden first, so whatever is visible afterwards was shown by the update
        // for this number of workers and not left over from the creation of the tower or from the
        // row before.
        for (auto& hex : Game::myMapOfHexes) hex->SetVisible(false);
        SetWorkers(*tower, {workers, 0, 0});
        city->UpdateHexVisibility();
        for (HexTileParent* around : Cell(26).GetRoundHexes())
            EXPECT_EQ(around->Visible, workers > 0) << around->tileIndex;
    }
}

// ---- Worker slots ----

class EnemyStandsOnFarm : public Farm {
protected:
    // Forces the answer to "is an enemy here", so the slot rules can be tested without putting an
    // army on the map.
    bool EnemyOnTile() const override { return true; }
};

TEST_F(MapBuildingTest, SlotsFillInOrderAndNotUnderAnEnemy) {
    struct Row {
        const char* name;
        bool enemy;
        std::vector<bool> enabled;
        int free;
        std::vector<int> slots;
        int added;
    };
    // Slots fill from the first to the last, up to 50 each: 75 becomes 50 and 25. A switched-off
    // slot takes nobody and its share moves on to the next one. An enemy on the cell keeps
    // everybody out.
    const std::vector<Row> rows = {
        {"75 into three empty slots", false, {true, true, true}, 75, {50, 25, 0}, 75},
        {"a switched-off slot is skipped", false, {false, true, true}, 75, {0, 50, 25}, 75},
        {"more than fits", false, {true, true, true}, 500, {50, 50, 50}, 150},
        {"an enemy on the cell", true, {true, true, true}, 75, {0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Object* o = engine::CreateObject("SlotFarm");
        // The farm is added to a bare object and Initialize is not called, so it has no city, cell
        // or markers. The slot arithmetic has to work without them.
        Farm* farm = row.enemy ? o->AddComponent<EnemyStandsOnFarm>() : o->AddComponent<Farm>();
        farm->slotEnable = row.enabled;
        // The return value is the number of people taken in, so that a caller can tell how many
        // are still free: of 500, 150 are taken and 350 remain.
        EXPECT_EQ(farm->AddWorkerToBuilding(row.free), row.added);
        EXPECT_EQ(farm->workersInSlots, row.slots);
        // Fills every enabled slot to its limit whatever the population is. In the first row the
        // farm goes from 75 workers to 150; under an enemy it stays at 0.
        farm->SetMaxWorkersInBuilding();
        int enabled = 0;
        for (bool e : row.enabled) enabled += e ? 1 : 0;
        EXPECT_EQ(farm->GetMaxWorkersInBuilding(), 50 * enabled);  // the enemy does not lower it
        EXPECT_EQ(farm->GetAllWorkersInBuilding(), row.enemy ? 0 : 50 * enabled);
        engine::Destroy(o);
    }
}

TEST_F(MapBuildingTest, MarkersShowHowFullEachSlotIs) {
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    Farm* farm = On<Farm>(25);
    ASSERT_NE(farm, nullptr);
    engine::Object* root = farm->Owner();
    // Looks the marker up by its path on each call and follows the result without a null check, so
    // the farm template must contain all three markers.
    auto marker = [&](int k) {
        return root->FindChild(Building::MarkerPath(k))->GetComponent<engine::SpriteRenderer>();
    };

    struct Row {
        std::vector<int> workers;
        std::vector<bool> enabled;
        std::vector<engine::Color> colours;
    };
    // The green and blue parts of the yellow are 235/255 and 4/255.
    const engine::Color red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), green(0, 1, 0, 1);
    // An empty slot is red, one with 1 to 49 workers yellow, and one with 50 or more green, so 51
    // still counts as full. A switched-off slot keeps its colour and only its marker is hidden.
    const std::vector<Row> rows = {
        {{0, 1, 50}, {true, true, true}, {red, yellow, green}},
        {{49, 0, 51}, {true, false, true}, {yellow, red, green}},
    };
    for (const Row& row : rows) {
        farm->workersInSlots = row.workers;
        farm->slotEnable = row.enabled;
        // The slots and flags were written directly, so the markers still show the row before
        // until this refresh.
        farm->UpdateLookAfterWorkersChange();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(marker(k)->GetColour(), row.colours[static_cast<size_t>(k)]);
            EXPECT_EQ(marker(k)->Enabled(), row.enabled[static_cast<size_t>(k)]);
        }
    }
    // The backgrounds show with the city's building options.
    farm->ShowBuildingOptions(true);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(root->FindChild(Building::SlotPath(k))->ActiveSelf());
    farm->ShowBuildingOptions(false);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(root->FindChild(Building::SlotPath(k))->ActiveSelf());
}

TEST_F(MapBuildingTest, ClickingASlotSwitchesItAndRedistributes) {
    // Far more people than there are places, so every open slot fills and a change in the farm
    // comes from the switch, not from a lack of people.
    city->Population = 1000;
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    Farm* farm = On<Farm>(25);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->workersInSlots, (std::vector<int>{50, 50, 50}));

    auto* slot = farm->Owner()->FindChild("WorkerBackground1")->GetComponent<WorkerSlot>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->parentFarm, farm);
    EXPECT_EQ(slot->index, 1);
    // The capture has to exist before the click, because it is what the line logged by the click
    // is looked up in.
    engine::LogCapture log;
    slot->OnPointerClick(engine::PointerEvent());
    EXPECT_TRUE(log.Contains("Clicked on: WorkerBackground1 1"));
    // The 50 people of slot 1 leave it, and the other two slots cannot take them because they are
    // full already.
    EXPECT_EQ(farm->workersInSlots, (std::vector<int>{50, 0, 50}));
    auto* marker = farm->Owner()->FindChild(Building::MarkerPath(1))->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(marker->Enabled());

    slot->OnPointerClick(engine::PointerEvent());
    EXPECT_EQ(farm->workersInSlots, (std::vector<int>{50, 50, 50}));
    EXPECT_TRUE(marker->Enabled());

    // A slot number that is not one of the three changes nothing.
    for (int id : {-1, 3, 7}) farm->ChangeSlotEnabled(id);
    // The flags are a vector of three, so a number outside 0 to 2 must be turned away before it is
    // used as an index.
    EXPECT_EQ(farm->slotEnable, (std::vector<bool>{true, true, true}));
    // There is nothing to compare here: the call passes if it returns without reaching for a slot
    // that does not exist.
    for (int k : {-1, 3}) farm->UpdateSlotVisibleDetails(k);
}

TEST_F(MapBuildingTest, MissingSlotChildrenAreLoggedAndTheBuildingStillWorks) {
    // The object has none of the slot children that the farm template brings, so every lookup in
    // Initialize comes back empty.
    engine::Object* o = engine::CreateObject("Bare");
    auto* farm = o->AddComponent<Farm>();
    engine::LogCapture log;
    farm->Initialize(city, 25, nullptr);
    // The messages are matched word for word, with their prefix and the full path of the child, so
    // a change to the log wording or to the child names shows up here.
    EXPECT_TRUE(log.Contains("Building: Initialize: Could not find WorkerBackground: Bare/WorkerBackground2"));
    EXPECT_TRUE(log.Contains(
        "TreeCutOffOnMap: Initialize: Could not find Worker: Bare/WorkerBackground0/WorkerBackground/Worker0"));
    EXPECT_EQ(farm->OwnerCity, city);
    EXPECT_EQ(farm->TileIndex, 25);
    // With no markers found, the refresh must skip them instead of following null pointers. Taking
    // in workers does not depend on the markers either.
    farm->UpdateLookAfterWorkersChange();
    EXPECT_EQ(farm->AddWorkerToBuilding(10), 10);
}

// ---- Placing and constructing ----

TEST_F(MapBuildingTest, PayingForASite) {
    NotificationText::RefreshMap();
    struct Row {
        const char* name;
        MB kind;
        float stock;
        bool fromLoad;
        bool made;
        float stockAfter;
    };
    // A farm costs 100 materials and a watch tower 50. The price may use up the stock exactly:
    // 100.0 is enough and 99.9 is not. A refused site leaves the stock untouched.
    const std::vector<Row> rows = {
        {"farm with exactly its price", MB::Farm, 100.0f, false, true, 0.0f},
        {"farm with 99.9", MB::Farm, 99.9f, false, false, 99.9f},
        {"watch tower", MB::WatchTower, 70.0f, false, true, 20.0f},
        {"watch tower short of materials", MB::WatchTower, 49.0f, false, false, 49.0f},
        {"a site rebuilt by loading costs nothing", MB::Farm, 0.0f, true, true, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty text is how the row tells success from refusal, so a message from the row
        // before must not linger.
        NotificationText::currentText.clear();
        SetStock(CommonAssets::BuildingMaterials, row.stock);
        const size_t before = city->mBuildings.size();
        EXPECT_EQ(MapBuildingCreator::StartBuildBuilding(city, 31, row.kind, row.fromLoad), row.made);
        EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), row.stockAfter);
        EXPECT_EQ(city->mBuildings.size(), before + (row.made ? 1 : 0));
        EXPECT_EQ(NotificationText::currentText.empty(), row.made);
        if (!row.made) {
            EXPECT_EQ(NotificationText::currentText, "Not enough materials, cut off trees to gain more.");
        }
        if (row.made) {
            // New buildings go to the end of the city's list, so the last entry is the site just
            // made.
            auto* site = dynamic_cast<BuildingUnderConstruction*>(city->mBuildings.back());
            ASSERT_NE(site, nullptr);
            // While it is being built, the site carries two kinds: BuildingType says GeneralBuild,
            // and buildingToConstruct holds what will stand here. It takes 20 workers per slot,
            // where a farm takes 50.
            EXPECT_EQ(site->buildingToConstruct, row.kind);
            EXPECT_EQ(site->BuildingType, MB::GeneralBuild);
            EXPECT_EQ(site->MaxSlotWorkers, 20);
            // A farm's site and a watch tower's site look different.
            const std::string picture = SpritePath(site->Owner()->FindChild("IMG"));
            EXPECT_EQ(picture, row.kind == MB::Farm ? "Map/Extra/buildings/constructionSite_farm"
                                                    : "Map/Extra/buildings/constructionSite_tower");
            // The cell's rules count the site as what it becomes.
            EXPECT_TRUE(Cell(31).hexTile.Get()->HasBuilding(row.kind, true));
            EXPECT_FALSE(Cell(31).hexTile.Get()->HasBuilding(row.kind, false));
            city->DeconstructFarBuilding(site);
            // Removing the site refunds its unbuilt part, here the full price, even for a loaded
            // site that cost nothing. The stock is put back to 0 after that.
            SetStock(CommonAssets::BuildingMaterials, 0.0f);
        }
    }
    // A cell that is not on the map, or no city: nothing is paid and nothing made.
    SetStock(CommonAssets::BuildingMaterials, 500.0f);
    // Cells run from 0 to 48 on a 7x7 map, so 49 is the first number past the end.
    EXPECT_FALSE(MapBuildingCreator::StartBuildBuilding(city, 49, MB::Farm, false));
    EXPECT_FALSE(MapBuildingCreator::StartBuildBuilding(city, -1, MB::Farm, false));
    EXPECT_FALSE(MapBuildingCreator::StartBuildBuilding(nullptr, 31, MB::Farm, false));
    EXPECT_FALSE(MapBuildingCreator::CreateBuilding(city, 49, MB::TreeCutOffSlow));
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 500.0f);
}

TEST_F(MapBuildingTest, SitesAndTowersStandWhereTheirKindStands) {
    SetStock(CommonAssets::BuildingMaterials, 1000.0f);
    // Positions are measured from the tile's own position, so the offsets below hold wherever the
    // cell lies in the scene.
    const engine::Vector3 centre = Cell(31).hexTile.Get()->Owner()->Position();
    struct Row {
        MB kind;
        float dx, dy;
    };
    // A site stands where the finished building will stand, so it must take the offset of its
    // target kind: a tower is moved to the side of the cell centre, a farm is not. Both lie 1
    // below the tile in z.
    for (const Row& row : {Row{MB::Farm, 0.0f, 0.0f}, Row{MB::WatchTower, 0.3014f, 0.5754f}}) {
        ASSERT_TRUE(city->StartFarBuilding(31, row.kind));
        const engine::Vector3 at = city->mBuildings.back()->Owner()->Position();
        EXPECT_NEAR(at.x, centre.x + row.dx, 1e-4f);
        EXPECT_NEAR(at.y, centre.y + row.dy, 1e-4f);
        EXPECT_NEAR(at.z, centre.z - 1.0f, 1e-5f);
        city->DeconstructFarBuilding(city->mBuildings.back());
    }
}

TEST_F(MapBuildingTest, ASiteGrowsByItsWorkersAndBecomesItsBuilding) {
    struct Row {
        const char* name;
        MB kind;
        std::vector<int> workers;
        int turns;
    };
    // Each worker adds 0.01 per turn, and the site is done at 1. Sixty workers reach 0.6 and then
    // 1.2, so two turns; twenty need five turns and one needs a hundred. Adding 0.01f a hundred
    // times need not give exactly 1 in float, so the last row also watches the rounding at the
    // finish.
    const std::vector<Row> rows = {
        {"farm, full site", MB::Farm, {20, 20, 20}, 2},
        {"watch tower, 20 workers", MB::WatchTower, {20, 0, 0}, 5},
        {"farm, one worker", MB::Farm, {0, 1, 0}, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 31, row.kind, true));
        auto* site = dynamic_cast<BuildingUnderConstruction*>(city->FindBuildingOnHex(31));
        ASSERT_NE(site, nullptr);
        SetStock(CommonAssets::BuildingMaterials, 0.0f);
        int turns = 0;
        // The site is destroyed when it finishes, so only its address is compared here and it is
        // not followed. The limit of 200 ends the loop if a site never completes.
        while (city->FindBuildingOnHex(31) == site && turns < 200) {
            // Written again before each turn, so the speed stays that of the row whatever the turn
            // does to the workers.
            site->workersInSlots = row.workers;
            if (turns == 0) {
                const int w = row.workers[0] + row.workers[1] + row.workers[2];
                EXPECT_FLOAT_EQ(site->CurrentBuildingSpeed(), static_cast<float>(w) * 0.01f);
            }
            site->NextTourUpdate();
            ++turns;
        }
        EXPECT_EQ(turns, row.turns);
        Building* built = city->mBuildings.back();
        EXPECT_EQ(built->TileIndex, 31);
        EXPECT_EQ(built->BuildingType, row.kind);
        EXPECT_EQ(city->FindBuildingOnHex(31), built);
        // A finished site gives nothing back.
        EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 0.0f);
        city->DeconstructFarBuilding(built);
    }
}

TEST_F(MapBuildingTest, AFinishedSiteGivesWayOnlyToABuildingThatWasMade) {
    // A site whose building cannot be made (its kind is no building, or the template is
    // gone) stays on its cell to be finished again; it is never lost.
    struct Row {
        const char* name;
        MB finished;
        bool hideFarmTemplate;
        bool replaced;
    };
    const std::vector<Row> rows = {
        {"a farm", MB::Farm, false, true},
        {"a kind that is no building", MB::TreeCutOff, false, false},
        {"the farm template is missing", MB::Farm, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 31, MB::Farm, true));
        auto* site = dynamic_cast<BuildingUnderConstruction*>(city->FindBuildingOnHex(31));
        ASSERT_NE(site, nullptr);
        // The handle turns null when the object is destroyed, so it can be asked about the site
        // later, when the plain pointer may no longer be followed.
        engine::Handle<engine::Object> siteObject(site->Owner());
        site->buildingToConstruct = row.finished;
        // With the progress already full, the next turn goes straight to the replacement. The kind
        // was changed above only after the site was made, since such a site could not be started
        // directly.
        site->constructionProgress = 1.0f;
        if (row.hideFarmTemplate) engine::Resources::HideForTests("Prefabs/MapBuildings/Farm");
        const size_t before = city->mBuildings.size();
        site->NextTourUpdate();
        // Undone before the first ASSERT, because a failing ASSERT leaves the test at once and the
        // template would stay hidden for whatever runs next.
        engine::Resources::UnhideAllForTests();
        Building* standing = city->FindBuildingOnHex(31);
        ASSERT_NE(standing, nullptr);
        EXPECT_EQ(siteObject.Get() != nullptr, !row.replaced);
        // The count is the same in both outcomes: the new building takes the place of the site, or
        // the site stays in the list.
        EXPECT_EQ(city->mBuildings.size(), before);
        EXPECT_EQ(standing->BuildingType, row.replaced ? MB::Farm : MB::GeneralBuild);
        city->DeconstructFarBuilding(standing);
        ASSERT_EQ(city->FindBuildingOnHex(31), nullptr);
    }
}

TEST_F(MapBuildingTest, RemovingABuildingFromItsCellRedistributesTheWorkers) {
    // 30 people for a farm slot of 50 and the town centre's 20: the passes give 15 each.
    city->Population = 30;
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    Building* farm = city->FindBuildingOnHex(25);
    // Only slot 0 stays open, which limits the farm to 50 places. The flags are written directly,
    // so the distribution has to be asked for afterwards.
    for (size_t k = 0; k < 3; ++k) farm->slotEnable[k] = k == 0;
    city->DistributeNewPopulationToAllBuildings();
    ASSERT_EQ(city->mCityBuildings[0]->CurrentWorkersCount, 15);
    ASSERT_EQ(farm->GetAllWorkersInBuilding(), 15);
    // Besides taking the farm down, this path shares the people out again without a separate call,
    // which raises the town centre from 15 to 20.
    EXPECT_TRUE(city->ModifyFarBuilding(25, MB::DestroyObject, farm));
    EXPECT_EQ(city->FindBuildingOnHex(25), nullptr);
    // With the farm gone everyone fits: the town centre is full.
    EXPECT_EQ(city->mCityBuildings[0]->CurrentWorkersCount, 20);
}

TEST_F(MapBuildingTest, DeconstructingABuildingTheCityDoesNotListChangesNothing) {
    PlayerCity* other = Game::myPlayer->FoundNewCity(3, "Beta", 200);
    ASSERT_NE(other, nullptr);
    // Built as a loaded site, so it costs nothing and has no progress yet.
    ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(other, 11, MB::Farm, true));
    Building* foreign = other->FindBuildingOnHex(11);
    ASSERT_NE(foreign, nullptr);
    engine::Handle<engine::Object> foreignObject(foreign->Owner());
    SetStock(CommonAssets::BuildingMaterials, 5.0f);
    const size_t listed = city->mBuildings.size();
    engine::LogCapture log;
    // The search in the city's own list has to come before the refund and the destruction. A
    // refund paid too early would show as 5 + 100 = 105 materials.
    city->DeconstructFarBuilding(foreign);
    EXPECT_TRUE(log.Contains("Try to delete building but it was not found!"));
    // No refund of the unbuilt site, and the other city keeps its building.
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 5.0f);
    EXPECT_TRUE(foreignObject);
    EXPECT_EQ(other->FindBuildingOnHex(11), foreign);
    EXPECT_EQ(city->mBuildings.size(), listed);
}

TEST_F(MapBuildingTest, RemovingASiteRefundsWhatIsNotBuilt) {
    struct Row {
        MB kind;
        float progress;
        float refund;
    };
    // The refund is the price times the part not yet built: 100 * 0.6 = 60 for the farm, 50 * 0.6
    // = 30 for the tower, and the full 100 for an untouched site.
    for (const Row& row : {Row{MB::Farm, 0.4f, 60.0f}, Row{MB::WatchTower, 0.4f, 30.0f}, Row{MB::Farm, 0.0f, 100.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 30, row.kind, true));
        auto* site = dynamic_cast<BuildingUnderConstruction*>(city->mBuildings.back());
        site->constructionProgress = row.progress;
        SetStock(CommonAssets::BuildingMaterials, 5.0f);
        SetStock(CommonAssets::Gold, -40.0f);
        city->DeconstructFarBuilding(site);
        EXPECT_NEAR(Stock(CommonAssets::BuildingMaterials), 5.0f + row.refund, 1e-4f);
        // A debt in gold is left as it is: only priced resources come back.
        EXPECT_FLOAT_EQ(Stock(CommonAssets::Gold), -40.0f);
        EXPECT_EQ(city->FindBuildingOnHex(30), nullptr);
    }
}

TEST_F(MapBuildingTest, FreeBuildingsComeAtOnceWithTheirRoad) {
    struct Row {
        const char* name;
        MB kind;
        CommonAssets::MapFeatures feature;
        int cell;
        const char* road;
        const char* namePrefix;
    };
    const std::vector<Row> rows = {
        {"tree cutter on the right", MB::TreeCutOffSlow, CommonAssets::MapFeatures::Tree, 25, "road2", "TreeCutSlow"},
        {"gatherer on the left", MB::GatherOldMaterials, CommonAssets::MapFeatures::Ruins, 23, "road5", "GatherMats"},
    };
    // Neither building may change this stock: both are free and stand finished at once, with no
    // construction site in between.
    SetStock(CommonAssets::BuildingMaterials, 7.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Cell(row.cell).hexTile.Get()->AddOtherObject(row.feature, nullptr);
        // The road is part of the city's own object, one child per direction, and stays hidden
        // until the neighbour in that direction gets a building. Checking it first shows that the
        // building switched it on.
        EXPECT_FALSE(city->Owner()->FindChild(row.road)->ActiveSelf());
        ASSERT_TRUE(city->ModifyFarBuilding(row.cell, row.kind, nullptr));
        Building* b = city->FindBuildingOnHex(row.cell);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->BuildingType, row.kind);
        // rfind with position 0 tests whether the name starts with the prefix. The running number
        // behind it is left open, because it depends on what was built before.
        EXPECT_EQ(b->Owner()->Name().rfind(row.namePrefix, 0), 0u);
        EXPECT_TRUE(city->Owner()->FindChild(row.road)->ActiveSelf());
        EXPECT_FLOAT_EQ(Cell(row.cell).discoverPercentage, 1.0f);
    }
    EXPECT_FLOAT_EQ(Stock(CommonAssets::BuildingMaterials), 7.0f);
    // Kinds that are no building to make.
    for (MB kind : {MB::TreeCutOff, MB::GeneralBuild, MB::RuinsExploit, MB::Mine, MB::No})
        EXPECT_FALSE(city->ModifyFarBuilding(31, kind, nullptr)) << static_cast<int>(kind);
    EXPECT_EQ(city->FindBuildingOnHex(31), nullptr);
}

TEST_F(MapBuildingTest, AFarmOnAForestHidesAllButTheTreesBesideIt) {
    engine::Object* main = nullptr;
    HexAdditionalFeature* forest = StandInForest(25, 0.95f, main);
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    // The farm changes only which tree groups are shown. The density itself must survive, because
    // it is what the forest is drawn from again once the farm is gone.
    EXPECT_FLOAT_EQ(forest->featurePercent, 0.95f);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(main->FindChild("T" + std::to_string(k))->ActiveSelf(), k == 7) << k;
}

TEST_F(MapBuildingTest, RemovalDestroysOrOnlyHidesForASceneChange) {
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 23));
    Building* first = city->FindBuildingOnHex(25);
    engine::Handle<engine::Object> firstObject(first->Owner());
    city->DeconstructFarBuilding(first);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(city->mBuildings.size(), 1u);

    Building* second = city->FindBuildingOnHex(23);
    engine::Handle<engine::Object> secondObject(second->Owner());
    // With true the building is only switched off and its object lives on, unlike the removal
    // above, after which the handle is empty.
    second->PreDestroyBuilding(true);
    ASSERT_TRUE(secondObject);
    EXPECT_FALSE(secondObject.Get()->ActiveSelf());
}

TEST_F(MapBuildingTest, NamesCarryOneRunningNumberForAllKinds) {
    SetStock(CommonAssets::BuildingMaterials, 1000.0f);
    Develop(Technology::WatchTowers);
    ASSERT_TRUE(city->StartFarBuilding(31, MB::WatchTower));
    ASSERT_TRUE(city->ModifyFarBuilding(25, MB::TreeCutOffSlow, nullptr));
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 23));
    std::vector<std::string> names;
    for (Building* b : city->mBuildings) names.push_back(b->Owner()->Name());
    // The site uses up number 0 just like a finished building, and the list keeps the order in
    // which they were built.
    EXPECT_EQ(names, (std::vector<std::string>{"BuildingUnderConstruction0", "TreeCutSlow1", "Farm2"}));
    // A new game in the same run goes on counting.
    city->PreapreForRemove(false);
    PlayerCity* other = Game::myPlayer->FoundNewCity(10, "Beta", 200);
    ASSERT_TRUE(MapBuildingCreator::CreateWathTower1(other, 11));
    EXPECT_EQ(other->mBuildings.back()->Owner()->Name(), "WatchTower3");
    // The counter holds the next number to give out: after WatchTower3 it stands at 4.
    EXPECT_EQ(MapBuildingCreator::buildingNumber, 4);
}

TEST_F(MapBuildingTest, TheFirstCityGetsItsFreeFarm) {
    // Replaces the player made in SetUp, so the fixture's city is not used from here on.
    Game::myPlayer = std::make_shared<Player>();
    Game::myPlayer->InitializeFirstCityAtStart(10);
    PlayerCity* first = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(first, nullptr);
    // The search is repeated after the farm was placed and must still name the same cell. A
    // negative result means that there is no grass around the city.
    const int grass = first->FindGrassAroundCity();
    ASSERT_GE(grass, 0);
    auto* farm = dynamic_cast<Farm*>(first->FindBuildingOnHex(grass));
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->Owner()->Name(), "Farm0");
    EXPECT_EQ(farm->OwnerCity, first);
    EXPECT_GT(farm->GetAllWorkersInBuilding(), 0);
}

// ---- Presses ----

TEST_F(MapBuildingTest, OnePressGivesOneClick) {
    enum class Where { Building, Cell };
    struct Row {
        const char* name;
        Where where;
        std::vector<float> frames;  // frame times while held
        bool dragging = false;      // the camera drags when the press lands
        bool leaves = false;        // the pointer leaves before the release
        bool releasedElsewhere = false;
        int left = 0;
        int right = 0;
    };
    // The limit for a long press is 0.6 s and must be exceeded: three frames of 0.2 still give a
    // left click, four give a right one. A press held for 1.0 s gives one right click, with no
    // second one while it goes on and no left click at its release.
    const std::vector<Row> rows = {
        {"tap on the building", Where::Building, {0.1f}, false, false, false, 1, 0},
        {"released at exactly 0.6 s", Where::Building, {0.2f, 0.2f, 0.2f}, false, false, false, 1, 0},
        {"long press on the building", Where::Building, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, false, false, false, 0, 1},
        {"press while the camera drags", Where::Building, {0.1f}, true, false, false, 0, 0},
        {"press that leaves the building", Where::Building, {0.2f, 0.2f, 0.2f, 0.2f}, false, true, false, 0, 0},
        {"tap on the cell with a building", Where::Cell, {0.1f}, false, false, false, 1, 0},
        {"long press on the cell with a building", Where::Cell, {0.2f, 0.2f, 0.2f, 0.2f}, false, false, false, 0, 1},
        {"press on the cell released over another object", Where::Cell, {0.1f}, false, false, true, 0, 0},
    };
    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    Farm* farm = On<Farm>(25);
    HexTile* tile = Cell(25).hexTile.Get();
    engine::Object* elsewhere = engine::CreateObject("Figure");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so the clicks of earlier rows are not counted again.
        engine::LogCapture log;
        engine::PointerEvent e;
        e.currentHit = row.where == Where::Building ? farm->Owner() : tile->Owner();
        CameraScript::isDragging = row.dragging;
        if (row.where == Where::Building)
            farm->OnPointerDown(e);
        else
            tile->OnPointerDown(e);
        // The drag flag is up only at the moment the press lands. The press must be ignored from
        // then on, even though nothing is dragging any more at its release.
        CameraScript::isDragging = false;
        if (row.leaves) farm->OnPointerExit(e);
        for (float dt : row.frames) engine::App::Step(dt);
        // The release is still delivered to the cell, but the pointer is over another object by
        // then, and this must cancel the click.
        if (row.releasedElsewhere) e.currentHit = elsewhere;
        if (row.where == Where::Building)
            farm->OnPointerUp(e);
        else
            tile->OnPointerUp(e);
        // Time goes on after the release: nothing more may come.
        for (int k = 0; k < 4; ++k) engine::App::Step(0.25f);
        // One second has passed since the release, longer than the 0.6 s limit, so a press that
        // was not ended properly would appear here as an extra right click.
        int left = 0, right = 0;
        for (const auto& line : log.Lines()) {
            // Presses on the building and on the cell are both reported as a click on cell 25, so
            // one log line serves to count them all.
            if (line.text.rfind("HexClicked: tileIndex=25", 0) != 0) continue;
            (line.text.find("rightButton=True") != std::string::npos ? right : left) += 1;
        }
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(right, row.right);
        EXPECT_FALSE(farm->mIsDown);
        // Past the double-click window of the cell, so rows do not pair up.
        engine::App::Step(0.25f);
        engine::App::Step(0.25f);
    }
}

// A map building taken down leaves its cell as a load would draw it: the road to it goes,
// and a forest a farm had thinned to its edge trees shows its density again.
TEST_F(MapBuildingTest, ATakenDownFarmLeavesNoRoadAndItsForestGrowsBack) {
    engine::Object* main = nullptr;
    StandInForest(25, 0.4f, main);
    // Writes the shown groups as seven digits from T1 to T7, so a whole picture can be compared at
    // once.
    auto groups = [&] {
        std::string shown;
        for (int k = 1; k <= 7; ++k) shown += main->FindChild("T" + std::to_string(k))->ActiveSelf() ? '1' : '0';
        return shown;
    };
    // Density 0.4 shows the groups from 0.3 down (T5, T6, T7); a farm leaves only T7.
    EXPECT_EQ(groups(), "0000111");
    engine::Object* road = city->Owner()->FindChild("road2");  // toward the right neighbour
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(road->ActiveSelf());

    ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    EXPECT_EQ(groups(), "0000001");
    EXPECT_TRUE(road->ActiveSelf());

    city->DeconstructFarBuilding(city->FindBuildingOnHex(25));
    ASSERT_EQ(city->FindBuildingOnHex(25), nullptr);
    // The picture is worked out again from the density that the farm left unchanged, not from a
    // stored list of hidden groups.
    EXPECT_EQ(groups(), "0000111");
    EXPECT_FALSE(road->ActiveSelf());

    // A finished site swaps itself for its building: the road stays.
    ASSERT_TRUE(city->ModifyFarBuilding(25, CommonAssets::MapBuilding::WatchTower, nullptr));
    Building* tower = city->FindBuildingOnHex(25);
    ASSERT_NE(tower, nullptr);
    // The farm is placed while the tower still stands, so the cell holds both for a moment. The
    // building passed to DestroyObject then says which of the two has to go.
    ASSERT_TRUE(city->ModifyFarBuilding(25, CommonAssets::MapBuilding::Farm, nullptr));
    EXPECT_TRUE(city->ModifyFarBuilding(25, CommonAssets::MapBuilding::DestroyObject, tower));
    EXPECT_NE(city->FindBuildingOnHex(25), nullptr);
    // The road may be hidden only if no building is left on the cell. Hiding it on every removal
    // would leave the new farm without one.
    EXPECT_TRUE(road->ActiveSelf());
}

}  // namespace
