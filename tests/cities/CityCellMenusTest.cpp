#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cities/Building.h"
#include "cities/MapBuildingCreator.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "ui/MapBuildingMenue.h"
#include "ui/MapButtonHandler.h"

namespace {

using MB = CommonAssets::MapBuilding;

// A 9 x 9 grass map with the human player's city on cell 40, the middle of row 4. Along
// a row every step is one cell, so 41, 42, 43 and 44 lie 1, 2, 3 and 4 cells out.
class CityCellMenusTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(9, 9, MapTileFactory::Grass);
        TechManager::ResetTechnologyProgressWhenNewGame();
        Game::myPlayer = std::make_shared<Player>();
        city = Game::myPlayer->FoundNewCity(40, "Alpha", 200);
        ASSERT_NE(city, nullptr);
        Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 1000.0f);
    }
    void TearDown() override {
        Game::myPlayer.reset();
        MapFixture::TearDown();
    }

    static MapBuildingMenue* Menu(int cell) { return Cell(cell).MapBuildingMenue.get(); }
    static bool MenuShown(int cell) {
        const MapBuildingMenue* menu = Menu(cell);
        const engine::Object* root = menu ? menu->BuildingMenu.Get() : nullptr;
        return root && root->ActiveInHierarchy();
    }
    // Every option button that still exists on a cell's menu.
    static std::vector<MapButtonHandler*> Buttons(int cell) {
        std::vector<MapButtonHandler*> buttons;
        MapBuildingMenue* menu = Menu(cell);
        if (!menu) return buttons;
        for (const auto* option : {&menu->BuildIcon, &menu->CutTreeOption, &menu->BuildAFarmOption,
                                   &menu->GatherMaterials, &menu->BuildAWatchTowerOption})
            if (engine::Object* o = option->Get())
                if (auto* handler = o->GetComponent<MapButtonHandler>()) buttons.push_back(handler);
        return buttons;
    }
    static int CellCount() { return static_cast<int>(Game::myMapOfHexes.size()); }

    PlayerCity* city = nullptr;
};

TEST_F(CityCellMenusTest, AFarmOnAnyCityCellOffersItsWellKnownFreeNeighboursUpToThreeOut) {
    struct Case {
        const char* name;
        std::vector<int> farms;  // farm sites made in this order
        int cell;
        float discovered;
        bool ownedElsewhere;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a farm two out offers the cell three out", {42}, 43, 0.9f, false, true},
        {"not without a farm beside it", {}, 43, 0.9f, false, false},
        {"70 % known is not enough", {42}, 43, 0.7f, false, false},
        {"just over 70 % known is", {42}, 43, 0.71f, false, true},
        {"a cell of another city is not offered", {42}, 43, 0.9f, true, false},
        {"a farm three out does not reach four out", {42, 43}, 44, 1.0f, false, false},
    };
    // Stands in for another player's city: only whether a cell has an owner matters here.
    PlayerCity otherCity;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int farm : c.farms) ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, farm, MB::Farm, true));
        Cell(c.cell).discoverPercentage = c.discovered;
        if (c.ownedElsewhere) Cell(c.cell).CityOwner = &otherCity;
        city->ShowOutsideCityBuildingsOptions(true);
        EXPECT_EQ(MenuShown(c.cell), c.offered);
        // Every farm cell is a city cell and gets its own menu, with nothing left to offer.
        for (int farm : c.farms) {
            EXPECT_NE(Menu(farm), nullptr) << farm;
            EXPECT_FALSE(MenuShown(farm)) << farm;
        }
        city->ShowOutsideCityBuildingsOptions(false);
        for (int i = 0; i < CellCount(); ++i) EXPECT_FALSE(MenuShown(i)) << i;

        // The next case starts from the bare city again.
        while (!city->mBuildings.empty()) {
            Building* building = city->mBuildings.back();
            city->DeconstructFarBuilding(building);
        }
        for (int farm : c.farms) city->RemoveTileFromCity(farm);
        Cell(c.cell).CityOwner = nullptr;
        for (int i = 0; i < CellCount(); ++i) Cell(i).MapBuildingMenue.reset();
    }
}

// The crash: the city panel is open, the turn ends, the starving city is abandoned, and
// the player presses what is left of the menus. Nothing may reach the removed city.
TEST_F(CityCellMenusTest, AnAbandonedCityLeavesNoMenuThatReachesIt) {
    ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 42, MB::Farm, true));
    Cell(43).discoverPercentage = 0.9f;
    // Starving and miserable: 30 people, nothing stored; the site yields no food.
    city->Population = 30;
    city->Happiness = 5.0f;
    city->FoodStored = 0;
    city->ShowOutsideCityBuildingsOptions(true);
    ASSERT_TRUE(MenuShown(41));
    ASSERT_TRUE(MenuShown(43));
    engine::Handle<engine::Object> cityObject(city->Owner());

    Game::myPlayer->NextTourUpdate();
    ASSERT_EQ(Game::myPlayer->CityCount(), 0);
    engine::App::Step(1.0f / 60.0f);
    ASSERT_FALSE(cityObject);

    const float materials = Game::myPlayer->GetResource(CommonAssets::BuildingMaterials);
    int menus = 0;
    for (int i = 0; i < CellCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(MenuShown(i));
        if (MapBuildingMenue* menu = Menu(i)) {
            ++menus;
            EXPECT_EQ(menu->CityOwner.Get(), nullptr);
        }
        // Pressed twice: the first would open the column, the second build.
        for (int press = 0; press < 2; ++press)
            for (MapButtonHandler* button : Buttons(i)) button->OnPointerDown(engine::PointerEvent{});
        EXPECT_FALSE(MenuShown(i));
    }
    EXPECT_GE(menus, 8);  // the ring, the farm's cell and the cell beside it
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::BuildingMaterials), materials);
    engine::App::Step(1.0f / 60.0f);
}

// A menu still open on a free cell that a town founded beside it has since taken builds
// nothing there: the cell stays one city's, and the save stays one a load accepts.
TEST_F(CityCellMenusTest, AMenuLeftOpenOnACellAnotherCityTookBuildsNothing) {
    ASSERT_TRUE(MapBuildingCreator::StartBuildBuilding(city, 42, MB::Farm, true));
    Cell(43).discoverPercentage = 0.9f;
    city->ShowOutsideCityBuildingsOptions(true);
    ASSERT_TRUE(MenuShown(43));
    PlayerCity* beta = Game::myPlayer->FoundNewCity(44, "Beta", 200);
    ASSERT_NE(beta, nullptr);
    ASSERT_EQ(Cell(43).CityOwner, beta);
    const float materials = Game::myPlayer->GetResource(CommonAssets::BuildingMaterials);
    for (MB code : {MB::Farm, MB::WatchTower, MB::TreeCutOffSlow})
        if (MapBuildingMenue* menu = Menu(43)) menu->OnNotify(NotifyMe::NotifyType::Clicked, static_cast<int>(code), -1);
    EXPECT_EQ(std::count(city->mCityTiles.begin(), city->mCityTiles.end(), 43), 0);
    EXPECT_EQ(std::count(beta->mCityTiles.begin(), beta->mCityTiles.end(), 43), 1);
    EXPECT_EQ(Cell(43).CityOwner, beta);
    EXPECT_EQ(city->FindBuildingOnHex(43), nullptr);
    EXPECT_FLOAT_EQ(Game::myPlayer->GetResource(CommonAssets::BuildingMaterials), materials);
    EXPECT_FALSE(MenuShown(43));
}

}  // namespace
