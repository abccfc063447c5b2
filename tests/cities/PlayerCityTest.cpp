#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cities/CityGrowth.h"
#include "cities/TownCenter.h"
#include "cities/CityTestSupport.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "map/HexTileParent.h"
#include "map/MapFixture.h"
#include "map/MapTexts.h"
#include "units/CreatedUnit.h"
#include "units/Unit.h"

namespace {

class PlayerCityTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(7, 7, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
    }
    PlayerCity* Found(int cell, const std::string& name = "Alpha", int population = 200) {
        return Game::myPlayer->FoundNewCity(cell, name, population);
    }
    engine::ui::InputField* NameField(PlayerCity& city) {
        engine::Object* field = city.Owner()->FindChild("Square/Canvas/A");
        return field ? field->GetComponent<engine::ui::InputField>() : nullptr;
    }
};

TEST_F(PlayerCityTest, NewCityOwnsItsCentreAndFirstRingWithBordersOutside) {
    PlayerCity* city = Found(24);
    ASSERT_NE(city, nullptr);
    // Centre first, then the ring in the order L, R, UL, DL, UR, DR.
    std::vector<int> want = {24};
    for (HexTileParent* hex : Cell(24).GetRoundHexes()) want.push_back(hex->tileIndex);
    EXPECT_EQ(city->mCityTiles, want);
    EXPECT_EQ(want.size(), 7u);
    EXPECT_TRUE(Cell(24).isCityCenter);
    EXPECT_EQ(city->HexId, 24);
    for (int index : want) EXPECT_EQ(Cell(index).CityOwner, city) << index;
    EXPECT_EQ(Cell(22).CityOwner, nullptr);

    // A border piece shows exactly where owned land meets unowned land.
    for (int index : want) {
        for (int k = 0; k < 6; ++k) {
            const int n = HexTileParent::GetNeighbour(index, static_cast<HexDirection>(k));
            const bool expected = n >= 0 && Cell(n).CityOwner == nullptr;
            engine::Object* piece = Cell(index).SelectPiece(k).Get();
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->ActiveSelf(), expected) << "cell " << index << " edge " << k;
        }
    }
    // The founding uncovers the centre and its ring.
    EXPECT_FLOAT_EQ(Cell(23).discoverPercentage, 1.0f);
    EXPECT_EQ(Game::myPlayer->CityCount(), 1);
}

TEST_F(PlayerCityTest, NameMoodAndRoadsOfANewCity) {
    PlayerCity* city = Found(24, "Alpha");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->CityName, "Alpha");
    ASSERT_NE(NameField(*city), nullptr);
    EXPECT_EQ(NameField(*city)->Text(), "Alpha");
    EXPECT_TRUE(city->Happy3.Get()->ActiveSelf());
    EXPECT_FALSE(city->Happy1.Get()->ActiveSelf());
    EXPECT_FALSE(city->Happy2.Get()->ActiveSelf());
    for (const char* road : {"road0", "road1", "road2", "road3", "road4", "road5"})
        EXPECT_FALSE(city->Owner()->FindChild(road)->ActiveSelf()) << road;

    // A building on the right-hand neighbour shows the road toward it.
    AddFoodBuilding(*city, HexTileParent::GetRightTile(24), 0, 1);
    city->UpdateRoadsAfterBuildingAdd(HexTileParent::GetRightTile(24));
    EXPECT_TRUE(city->Owner()->FindChild("road2")->ActiveSelf());

    // A typed name longer than ten characters is cut, in the field too.
    NameField(*city)->SetText("Twelve chars");
    city->NameChanged();
    EXPECT_EQ(city->CityName, "Twelve cha");
    EXPECT_EQ(NameField(*city)->Text(), "Twelve cha");
}

