#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameScene.h"
#include "cities/Building.h"
#include "cities/CityTestSupport.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraController.h"
#include "ui/CityMenu.h"
#include "ui/EventParam.h"
#include "ui/InfoPanelHelper.h"
#include "ui/InfoType.h"
#include "ui/MapBuildingMenue.h"
#include "ui/MapButtonHandler.h"

namespace {

using MB = CommonAssets::MapBuilding;

// The real "GameScene" on a new small world. The player opens the city panel, builds
// out from the first city's farm, then watches a starving second city be abandoned
// while its panel is open and presses what is left on the map.
class CityEconomyScenarioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        ASSERT_NO_FATAL_FAILURE(StartNewSmallGameScene(21, CommonAssets::DifficultyLevel::Medium, game));
        ASSERT_TRUE(Game::myPlayer);
        ReplaceOpponentsWithStandIn();
    }
    void TearDown() override {
        engine::App::ResetForTests();
        EngineTest::TearDown();
    }

    static HexTileParent& Cell(int index) { return *Game::myMapOfHexes.at(static_cast<size_t>(index)); }
    static int Distance(int a, int b) { return HexTileParent::EstimateHexDistanceOfTwoHexes(a, b); }
    static MapBuildingMenue* Menu(int cell) { return Cell(cell).MapBuildingMenue.get(); }
    static bool MenuShown(int cell) {
        const MapBuildingMenue* menu = Menu(cell);
        const engine::Object* root = menu ? menu->BuildingMenu.Get() : nullptr;
        return root && root->ActiveInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); }
    // A press on a menu's option, as the pointer delivers it.
    static void Press(const engine::Handle<engine::Object>& option) {
        ASSERT_TRUE(option.Get());
        option.Get()->GetComponent<MapButtonHandler>()->OnPointerDown(engine::PointerEvent{});
    }
    static bool CityPanelShown() {
        const engine::Object* panel = CommonAssets::cityMenuPanel.Get();
        return panel && panel->ActiveInHierarchy();
    }
    void EndTurn() {
        game->NextTourEnter();
        int frames = 0;
        while ((Game::NextTourEntered || CameraController::CameraIsMoving) && frames < 5000) {
            engine::App::Step(1.0f / 60.0f);
            ++frames;
        }
        ASSERT_LT(frames, 5000);
    }

    Game* game = nullptr;
};

