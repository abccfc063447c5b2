/*
 * Switches single cells between summer and winter through WinterMaker::MakeTileWinter and compares
 * the sprite paths that the town and the farm then show. The fixture founds a city and builds a
 * farm beside it; TownSprite and FarmSprite look up the scene objects anew on every call and hand
 * them to SpriteOf, which turns them into a path. Each test first changes something the look may
 * depend on (population, walls, season or a feature on the tile) and only then reads the path, so
 * the order of change, redraw and check matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cities/Building.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/SpriteRenderer.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/MapFixture.h"
#include "map/WinterMaker.h"

namespace {

// A 7x7 grass map with the player's town on cell 24 and a farm beside it on cell 25.
class TownWinterLookTest : public MapFixture {
protected:
    // The map has to exist before the city can be placed on it by cell index, and the farm needs
    // the city. A failed ASSERT here makes gtest skip the test body, so the tests use city without
    // checking it for null.
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(7, 7, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
        city = Game::myPlayer->FoundNewCity(24, "Alpha", 200);
        ASSERT_NE(city, nullptr);
        ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    }
    // A null object, a missing renderer and a renderer with no sprite all give "(none)", so a lost
    // picture shows as a readable mismatch instead of a null dereference.
    static std::string SpriteOf(engine::Object* obj) {
        auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer && renderer->GetSprite() ? renderer->GetSprite()->path : std::string("(none)");
    }
    std::string TownSprite() const { return SpriteOf(city->Owner()->FindChild("Town")); }
    // "(no farm)" means that no building with a scene object stands on cell 25, while "(none)"
    // from SpriteOf means the building is there but its farmImage has no sprite.
    std::string FarmSprite() const {
        for (Building* b : city->mBuildings)
            if (b->TileIndex == 25 && b->Owner()) return SpriteOf(b->Owner()->FindChild("farmImage"));
        return "(no farm)";
    }

    PlayerCity* city = nullptr;
};

TEST_F(TownWinterLookTest, TownTakesTheSpriteOfItsSizeWallsAndSeason) {
    struct Case {
        int population;
        bool walls;
        bool winter;
        const char* town;
    };
    // The paths are compared exactly and their endings follow no single pattern: size one uses
    // "_Walls_Winter", size two "_Winter_walls" and size three "_Winter_Walls".
    const Case cases[] = {
        {200, false, false, "Map/buildings/town/styleTown"},
        {200, false, true, "Map/buildings/town/styleTown_Winter"},
        {600, false, false, "Map/buildings/town/styleTown2"},
        {200, true, true, "Map/buildings/town/styleTown_Walls_Winter"},
        {600, true, true, "Map/buildings/town/styleTown2_Winter_walls"},
        {2000, true, false, "Map/buildings/town/styleTown3_walls"},
        {2000, true, true, "Map/buildings/town/styleTown3_Winter_Walls"},
    };
    // The cases run in order: walls, once built, stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.town);
        city->Population = c.population;
        // The fourth row adds the walls and the later ones find them present. A row without walls
        // placed after it would fail, since nothing here takes them down.
        if (c.walls && !city->HasCityBuilding(CityBuildingBase::ID_WALLS))
            city->AddBuilding(CityBuildingBase::ID_WALLS, false);
        WinterMaker::MakeTileWinter(Cell(24), c.winter);
        EXPECT_EQ(TownSprite(), c.town);
    }
}

// Walls torn down take the walled look with them at once, in either season, as finished
// walls give it at once.
TEST_F(TownWinterLookTest, ATownLosesItsWalledLookWithItsWalls) {
    // Each pass ends with the walls removed, so the winter pass starts from an unwalled town
    // again.
    for (const bool winter : {false, true}) {
        SCOPED_TRACE(winter ? "winter" : "summer");
        Game::IsWinter = winter;
        city->AddBuilding(CityBuildingBase::ID_WALLS, false);
        WinterMaker::MakeTileWinter(Cell(24), winter);
        EXPECT_EQ(TownSprite(), winter ? "Map/buildings/town/styleTown_Walls_Winter" : "Map/buildings/town/styleTownWalls");
        int walls = -1;
        // RemoveBuilding is given a position in mCityBuildings, not a building ID, so the position
        // is searched for. If nothing matches, walls stays -1 and the ASSERT stops the test before
        // it is used as an index.
        for (size_t i = 0; i < city->mCityBuildings.size(); ++i)
            if (city->mCityBuildings[i]->CreateUnicalID == CityBuildingBase::ID_WALLS) walls = static_cast<int>(i);
        ASSERT_GE(walls, 0);
        city->RemoveBuilding(walls);
        EXPECT_FALSE(city->HasCityBuilding(CityBuildingBase::ID_WALLS));
        // No MakeTileWinter call comes between the removal and this check, so RemoveBuilding
        // itself must have redrawn the town for the current season.
        EXPECT_EQ(TownSprite(), winter ? "Map/buildings/town/styleTown_Winter" : "Map/buildings/town/styleTown");
    }
}

TEST_F(TownWinterLookTest, FarmOnTheCityCellTakesItsSeasonAndBack) {
    WinterMaker::MakeTileWinter(Cell(25), true);
    EXPECT_EQ(FarmSprite(), "Map/buildings/farm3_Snow");
    WinterMaker::MakeTileWinter(Cell(25), false);
    EXPECT_EQ(FarmSprite(), "Map/buildings/farm3");
}

TEST_F(TownWinterLookTest, AFeatureWithoutItsPictureDoesNotStopTheLook) {
    struct Case {
        const char* what;
        int cell;
        CommonAssets::MapFeatures feature;
        const char* winter;
        const char* summer;
    };
    using F = CommonAssets::MapFeatures;
    const std::vector<Case> cases = {
        {"a forest by the farm", 25, F::Tree, "Map/buildings/farm3_Snow", "Map/buildings/farm3"},
        {"ruins by the farm", 25, F::Ruins, "Map/buildings/farm3_Snow", "Map/buildings/farm3"},
        {"nest ruins by the farm", 25, F::Ruins2, "Map/buildings/farm3_Snow", "Map/buildings/farm3"},
        {"a forest in the town", 24, F::Tree, "Map/buildings/town/styleTown_Winter", "Map/buildings/town/styleTown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HexTile* tile = Cell(c.cell).hexTile.Get();
        ASSERT_NE(tile, nullptr);
        // Cell 25 serves three cases, so it is emptied first and the lookup below can only find
        // the feature added in this pass.
        tile->RemoveAllAdditionalFeatures();
        if (c.feature == CommonAssets::MapFeatures::Tree)
            Cell(c.cell).AddForest(1.0f);
        else
            Cell(c.cell).AddRuins(c.feature == CommonAssets::MapFeatures::Ruins ? 0 : 1);
        HexAdditionalFeature* feature = tile->GetAdditionalFeature(c.feature);
        ASSERT_NE(feature, nullptr);
        feature->GameObj.Reset();  // its picture is gone

        const auto look = [&] { return c.cell == 25 ? FarmSprite() : TownSprite(); };
        WinterMaker::MakeTileWinter(Cell(c.cell), true);
        EXPECT_EQ(look(), c.winter);
        WinterMaker::MakeTileWinter(Cell(c.cell), false);
        EXPECT_EQ(look(), c.summer);
        tile->RemoveAllAdditionalFeatures();
    }
}

}  // namespace