TEST_F(PlayerCityTest, TemplateWithoutCityIsDroppedAndNoListChanges) {
    engine::Resources::RegisterTemplate("Prefabs/Test/TownWithoutCity", [](engine::Object& root) {
        engine::CreateObject("Town", &root);
    });
    CommonAssets::FirstCity = "Prefabs/Test/TownWithoutCity";
    engine::LogCapture log;
    EXPECT_EQ(Found(24), nullptr);
    EXPECT_TRUE(log.Contains("The instantiated object does not have a CityBase component."));
    EXPECT_EQ(Game::myPlayer->CityCount(), 0);
    for (engine::Object* o : engine::FindAllNamed("TownWithoutCity")) EXPECT_FALSE(o->IsAlive());
    EXPECT_EQ(Cell(24).CityOwner, nullptr);
    // Callers that look the first city up find none instead of a broken entry.
    EXPECT_EQ(Game::myPlayer->GetCity(0), nullptr);
    Game::myPlayer->InitializeFirstCityAtStart(24);
    EXPECT_TRUE(Game::myPlayer->mUnits.empty());
}

TEST_F(PlayerCityTest, CityNumbersOutsideTheListAreRefused) {
    ASSERT_NE(Found(24), nullptr);
    EXPECT_EQ(Game::myPlayer->GetCity(-1), nullptr);
    EXPECT_EQ(Game::myPlayer->GetCity(1), nullptr);
    Game::myPlayer->RemoveCity(5, false);
    Game::myPlayer->RemoveCity(-1, false);
    EXPECT_EQ(Game::myPlayer->CityCount(), 1);
    EXPECT_EQ(Found(999), nullptr);   // off the map
    EXPECT_EQ(Game::myPlayer->CityCount(), 1);
}

TEST_F(PlayerCityTest, RemovedCityLeavesNoUnitWithThatHome) {
    PlayerCity* first = Found(10);
    PlayerCity* second = Found(38);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CreatedUnit order;
    order.Initialize(UnitID::UNIT_SCOUT, "Scout", 15);
    order.HexId = 38;
    Game::myPlayer->AddUnit(second, order);
    Game::myPlayer->AddUnit(first, order);
    Game::myPlayer->RemoveCity(1, false);
    EXPECT_EQ(Game::myPlayer->mUnits[0]->CityOwner.Get(), nullptr);
    EXPECT_EQ(Game::myPlayer->mUnits[1]->CityOwner.Get(), first);
    EXPECT_FALSE(Cell(38).isCityCenter);
    EXPECT_EQ(Cell(38).CityOwner, nullptr);
    EXPECT_EQ(Cell(39).CityOwner, nullptr);
}

// ---- Workers ----

struct WorkerCase {
    std::string name;
    int population;
    int farmSlots;              // enabled slots of one farm (50 each)
    bool libraryEnabled;        // a library of 10
    int constructions;          // each of 10
    bool constructionEnabled;
    int queuedMen;              // men of orders queued in the town centre
    std::vector<int> farmWorkers, townCentre, library, construction;
};

TEST_F(PlayerCityTest, WorkersPlacedByDistribution) {
    const std::vector<WorkerCase> cases = {
        {"by passes, even shares", 40, 1, true, 1, true, 0, {10, 0, 0}, {10}, {10}, {10}},
        {"stops exactly at the free people", 13, 1, false, 1, true, 0, {5, 0, 0}, {4}, {}, {4}},
        {"everything full", 500, 2, true, 1, true, 0, {50, 50, 0}, {20}, {10}, {10}},
        {"disabled construction still counts in the capacity", 130, 2, true, 1, false, 0, {50, 50, 0}, {20}, {10}, {0}},
        // Nobody free: the construction stops too, it cannot go on with people who are not there.
        {"queued orders hold every hand", 20, 1, true, 1, true, 30, {0, 0, 0}, {0}, {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* o = engine::CreateObject("City");
        auto* city = o->AddComponent<PlayerCity>();
        city->InitializeCity(0, c.population);
        Building* farm = AddFoodBuilding(*city, 3, 0, c.farmSlots);
        if (c.libraryEnabled || !c.library.empty())
            city->mCityBuildings.push_back(std::make_unique<PlainCityBuilding>(CityBuildingBase::ID_LIBRARY, 10));
        for (int i = 0; i < c.constructions; ++i) {
            auto construction = std::make_unique<PlainCityBuilding>(CityBuildingBase::ID_BARRACKS, 20, 10);
            construction->buildingEnabled = c.constructionEnabled;
            construction->WorkersBuilding = 7;  // what it had before
            city->mCityBuildingsUnderConstruction.push_back(std::move(construction));
        }
        if (c.queuedMen > 0) {
            CreatedUnit order;
            order.Initialize(UnitID::UNIT_SCOUT, "Scout", c.queuedMen);
            city->mCityBuildings[0]->unitsInProduction.push_back(order);
        }
        city->DistributeNewPopulationToAllBuildings();

        EXPECT_EQ(farm->workersInSlots, c.farmWorkers);
        EXPECT_EQ(city->mCityBuildings[0]->CurrentWorkersCount, c.townCentre[0]);
        if (!c.library.empty()) {
            EXPECT_EQ(city->mCityBuildings[1]->CurrentWorkersCount, c.library[0]);
        }
        if (!c.construction.empty()) {
            EXPECT_EQ(city->mCityBuildingsUnderConstruction[0]->WorkersBuilding, c.construction[0]);
        }
        engine::Destroy(o);
    }
}

TEST_F(PlayerCityTest, ProductionAndFreePeople) {
    PlayerCity* city = Found(24, "Alpha", 299);
    ASSERT_NE(city, nullptr);
    AddFoodBuilding(*city, 23, 40, 1);
    city->DistributeNewPopulationToAllBuildings();
    EXPECT_EQ(city->GetCityFoodProduction(), 65);
    EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::Gold), 12.46f);
    EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::TechPoints), 20.0f);
    EXPECT_FLOAT_EQ(city->GetResourceProduction(CommonAssets::CulturePoints), 20.0f);
    EXPECT_EQ(city->GetFreePopulation(), 299 - 50 - 20);
}

