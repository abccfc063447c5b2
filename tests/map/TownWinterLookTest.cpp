#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cities/Building.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/SpriteRenderer.h"
#include "map/MapFixture.h"
#include "map/WinterMaker.h"

namespace {

// A 7x7 grass map with the player's town on cell 24 and a farm beside it on cell 25.
class TownWinterLookTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(7, 7, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
        city = Game::myPlayer->FoundNewCity(24, "Alpha", 200);
        ASSERT_NE(city, nullptr);
        ASSERT_TRUE(MapBuildingCreator::CreateFarm(city, 25));
    }
    static std::string SpriteOf(engine::Object* obj) {
        auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer && renderer->GetSprite() ? renderer->GetSprite()->path : std::string("(none)");
    }
    std::string TownSprite() const { return SpriteOf(city->Owner()->FindChild("Town")); }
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
        if (c.walls && !city->HasCityBuilding(CityBuildingBase::ID_WALLS))
            city->AddBuilding(CityBuildingBase::ID_WALLS, false);
        WinterMaker::MakeTileWinter(Cell(24), c.winter);
        EXPECT_EQ(TownSprite(), c.town);
    }
}

TEST_F(TownWinterLookTest, FarmOnTheCityCellTakesItsSeasonAndBack) {
    WinterMaker::MakeTileWinter(Cell(25), true);
    EXPECT_EQ(FarmSprite(), "Map/buildings/farm3_Snow");
    WinterMaker::MakeTileWinter(Cell(25), false);
    EXPECT_EQ(FarmSprite(), "Map/buildings/farm3");
}

}  // namespace
