#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/HexTile.h"
#include "units/EnemyTestSupport.h"

namespace {

// Camps and nests placed on generated worlds of every size, with the first city standing.
class EnemyPlacementTest : public EnemyFixture {
protected:
    void NewWorld(int mapSize, CommonAssets::DifficultyLevel difficulty) {
        engine::Random::Seed(777u + static_cast<uint32_t>(mapSize));
        CommonAssets::SetWorldSizeForMapSize(mapSize);
        CommonAssets::Difficulty = difficulty;
        creator->CreateNewGame();
        Game::myPlayer = std::make_shared<Player>();
        Game::myPlayer->InitializeFirstCityAtStart(creator->FindPlayerCityLocation());
        ASSERT_EQ(Game::myPlayer->CityCount(), 1);
    }
    static std::vector<int> Sites(PlayerBase& opponent) {
        std::vector<int> sites;
        for (int i = 0; i < opponent.CityCount(); ++i) sites.push_back(opponent.GetCity(i)->HexId);
        return sites;
    }
};

TEST_F(EnemyPlacementTest, SitesKeepTheirDistancesOnEveryMapSize) {
    using Fallback = engine::ScriptedRandom::Fallback;
    using Level = CommonAssets::DifficultyLevel;
    struct Case {
        int mapSize;
        Level difficulty;
        Fallback draws;
        int camps;  // expected with every draw accepting; -1: any up to the wanted number
        int nests;
    };
    const std::vector<Case> cases = {
        {0, Level::Medium, Fallback::Lowest, 2, 4},  {0, Level::Hard, Fallback::Lowest, 4, 6},
        {0, Level::Medium, Fallback::Highest, 0, 0}, {0, Level::Easy, Fallback::Seeded, -1, -1},
        {1, Level::Medium, Fallback::Lowest, 3, 5},  {1, Level::Hard, Fallback::Seeded, -1, -1},
        {2, Level::Hard, Fallback::Lowest, 6, 8},    {2, Level::Medium, Fallback::Highest, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map size " + std::to_string(c.mapSize) + " difficulty " + std::to_string(static_cast<int>(c.difficulty)) +
                     " draws " + std::to_string(static_cast<int>(c.draws)));
        NewWorld(c.mapSize, c.difficulty);
        Script(c.draws);
        MapEnemy::InitAfterMapCreate();
        engine::Random::SetSource(nullptr);
        auto* campsOf = MapEnemy::Bandits();
        auto* nestsOf = MapEnemy::Spiders();
        ASSERT_NE(campsOf, nullptr);
        ASSERT_NE(nestsOf, nullptr);
        EXPECT_EQ(campsOf->TEAM_NUMBER, 1);
        EXPECT_EQ(nestsOf->TEAM_NUMBER, 1);
        EXPECT_FALSE(campsOf->IsEnemyOf(nestsOf));
        EXPECT_LE(campsOf->CityCount(), CommonAssets::BanditsCampsOnNewMap());
        EXPECT_LE(nestsOf->CityCount(), CommonAssets::SpiderNestOnNewMap());
        if (c.camps >= 0) { EXPECT_EQ(campsOf->CityCount(), c.camps); }
        if (c.nests >= 0) { EXPECT_EQ(nestsOf->CityCount(), c.nests); }

        const int city = Game::myPlayer->GetCity(0)->HexId;
        for (PlayerBase* opponent : {static_cast<PlayerBase*>(campsOf), static_cast<PlayerBase*>(nestsOf)}) {
            const std::vector<int> sites = Sites(*opponent);
            for (size_t i = 0; i < sites.size(); ++i) {
                const HexTileParent& site = Cell(sites[i]);
                EXPECT_GT(HexTileParent::EstimateHexDistanceOfTwoHexes(sites[i], city), CommonAssets::MinDistancePlayer);
                for (size_t j = i + 1; j < sites.size(); ++j)
                    EXPECT_GT(HexTileParent::EstimateHexDistanceOfTwoHexes(sites[i], sites[j]), c.mapSize + 4);
                for (const HexTileParent* neighbour : site.GetRoundHexes()) EXPECT_EQ(neighbour->CityOwner, nullptr);
                EXPECT_TRUE(site.isCityCenter);
                EXPECT_NE(site.TerrainType, MapTileFactory::Water);
                // Each fresh place spawned its first unit.
                ASSERT_EQ(opponent->GetCity(static_cast<int>(i))->mUnits.size(), 1u);
            }
        }
        for (int site : Sites(*campsOf)) {
            EXPECT_EQ(Cell(site).TerrainType, MapTileFactory::Desert);
            EXPECT_EQ(campsOf->GetCity(0)->mUnits[0]->UnitCount, 20);
        }
        for (int site : Sites(*nestsOf)) {
            const HexTile* tile = Cell(site).hexTile.Get();
            EXPECT_TRUE(tile->HasTreefeature() || tile->HasFeature(CommonAssets::MapFeatures::Ruins2));
        }
        EXPECT_EQ(MapEnemy::AnyEnemyOnMap(), c.camps != 0 || c.nests != 0);
        MapEnemy::Clear(false);
    }
}

TEST_F(EnemyPlacementTest, HandMadeMapsPlaceByTheRules) {
    // A 20 x 20 grass map with a player city at (2, 2): with every draw accepting, the
    // first camp is the first cell in index order that is more than 4 from the city.
    BuildUniformMap(20, 20, MapTileFactory::Grass);
    CommonAssets::MapSize = 1;
    const int cityCell = At(2, 2);
    PlayerCity* city = Game::myPlayer->FoundNewCity(cityCell, "Home", 300);
    ASSERT_NE(city, nullptr);
    Script();
    int start = 0;
    const int first = MapEnemy::FindHexForEnemyCamp(start, *bandits);
    ASSERT_GE(first, 0);
    EXPECT_EQ(start, first + 1);
    EXPECT_EQ(HexTileParent::EstimateHexDistanceOfTwoHexes(first, cityCell), 5);
    for (int i = 0; i < first; ++i) {
        const bool nearCity = HexTileParent::EstimateHexDistanceOfTwoHexes(i, cityCell) <= 4;
        bool nextToTerritory = false;
        for (int n : Cell(i).GetAllAroundIndexes()) nextToTerritory |= Cell(n).CityOwner != nullptr;
        EXPECT_TRUE(nearCity || nextToTerritory) << i;
    }

    // Ruins keep camps off a cell; the draw above 29 passes a cell over for good.
    Cell(first).AddRuins(0);
    start = 0;
    EXPECT_NE(MapEnemy::FindHexForEnemyCamp(start, *bandits), first);
    Cell(first).hexTile.Get()->RemoveAllAdditionalFeatures();
    script->PushInt(30);
    start = 0;
    EXPECT_GT(MapEnemy::FindHexForEnemyCamp(start, *bandits), first);

    // A camp and a nest: never next to each other's centre, but two cells apart is fine.
    start = 0;
    const int campCell = MapEnemy::FindHexForEnemyCamp(start, *bandits);
    bandits->AddCity(campCell, "Bandits");
    start = 0;
    const int nestCell = MapEnemy::FindHexForEnemyCamp(start, *spiders);
    ASSERT_GE(nestCell, 0);
    EXPECT_GE(HexTileParent::EstimateHexDistanceOfTwoHexes(nestCell, campCell), 2);
    start = 0;
    bandits->AddCity(MapEnemy::FindHexForEnemyCamp(start, *bandits), "Bandits");
    EXPECT_GT(HexTileParent::EstimateHexDistanceOfTwoHexes(bandits->GetCity(0)->HexId, bandits->GetCity(1)->HexId), 5);

    // An all-water map has no site at all, and the scan still ends.
    BuildUniformMap(20, 20, MapTileFactory::Water);
    start = 0;
    EXPECT_EQ(MapEnemy::FindHexForEnemyCamp(start, *spiders), -1);
    EXPECT_EQ(start, 400);
    start = -5;
    EXPECT_EQ(MapEnemy::FindHexForEnemyCamp(start, *spiders), -1);
}

// A nest on bare grass grows a forest that joins its neighbours' forests and that they
// join, as after a load.
TEST_F(EnemyPlacementTest, ANestsNewForestJoinsItsNeighbours) {
    BuildUniformMap(5, 4, MapTileFactory::Grass);
    // Cell 6 (row 1, odd, col 1): UL = 11, UR = 12, R = 7; cell 5 lies to its left.
    for (int index : {11, 7, 5}) Cell(index).AddForest(0.5f);
    for (auto& cell : Game::myMapOfHexes) cell->UpdateFeatures();
    auto join = [](int cell, const char* name) {
        const HexAdditionalFeature* forest = Cell(cell).hexTile.Get()->GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
        engine::Object* child = forest && forest->GameObj.Get() ? forest->GameObj.Get()->FindChild(name) : nullptr;
        return child && child->ActiveSelf();
    };
    ASSERT_FALSE(join(5, "Forest2"));
    spiders->AddCity(6, "Nest");
    ASSERT_TRUE(Cell(6).hexTile.Get()->HasTreefeature());
    EXPECT_TRUE(join(6, "Forest0"));
    EXPECT_FALSE(join(6, "Forest1")) << "no forest up to the right";
    EXPECT_TRUE(join(6, "Forest2"));
    EXPECT_TRUE(join(5, "Forest2")) << "the left neighbour joins the nest's forest";
}

}  // namespace
