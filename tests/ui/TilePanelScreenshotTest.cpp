#include <gtest/gtest.h>

#include <string>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "cities/Building.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Style.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "ui/HexPanel.h"
#include "ui/MapBuildingMenue.h"

namespace {

void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::App::Step(1.0f / 60.0f);
}

engine::Vector2 OnScreen(engine::Object* o) {
    const engine::Vector3 s = engine::Camera::Main()->WorldToScreen(o->Position());
    return {s.x, s.y};
}

// The tile panel's own colour just inside its frame, below the title: opaque, so the map
// does not show through.
void ExpectOpaquePanel() {
    const engine::Rect r = ScreenRectOf(HexPanel::WorldTileDescriptionPanel.Get());
    EXPECT_EQ(PixelAt({r.x + 6.0f, r.y + r.height * 0.5f}), Opaque(engine::ui::Style::PanelColour));
}

}  // namespace

// The game scene with the first city's map-building menus shown, one of them opened by a
// real tap on its build icon and the tile panel describing that cell; then a tree cutter
// on the cell, whose first worker slot is switched off by a tap on the map: the panel's
// worker figure follows at once. The pictures go into the build folder.
TEST(TilePanelScreenshotTest, TheMenuOpensByATapAndThePanelFollowsAWorkerSlot) {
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
        input.Frame().MoveTo(OnScreen(icon)).Press();
        input.Frame().Release();
        for (int i = 0; i < 5; ++i) input.Frame();
        input.Play();
        opened = menu;
        break;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->BUILDState);  // the tap reached the icon, not the cell beneath
    const int cell = opened->HexTileParent->tileIndex;
    HexPanel::ShowTileDetails(cell, true);
    Steps(3);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("tile-panel.png"));
    ExpectOpaquePanel();

    // A tree cutter on that cell, with its mode switch, shown in the panel.
    ASSERT_TRUE(city->ModifyFarBuilding(cell, CommonAssets::MapBuilding::TreeCutOffSlow, nullptr) ||
                city->ModifyFarBuilding(cell, CommonAssets::MapBuilding::Farm, nullptr));
    Building* building = city->FindBuildingOnHex(cell);
    ASSERT_NE(building, nullptr);
    // People enough for every place, so that a slot switched off sends its workers home.
    city->Population = 2000;
    city->DistributeNewPopulationToAllBuildings();
    HexPanel::BuildingWasClicked(building);
    Steps(3);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("tile-panel-building.png"));
    ExpectOpaquePanel();
    auto workersLine = [] {
        const std::string body = HexPanel::BodyText();
        return body.substr(body.rfind('\n') + 1);
    };
    const int before = building->GetAllWorkersInBuilding();
    ASSERT_GT(before, 0);
    ASSERT_EQ(workersLine(), std::to_string(before) + " workers.");

    // A tap on the first slot's marker switches it off.
    engine::Object* slot = building->WorkerBcg0.Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->ActiveInHierarchy());
    input.Frame().MoveTo(OnScreen(slot)).Press();
    input.Frame().Release();
    for (int i = 0; i < 3; ++i) input.Frame();
    input.Play();
    EXPECT_FALSE(building->slotEnable[0]);
    EXPECT_EQ(building->workersInSlots[0], 0);
    EXPECT_EQ(building->GetAllWorkersInBuilding(), before - building->MaxSlotWorkers);
    EXPECT_EQ(HexPanel::actualBuildingSelected.Get(), building);
    EXPECT_EQ(workersLine(), std::to_string(building->GetAllWorkersInBuilding()) + " workers.");

    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
