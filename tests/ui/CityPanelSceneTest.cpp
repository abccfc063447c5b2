#include <gtest/gtest.h>

#include "OffscreenGameScene.h"

#include <cstdlib>
#include <string>

#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/CityMenu.h"
#include "units/UnitBase.h"

// The started game scene: a click on the first city opens its panel at the left with the
// city's name and its buildings. With TARNHOLLOW_CITY_SCREENSHOT naming a PNG the frame
// is saved for a person to look at.
TEST(CityPanelSceneTest, OpeningTheFirstCityShowsItsPanel) {
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());

    // Close the welcome dialog with its button.
    TapWelcomeButton();
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    ASSERT_EQ(engine::Find("CityMenu"), nullptr);

    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    ASSERT_NE(city, nullptr);
    // Something in every group: a barracks with an order, a library going up, walls on offer.
    for (auto& record : TechManager::currentTechDevelop) record.progressState = record.max;
    city->UpdateUnlockedThings();
    city->AddBuilding(CityBuildingBase::ID_BARRACKS, true);
    Game::myPlayer->SetResource(CommonAssets::BuildingMaterials, 1000.0f);
    Game::myPlayer->SetResource(CommonAssets::Gold, 1000.0f);
    for (auto& offer : city->mCityAvailableBuildings)
        if (offer->CreateUnicalID == CityBuildingBase::ID_LIBRARY && city->TryBuyCityBuilding(offer.get()))
            city->StartBuildingConstruction(CityBuildingBase::ID_LIBRARY);
    for (auto& b : city->mCityBuildings)
        if (b->CreateUnicalID == CityBuildingBase::ID_BARRACKS) {
            CreatedUnit order;
            order.Initialize(UnitID::UNIT_LIGHT_WARRIOR, UnitBase::GetUnitName(UnitID::UNIT_LIGHT_WARRIOR), 20);
            order.productivityGain = 35.0f;
            b->AddUnitToProduction(order);
        }

    Game::ClieckedOnCity(city);
    for (int i = 0; i < 3; ++i) engine::App::Step(1.0f / 60.0f);
    engine::ui::UiSystem::LayoutNow();
    engine::Object* panel = engine::Find("CityMenu");
    ASSERT_NE(panel, nullptr);
    auto* name = panel->FindChild("CityName")->GetComponent<engine::ui::Label>();
    EXPECT_EQ(name->Text(), city->CityName);
    engine::Object* list = panel->FindChild("Scroll View/Viewport/HereListOfBuildings");
    ASSERT_FALSE(list->Children().empty());
    EXPECT_EQ(list->Children()[0]->Name(), "BuildingStart");

    if (const char* file = std::getenv("TARNHOLLOW_CITY_SCREENSHOT"); file && *file) {
        EXPECT_TRUE(engine::Renderer::DrawFrameAndSave(file));
    }

    // Its close control hides it again.
    panel->FindChild("Close")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(engine::Find("CityMenu"), nullptr);

    engine::SceneManager::UnloadEverything();
    engine::Platform::Shutdown();
    engine::App::ResetForTests();
}