// ---- Assault ----

TEST_F(PlayerCityTest, AssaultIsRepelledWithItsCosts) {
    struct Row {
        std::string name;
        int population;
        bool walls;
        int men, attackPerMan;
        int scriptedDraw;
    };
    const std::vector<Row> rows = {
        {"big margin, walls", 500, true, 20, 6, 0},
        {"small margin draws 0..2", 500, true, 10, 10, 2},
        {"no walls", 300, false, 20, 5, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Object* o = engine::CreateObject("City");
        auto* city = o->AddComponent<PlayerCity>();
        city->InitializeCity(0, row.population);
        city->Happiness = 50.0f;
        city->FoodStored = 100;
        if (row.walls) city->mCityBuildings.push_back(std::make_unique<PlainCityBuilding>(CityBuildingBase::ID_WALLS, 0));
        Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 40.0f);

        CreatedUnit order;
        order.Initialize(UnitID::ENEMY_BANDIT, "Bandit", row.men);
        Unit enemy(nullptr, nullptr, order);
        enemy.attack = row.attackPerMan;
        auto scripted = std::make_shared<engine::ScriptedRandom>();
        scripted->PushInt(row.scriptedDraw);
        engine::Random::SetSource(scripted);

        const int defence = city->CalculateCityDeffence();
        EXPECT_EQ(defence, CityGrowth::Defence(row.population, row.walls));
        const int margin = enemy.GetAttack(false) - defence;
        const int loss = margin <= 2 ? row.scriptedDraw : static_cast<int>((static_cast<float>(margin) + 0.4f) * 0.5f);

        EXPECT_TRUE(city->AttackedByUnit(&enemy));
        EXPECT_EQ(city->Population, row.population - loss);
        const float wantHappiness = 50.0f - 0.4f * static_cast<float>(loss) - (loss > 0 ? 3.0f : 0.0f);
        EXPECT_FLOAT_EQ(city->Happiness, wantHappiness);
        EXPECT_EQ(city->FoodStored, std::max(0, 100 - 3 * row.men));
        EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::BuildingMaterials),
                        std::max(0.0f, 40.0f - 3.0f * static_cast<float>(row.men)));
        engine::Destroy(o);
    }
}

// The people an assault kills leave their work: the workers are placed anew among those left.
TEST_F(PlayerCityTest, AnAssaultPlacesTheWorkersAnewAmongTheSurvivors) {
    PlayerCity* city = Found(24, "Alpha", 30);
    ASSERT_NE(city, nullptr);
    AddFoodBuilding(*city, 23, 40, 1);
    city->DistributeNewPopulationToAllBuildings();
    ASSERT_EQ(city->GetFreePopulation(), 0) << "every one of the 30 at work";

    CreatedUnit order;
    order.Initialize(UnitID::ENEMY_BANDIT, "Bandit", 20);
    Unit enemy(nullptr, nullptr, order);
    enemy.attack = 1;
    const int margin = enemy.GetAttack(false) - city->CalculateCityDeffence();
    ASSERT_GT(margin, 2);
    const int loss = static_cast<int>((static_cast<float>(margin) + 0.4f) * 0.5f);
    ASSERT_GT(loss, 0);
    ASSERT_LT(loss, 30);
    EXPECT_TRUE(city->AttackedByUnit(&enemy));
    EXPECT_EQ(city->Population, 30 - loss);
    EXPECT_EQ(city->GetFreePopulation(), 0) << "nobody placed who is dead";
}

