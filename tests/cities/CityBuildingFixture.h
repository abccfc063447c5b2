/*
 * Sets up one city with a known population, difficulty, research and notice state, so that a test
 * can begin at its own case. SetUp creates the player before founding the city, because the city
 * belongs to that player, and clears the notices last. The helpers then write stock and research
 * straight into the game's shared state.
 */
#pragma once

#include <memory>
#include <string>

#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "map/CommonAssets.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "ui/NotificationText.h"
#include "units/CreatedUnit.h"
#include "units/UnitBase.h"

// A 7 x 7 grass map with the human player's one city of 200 people at cell 24, fresh
// research records, and the notice table, so that a notice shows as NotificationText's
// current text.
class CityBuildingFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildUniformMap(7, 7, MapTileFactory::Grass);
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        Game::myPlayer = std::make_shared<Player>();
        TechManager::ResetTechnologyProgressWhenNewGame();
        NotificationText::RefreshMap();
        city = Game::myPlayer->FoundNewCity(24, "Alpha", 200);
        // Cell 24 is the middle of the 49 cells, 0 to 48.
        ASSERT_NE(city, nullptr);
        NoNotice();
    }
    void TearDown() override {
        // The player goes before the map is torn down; `city` must not be used after this.
        Game::myPlayer.reset();
        MapFixture::TearDown();
    }

    Player& player() { return *Game::myPlayer; }
    // Sets the stock rather than adding to it; with two arguments the alloys go back to 0.
    void SetStock(float materials, float gold, float alloys = 0.0f) {
        player().SetResource(CommonAssets::BuildingMaterials, materials);
        player().SetResource(CommonAssets::Gold, gold);
        player().SetResource(CommonAssets::Alloys, alloys);
    }
    float Stock(CommonAssets::Resources type) { return player().GetResource(type); }

    // Forgets the last notice; the next one shows as Notice().
    static void NoNotice() { NotificationText::ClearText(); }
    static bool NoticeShown() { return NotificationText::isDisplaying; }
    static std::string Notice() { return NotificationText::currentText; }

    // Fills the research record only. A city or barracks shows the effect after its own update
    // call.
    static void Develop(Technology id) {
        for (auto& record : TechManager::currentTechDevelop)
            if (record.techId == id) record.progressState = record.max;
    }

    // The order is not queued: the caller hands it to a building.
    CreatedUnit Order(UnitID type, int men, float percent = 0.0f) const {
        CreatedUnit order;
        order.Initialize(type, UnitBase::GetUnitName(type), men);
        order.percentComplete = percent;
        order.HexId = city->HexId;
        return order;
    }

    PlayerCity* city = nullptr;
};
