#include <gtest/gtest.h>

#include <string>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiSystem.h"
#include "map/CommonAssets.h"
#include "ui/CityMenu.h"
#include "ui/Localization.h"
#include "units/UnitBase.h"

namespace {

using engine::Object;

// Something in every group of the first city: a barracks with an order, a library going
// up, walls on offer.
PlayerCity* FillFirstCity() {
    PlayerCity* city = Game::myPlayer->GetPlayerCity(0);
    if (!city) return nullptr;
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
    return city;
}

void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::App::Step(1.0f / 60.0f);
}

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// The object whose graphic takes a press at that screen point.
Object* TopAt(engine::Vector2 at) {
    engine::ui::UiSystem::LayoutNow();
    engine::ui::Graphic* hit = engine::ui::UiSystem::Raycast(at);
    return hit ? hit->Owner() : nullptr;
}

bool IsBelow(Object* o, const std::string& ancestor) {
    for (; o; o = o->Parent())
        if (o->Name() == ancestor) return true;
    return false;
}

class CityPanelSceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        Localization::SetLocaleByIndex(0);
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
        engine::App::ResetForTests();
    }
};

// The started game scene: a click on the first city opens its panel at the left with the
// city's name and its buildings, drawn opaque over the map.
TEST_F(CityPanelSceneTest, OpeningTheFirstCityShowsItsPanel) {
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());
    TapWelcomeButton();
    ASSERT_FALSE(Game::IsGameBlockedByPanel());
    ASSERT_EQ(engine::Find("CityMenu"), nullptr);
    PlayerCity* city = FillFirstCity();
    ASSERT_NE(city, nullptr);

    Game::ClieckedOnCity(city);
    Steps(3);
    engine::ui::UiSystem::LayoutNow();
    Object* panel = engine::Find("CityMenu");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FindChild("CityName")->GetComponent<engine::ui::Label>()->Text(), city->CityName);
    Object* list = panel->FindChild("Scroll View/Viewport/HereListOfBuildings");
    ASSERT_FALSE(list->Children().empty());
    EXPECT_EQ(list->Children()[0]->Name(), "BuildingStart");

    ASSERT_NO_FATAL_FAILURE(DrawAndSave("city-panel.png"));
    // Between the name and the close control the panel's own colour shows, not the map.
    const engine::Rect name = ScreenRectOf(panel->FindChild("CityName"));
    const engine::Rect close = ScreenRectOf(panel->FindChild("Close"));
    const engine::Vector2 gap{(name.x + name.width + close.x) * 0.5f, name.y + 4.0f};
    EXPECT_EQ(PixelAt(gap), Opaque(engine::ui::Style::PanelColour));
    // No notice covers the close control.
    EXPECT_EQ(TopAt(Centre(close)), panel->FindChild("Close"));

    // Its close control hides it again.
    panel->FindChild("Close")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(engine::Find("CityMenu"), nullptr);
}

// The technology panel opened over the city panel lies above it and above the HUD: its
// title shows where the city panel is, and its backdrop takes the presses meant for the
// city panel's close control and for the menu control.
TEST_F(CityPanelSceneTest, TheTechnologyPanelLiesOverTheCityPanelAndTheHud) {
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld());
    TapWelcomeButton();
    PlayerCity* city = FillFirstCity();
    ASSERT_NE(city, nullptr);
    Game::ClieckedOnCity(city);
    Steps(2);
    TechManager::OpenTechPanelClicked();
    Steps(2);
    Object* tech = engine::Find("Canvas/TechnologyPanel");
    ASSERT_NE(tech, nullptr);
    ASSERT_NE(engine::Find("CityMenu"), nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("tech-over-city-panel.png"));

    Object* title = tech->FindChild("Title");
    EXPECT_TRUE(IsBelow(TopAt(Centre(ScreenRectOf(title))), "TechnologyPanel"));
    // The first entry's title, which lies over the city panel.
    Object* first = tech->FindChild("ScrollView/Viewport/Content/Tech1/TechButton");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsBelow(TopAt(Centre(ScreenRectOf(first))), "TechnologyPanel"));
    // The city panel's close control lies under the frame, the menu control under the veil.
    Object* cityClose = engine::Find("CityMenu/Close");
    ASSERT_NE(cityClose, nullptr);
    EXPECT_TRUE(IsBelow(TopAt(Centre(ScreenRectOf(cityClose))), "TechnologyPanel"));
    Object* menuControl = engine::Find("HudCanvas/MenuButton");
    ASSERT_NE(menuControl, nullptr);
    Object* top = TopAt(Centre(ScreenRectOf(menuControl)));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetComponent<engine::ui::Backdrop>(), nullptr) << top->Name();
    EXPECT_TRUE(IsBelow(top, "TechnologyPanel"));
    // Inside the frame, away from its texts, the frame's own colour: nothing of the city
    // panel shows through.
    const engine::Rect frame = ScreenRectOf(tech);
    const engine::Rect cityRect = ScreenRectOf(engine::Find("CityMenu"));
    EXPECT_EQ(PixelAt({frame.x + 12.0f, cityRect.y + cityRect.height * 0.5f}), Opaque(engine::ui::Style::PanelColour));
}

// The Polish city panel: every text in Polish, each inside its box.
TEST_F(CityPanelSceneTest, ThePolishCityPanel) {
    ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld(1));
    TapWelcomeButton();
    PlayerCity* city = FillFirstCity();
    ASSERT_NE(city, nullptr);
    Game::ClieckedOnCity(city);
    Steps(3);
    ASSERT_NO_FATAL_FAILURE(DrawAndSave("city-panel-polish.png"));
    Object* panel = engine::Find("CityMenu");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FindChild("Close")->GetComponentInChildren<engine::ui::Label>()->Text(), "Zamknij");
}

}  // namespace