// An abandoned city's land leaves the player's sight with it: dimmed, as a load shows it.
TEST_F(PlayerCityTest, AnAbandonedCitysLandGoesOutOfSight) {
    PlayerCity* kept = Found(10, "A", 200);
    PlayerCity* left = Found(38, "B", 200);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(left, nullptr);
    Game::UpdateHexVisibility();
    ASSERT_TRUE(Cell(38).Visible);
    left->Population = 3;  // fewer than 5: abandoned at the turn
    Game::myPlayer->NextTourUpdate();
    ASSERT_EQ(Game::myPlayer->CityCount(), 1);
    EXPECT_FALSE(Cell(38).Visible);
    engine::Object* dimmed = Cell(38).MapCoveredTileNotVisible.Get();
    ASSERT_NE(dimmed, nullptr);
    EXPECT_TRUE(dimmed->ActiveSelf());
    EXPECT_TRUE(Cell(10).Visible) << "the city kept still sees its centre";
}

// ---- Resources and purchases ----

TEST_F(PlayerCityTest, ResourcesClampOnlyWhenAdded) {
    Player& player = *Game::myPlayer;
    player.SetResource(CommonAssets::Gold, 30.0f);
    player.AddResource(CommonAssets::Gold, -50.0f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), 0.0f);
    player.SetResource(CommonAssets::Gold, -20.0f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), -20.0f);
    // A gain made in debt (a refund) lowers the debt by itself, no more.
    player.AddResource(CommonAssets::Gold, 5.5f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), -14.5f);
    player.AddResource(CommonAssets::Gold, 0.0f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), -14.5f);
    player.AddResource(CommonAssets::Gold, 20.0f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), 5.5f);

    player.SetResource(CommonAssets::Gold, 10.0f);
    player.SetResource(CommonAssets::Alloys, 1.0f);
    EXPECT_TRUE(player.TryBuyUnit(0, UnitID::UNIT_ARTILERY));
    EXPECT_FALSE(player.TryBuyUnit(20, UnitID::UNIT_ARTILERY));  // 10 gold ok, 100 alloys short
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::Gold), 10.0f);
    EXPECT_TRUE(player.TryBuyUnit(10, UnitID::UNIT_LIGHT_WARRIOR));
    EXPECT_NEAR(player.GetResource(CommonAssets::Gold), 7.0f, 1e-5f);
    EXPECT_FALSE(player.TryBuyUnit(30, UnitID::UNIT_LIGHT_WARRIOR));
}

TEST_F(PlayerCityTest, TurnUpdateAbandonsStarvingCitiesAndPaysUpkeep) {
    PlayerCity* a = Found(10, "A", 200);
    PlayerCity* b = Found(38, "B", 200);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b->Population = 3;  // grows by the minimum of 1 to 4, below 5
    Game::myPlayer->SetResource(CommonAssets::Gold, 100.0f);
    Game::myPlayer->SetResource(CommonAssets::CulturePoints, 999.0f);
    Game::myPlayer->NextTourUpdate();
    ASSERT_EQ(Game::myPlayer->CityCount(), 1);
    EXPECT_EQ(Game::myPlayer->GetPlayerCity(0), a);
    // 204 people after growth: tax 204 x 0.04 + 0.5.
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::Gold), 100.0f + (204.0f * 0.04f + 0.5f));
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::CulturePoints), 20.0f);
}

