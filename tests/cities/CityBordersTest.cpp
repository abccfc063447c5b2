/*
 * Checks that a town's border pieces follow the ownership of the neighbouring cells, when land is
 * gained, freed or loaded. Each test puts owned land on both sides of a shared edge, or takes it
 * away from one side, and then reads the border piece on the cell that did not change hands
 * itself. That neighbour is the point: an update limited to the changed cell would leave its
 * border out of date.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cities/CityTestSupport.h"
#include "core/SaveData.h"
#include "map/HexGrid.h"
#include "map/HexTileParent.h"
#include "map/MapFixture.h"

namespace {

// Borders stand only where owned land meets unowned land, also after a cell changes owner
// beside another town and after a load: a 9 x 7 grass map, towns at 29 and 33 with the
// free cell 31 between their rings.
class CityBordersTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(9, 7, MapTileFactory::Grass);
        Game::myPlayer = std::make_shared<Player>();
    }
    // A missing piece and a hidden one both read as no border.
    static bool Border(int cell, HexDirection side) {
        engine::Object* piece = Cell(cell).SelectPiece(static_cast<int>(side)).Get();
        return piece && piece->ActiveSelf();
    }
};

TEST_F(CityBordersTest, ACellTakenBesideAnotherTownClosesThatTownsBorder) {
    PlayerCity* a = Game::myPlayer->FoundNewCity(29, "A", 200);
    PlayerCity* b = Game::myPlayer->FoundNewCity(33, "B", 200);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(Cell(31).CityOwner, nullptr);
    ASSERT_EQ(Cell(32).CityOwner, b);
    EXPECT_TRUE(Border(32, HexDirection::L)) << "toward the free cell";
    a->AddTileToCity(31);  // as a building of A's placed there does
    EXPECT_EQ(Cell(31).CityOwner, a);
    EXPECT_FALSE(Border(32, HexDirection::L)) << "between B's land and A's";
    EXPECT_FALSE(Border(31, HexDirection::R));
}

TEST_F(CityBordersTest, ACampTakenBesideATownOpensTheTownsBorder) {
    auto camps = std::make_shared<StandInOpponent>();
    CityBase* camp = camps->mCitys[0].Get()->AddComponent<CityBase>();
    camp->SetPlayer(camps.get());
    camp->HexId = 31;
    // The camp is wired by hand, and its cell must name it as owner before the town is founded, so
    // that the town meets owned land at 31.
    Cell(31).CityOwner = camp;
    Cell(31).isCityCenter = true;
    PlayerCity* town = Game::myPlayer->FoundNewCity(33, "T", 200);
    ASSERT_NE(town, nullptr);
    ASSERT_EQ(Cell(32).CityOwner, town);
    EXPECT_FALSE(Border(32, HexDirection::L)) << "the camp's cell is owned";
    camps->RemoveCity(0, false);
    ASSERT_EQ(Cell(31).CityOwner, nullptr);
    EXPECT_TRUE(Border(32, HexDirection::L)) << "toward the freed cell";
}

TEST_F(CityBordersTest, ALoadedTownHasNoBorderTowardALaterTownsCell) {
    SaveData save;
    for (const int centre : {29, 33}) {
        PlayerCityData city;
        city.HexId = centre;
        city.mCityTiles = {centre};
        // A saved town lists its centre and the ring around it, so neither town's own list holds
        // cell 31.
        for (HexTileParent* hex : Cell(centre).GetRoundHexes()) city.mCityTiles.push_back(hex->tileIndex);
        city.Population = 200;
        city.Happiness = 90;
        city.CityName = centre == 29 ? "A" : "B";
        save.PlayerCities.push_back(city);
    }
    // Cell 31 touches the first town's cell 30 but belongs to the second record, so the first
    // town's border has to be right once both are loaded.
    save.PlayerCities[1].mCityTiles.push_back(31);  // gained by the second town
    Game::myPlayer->Load(save);
    ASSERT_EQ(Game::myPlayer->CityCount(), 2);
    ASSERT_EQ(Cell(31).CityOwner, Game::myPlayer->GetPlayerCity(1));
    ASSERT_EQ(Cell(30).CityOwner, Game::myPlayer->GetPlayerCity(0));
    EXPECT_FALSE(Border(30, HexDirection::R)) << "between the two towns' lands";
}

}  // namespace
