#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineTest.h"
#include "OffscreenGameScene.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/HexPanel.h"
#include "ui/MapBuildingMenue.h"

// The game scene with the first city's map-building menus shown, one of them opened by a
// real tap on its build icon, and the tile panel describing a cell. Writes a PNG for a
// person to look at when TARNHOLLOW_TILEPANEL_SCREENSHOT names it.
TEST(TilePanelScreenshotTest, TheMenuOpensByATapAndThePanelDescribesACell) {
    const char* file = std::getenv("TARNHOLLOW_TILEPANEL_SCREENSHOT");
    if (!file || !*file) GTEST_SKIP() << "set TARNHOLLOW_TILEPANEL_SCREENSHOT to a PNG path";
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());

    engine::ScriptedInput input;
    TapWelcomeButton(input);
    ASSERT_FALSE(Game::isAnyPanelVisible);

    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    city->ShowOutsideCityBuildingsOptions(true);
    // The first ring cell whose menu is on show gets a tap on its build icon.
    MapBuildingMenue* opened = nullptr;
    HexTileParent* centre = Game::GetHex(city->HexId);
    for (HexTileParent* hex : centre->GetRoundHexes()) {
        MapBuildingMenue* menu = hex->MapBuildingMenue.get();
        engine::Object* icon = menu ? menu->BuildIcon.Get() : nullptr;
        if (!icon || !icon->ActiveInHierarchy()) continue;
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreen(icon->Position());
        input.Frame().MoveTo({s.x, s.y}).Press();
        input.Frame().Release();
        for (int i = 0; i < 5; ++i) input.Frame();
        input.Play();
        opened = menu;
        break;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->BUILDState);  // the tap reached the icon, not the cell beneath
    HexPanel::ShowTileDetails(opened->HexTileParent->tileIndex, true);
    for (int i = 0; i < 3; ++i) engine::App::Step(1.0f / 60.0f);

    EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(file));

    // A second picture beside the first: a tree cutter on that cell, with its mode switch.
    const int cell = opened->HexTileParent->tileIndex;
    if (city->ModifyFarBuilding(cell, CommonAssets::MapBuilding::TreeCutOffSlow, nullptr)) {
        HexPanel::BuildingWasClicked(city->FindBuildingOnHex(cell));
        for (int i = 0; i < 3; ++i) engine::App::Step(1.0f / 60.0f);
        std::string second = file;
        second.insert(second.size() > 4 ? second.size() - 4 : second.size(), "-cutter");
        EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(second));
    }
    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