TEST_F(PlayerCityTest, ShortageTurnsRaiseTheFoodWarningOverTheCityOnce) {
    // One city per case, each on its own cell.
    struct Case {
        const char* name;
        int cell;
        int population;
        int stored;
        int unitMen;  // of a unit that calls the city home
        bool warned;
        int populationAfter;
    };
    const std::vector<Case> cases = {
        // 0.6 x (25 - 300) = -165
        {"300 people, empty store", 10, 300, 0, 0, true, 135},
        // 225 for 230 mouths: +15 by the shortfall rule, but a short turn grows nobody.
        {"short only by the home unit's men", 24, 200, 200, 30, true, 200},
        // 0.0225 x 200 = 4.5
        {"enough food", 38, 200, 200, 0, false, 204},
    };
    const std::string warning = "Not enough food !";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTexts::KillAll();
        PlayerCity* city = Found(c.cell, "Alpha", c.population);
        ASSERT_NE(city, nullptr);
        city->FoodStored = c.stored;
        if (c.unitMen > 0) {
            CreatedUnit order;
            order.Initialize(UnitID::UNIT_LIGHT_WARRIOR, "Warriors", c.unitMen);
            order.HexId = c.cell;
            Game::myPlayer->AddUnit(city, order);
        }
        // The panel's dry run never writes on the map.
        int popChange = 0;
        int storeChange = 0;
        city->GetExpectedPopChange(popChange, storeChange);
        EXPECT_TRUE(MapTexts::ActiveTexts.empty());

        city->NextTour();
        EXPECT_EQ(city->Population, c.populationAfter);
        int shown = 0;
        for (const TextObject& text : MapTexts::ActiveTexts) {
            engine::Object* o = text.obj.Get();
            engine::Object* label = o ? o->FindChild(MapTexts::LabelPath) : nullptr;
            auto* textLabel = label ? label->GetComponent<engine::TextLabel>() : nullptr;
            if (!textLabel || textLabel->Text() != warning) continue;
            ++shown;
            // Over the city, in the city-message colour.
            EXPECT_FLOAT_EQ(text.Position.x, city->Owner()->Position().x);
            EXPECT_FLOAT_EQ(text.Position.y, city->Owner()->Position().y);
            EXPECT_EQ(textLabel->GetColour(), *MapTexts::ColourOf(MapTexts::TextType::CityMsg));
        }
        EXPECT_EQ(shown, c.warned ? 1 : 0);
    }
}

TEST_F(PlayerCityTest, PopulationNeverFallsBelowZero) {
    struct Case {
        int cell;
        int population;
        int change;
        int after;
    };
    for (const Case& c : std::vector<Case>{{10, 10, -30, 0}, {24, 10, -10, 0}, {38, 10, 5, 15}}) {
        SCOPED_TRACE(std::to_string(c.population) + " + " + std::to_string(c.change));
        PlayerCity* city = Found(c.cell, "Alpha", c.population);
        ASSERT_NE(city, nullptr);
        city->AddPopulation(c.change);
        EXPECT_EQ(city->Population, c.after);
        // No worker is placed who does not exist.
        EXPECT_GE(city->GetFreePopulation(), 0);
    }
}

}  // namespace

// A free place around a cell: the first neighbour, in neighbour order, that is not water,
// not a city centre and can take a farm.
TEST_F(PlayerCityTest, FreePlaceAroundACellSkipsCentresWaterAndLandWithoutFarms) {
    PlayerCity* city = Found(24);
    ASSERT_NE(city, nullptr);
    const int cell = 25;  // right of the centre, in the same row
    std::vector<int> around;
    for (HexTileParent* n : Cell(cell).GetRoundHexes()) around.push_back(n->tileIndex);
    ASSERT_EQ(around.size(), 6u);
    ASSERT_EQ(around[0], 24) << "the centre is the first neighbour, to the left";
    auto setAround = [&](int terrain) {
        for (int n : around)
            if (n != 24) Cell(n).TerrainType = terrain;
    };

    // Grass all round: the centre is passed over, the cell to the right is taken.
    EXPECT_EQ(city->FindFreePlaceAroundTile(cell), 26);

    // Only the last neighbour can take a farm: water and desert are passed over.
    setAround(MapTileFactory::Water);
    Cell(around[2]).TerrainType = MapTileFactory::Desert;
    Cell(around[5]).TerrainType = MapTileFactory::Grass;
    EXPECT_EQ(city->FindFreePlaceAroundTile(cell), around[5]);

    // Nowhere, and off the map.
    Cell(around[5]).TerrainType = MapTileFactory::Mountain;
    EXPECT_EQ(city->FindFreePlaceAroundTile(cell), -1);
    EXPECT_EQ(city->FindFreePlaceAroundTile(-1), -1);
    EXPECT_EQ(city->FindFreePlaceAroundTile(49), -1);
    setAround(MapTileFactory::Grass);
}