TEST_F(CityEconomyScenarioTest, BuildingOutFromAFarmAndLosingAStarvingCityWithItsPanelOpen) {
    Player& player = *Game::myPlayer;
    PlayerCity* first = player.GetPlayerCity(0);
    ASSERT_NE(first, nullptr);
    const int centre = first->HexId;
    player.SetResource(CommonAssets::BuildingMaterials, 1000.0f);

    // The scout has walked round the first city's free farm: the farm's neighbours are
    // well known. The city panel opens, and the farm offers its free neighbours two out.
    Building* freeFarm = nullptr;
    for (Building* b : first->mBuildings)
        if (b->BuildingType == MB::Farm) freeFarm = b;
    ASSERT_NE(freeFarm, nullptr);
    for (HexTileParent* near : Cell(freeFarm->TileIndex).GetRoundHexes()) near->discoverPercentage = 1.0f;
    Game::ClieckedOnCity(first);
    ASSERT_TRUE(CityPanelShown());
    int two = -1;
    for (const auto& hex : Game::myMapOfHexes)
        if (!hex->CityOwner && Distance(hex->tileIndex, centre) == 2 && MenuShown(hex->tileIndex) &&
            hex->hexTile.Get() && hex->hexTile.Get()->ShowFarmOption()) {
            two = hex->tileIndex;
            break;
        }
    ASSERT_GE(two, 0) << "no farm offer two cells out";
    MapBuildingMenue& twoMenu = *Menu(two);
    Press(twoMenu.BuildIcon);
    ASSERT_TRUE(Shown(twoMenu.BuildAFarmOption));
    Press(twoMenu.BuildAFarmOption);
    ASSERT_NE(first->FindBuildingOnHex(two), nullptr);
    EXPECT_NE(std::find(first->mCityTiles.begin(), first->mCityTiles.end(), two), first->mCityTiles.end());

    // The scout has been round the new farm: its free neighbours three out are well known.
    std::vector<int> three;
    for (HexTileParent* near : Cell(two).GetRoundHexes())
        if (!near->CityOwner && Distance(near->tileIndex, centre) == 3 && near->TerrainType != MapTileFactory::Water) {
            near->discoverPercentage = 1.0f;
            three.push_back(near->tileIndex);
        }
    ASSERT_FALSE(three.empty());
    first->RefreshBuildingsMenu();
    int built = -1;
    for (int cell : three) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(MenuShown(cell));
        MapBuildingMenue& menu = *Menu(cell);
        Press(menu.BuildIcon);
        if (built < 0 && Shown(menu.BuildAFarmOption)) {
            Press(menu.BuildAFarmOption);
            built = cell;
        }
    }
    ASSERT_GE(built, 0) << "no farm offer three cells out";
    Building* site = first->FindBuildingOnHex(built);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->BuildingType, MB::GeneralBuild);
    EXPECT_EQ(Cell(built).CityOwner, first);
    Game::CloseCityMenuClicked();
    EXPECT_FALSE(CityPanelShown());
    for (int cell : three) EXPECT_FALSE(MenuShown(cell)) << cell;

    // A second city on free grass far from the first: 30 hungry, miserable people.
    int place = -1;
    for (const auto& hex : Game::myMapOfHexes) {
        if (hex->TerrainType != MapTileFactory::Grass || hex->CityOwner || Distance(hex->tileIndex, centre) < 6)
            continue;
        bool clear = true;
        for (HexTileParent* near : hex->GetRoundHexes2())
            if (near->CityOwner || near->isCityCenter) clear = false;
        if (clear) {
            place = hex->tileIndex;
            break;
        }
    }
    ASSERT_GE(place, 0);
    PlayerCity* hungry = player.FoundNewCity(place, "Hungry", 30);
    ASSERT_NE(hungry, nullptr);
    hungry->Happiness = 5.0f;
    hungry->FoodStored = 0;
    engine::Handle<engine::Object> hungryObject(hungry->Owner());
    std::vector<int> hungryCells = hungry->mCityTiles;
    for (int cell : hungryCells) Cell(cell).discoverPercentage = 1.0f;

    // Its panel is open when the turn ends.
    Game::ClieckedOnCity(hungry);
    ASSERT_TRUE(CityPanelShown());
    int menusShown = 0;
    for (int cell : hungryCells) menusShown += MenuShown(cell) ? 1 : 0;
    ASSERT_GT(menusShown, 0);
    EndTurn();
    ASSERT_FALSE(Game::GAMEOver);
    ASSERT_EQ(player.CityCount(), 1);
    EXPECT_EQ(player.GetPlayerCity(0), first);
    EXPECT_FALSE(hungryObject);
    EXPECT_FALSE(CityPanelShown());
    EXPECT_EQ(CityMenu::currentTownId.Get(), nullptr);

    // What is left of the lost city's menus takes presses and builds nothing.
    const float materials = player.GetResource(CommonAssets::BuildingMaterials);
    for (int cell : hungryCells) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(MenuShown(cell));
        MapBuildingMenue* menu = Menu(cell);
        if (!menu) continue;
        for (int press = 0; press < 2; ++press)
            for (const auto* option : {&menu->BuildIcon, &menu->CutTreeOption, &menu->BuildAFarmOption,
                                       &menu->GatherMaterials, &menu->BuildAWatchTowerOption})
                if (option->Get()) Press(*option);
        EXPECT_FALSE(MenuShown(cell));
    }
    engine::App::Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(player.GetResource(CommonAssets::BuildingMaterials), materials);
    for (int cell : hungryCells) EXPECT_EQ(Cell(cell).CityOwner, nullptr) << cell;
    // The first city carries on with its farm sites.
    EXPECT_NE(first->FindBuildingOnHex(two), nullptr);
    EXPECT_NE(first->FindBuildingOnHex(built), nullptr);
}

}  // namespace