// A cell's defence: the player's own centre, other centres, the player's land by terrain,
// and other land by terrain; a unit's defence takes it from its cell.
TEST_F(PlayerCityTest, DefenceModifierOfCentresTerritoryAndOpenLand) {
    PlayerCity* city = Found(24);
    ASSERT_NE(city, nullptr);
    ASSERT_EQ(Cell(23).CityOwner, city);
    ASSERT_EQ(Cell(0).CityOwner, nullptr);
    struct Case {
        const char* what;
        int cell;
        int terrain;
        int modifier;
    };
    const Case cases[] = {
        {"own centre", 24, MapTileFactory::Grass, 4},
        {"own grass", 23, MapTileFactory::Grass, 1},
        {"own mountain", 23, MapTileFactory::Mountain, 4},
        {"own desert", 23, MapTileFactory::Desert, 1},
        {"open grass", 0, MapTileFactory::Grass, 0},
        {"open desert", 0, MapTileFactory::Desert, -1},
        {"open mountain", 0, MapTileFactory::Mountain, 2},
        {"open water", 0, MapTileFactory::Water, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Cell(c.cell).TerrainType;
        Cell(c.cell).TerrainType = c.terrain;
        EXPECT_EQ(Cell(c.cell).GetDefenseModifier(), c.modifier);
        EXPECT_EQ(Unit::GetTileDefenseModifier(c.cell), c.modifier);
        Cell(c.cell).TerrainType = before;
    }
    city->AddBuilding(CityBuildingBase::ID_WALLS, false);
    EXPECT_EQ(Cell(24).GetDefenseModifier(), 5) << "own centre with walls";
    // A centre that is not the player's (a camp's, a nest's) on mountain still gives 3.
    Cell(0).isCityCenter = true;
    Cell(0).TerrainType = MapTileFactory::Mountain;
    EXPECT_EQ(Cell(0).GetDefenseModifier(), 3);
    EXPECT_EQ(Unit::GetTileDefenseModifier(-1), 0);
    Cell(0).isCityCenter = false;
    Cell(0).TerrainType = MapTileFactory::Grass;
}

// The city panel's forecast is what the next turn gives when nothing changes before it,
// also for a new city (whose stored growth factor is the starting 0.03) and after the
// happiness moved since the last turn.
TEST_F(PlayerCityTest, TheForecastOfGrowthIsWhatTheNextTurnGives) {
    struct Case {
        const char* name;
        int cell;
        int population;
        int stored;
        float happiness;
        int popChange;    // worked out from the growth rule
        int storeChange;
    };
    const std::vector<Case> cases = {
        // Factor 90/90 x 0.015; 0.0225 x 200 = 4.5 -> 4; store 200 + 25 - 200 = 25.
        {"a new city", 10, 200, 200, 90.0f, 4, -175},
        // Factor 45/90 x 0.015 = 0.0075; x 1.5 x 200 = 2.25 -> 2.
        {"a new city, less happy", 24, 200, 200, 45.0f, 2, -175},
        // 0.6 x (25 - 300) = -165 people, the store stays empty.
        {"starving", 38, 300, 0, 90.0f, -165, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCity* city = Found(c.cell, "Alpha", c.population);
        ASSERT_NE(city, nullptr);
        city->FoodStored = c.stored;
        city->Happiness = c.happiness;
        int popChange = 0;
        int storeChange = 0;
        city->GetExpectedPopChange(popChange, storeChange);
        EXPECT_EQ(popChange, c.popChange);
        EXPECT_EQ(storeChange, c.storeChange);
        EXPECT_EQ(city->Population, c.population) << "the forecast changes nothing";
        EXPECT_EQ(city->FoodStored, c.stored);
        EXPECT_FLOAT_EQ(city->Happiness, c.happiness);

        city->NextTour();
        EXPECT_EQ(city->Population, c.population + c.popChange);
        EXPECT_EQ(city->FoodStored, c.stored + c.storeChange);
    }
}
