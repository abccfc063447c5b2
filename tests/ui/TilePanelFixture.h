/*
 * Builds a small world with one city and the tile panel for the tests, and gives them short ways
 * to change cells and to read what the panel shows. SetUp works in a fixed order: panel, map,
 * player, then the city, which needs the player to found it.
 */
#pragma once

#include <memory>
#include <string>

#include "cities/Building.h"
#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "content/TilePanel.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "map/CommonAssets.h"
#include "map/HexAdditionalFeature.h"
#include "map/HexTile.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "ui/HexPanel.h"
#include "ui/NotificationText.h"

// The tile panel over a 7x7 grass map with the human player's city on cell 24 (its
// ring: 17, 18, 23, 25, 31, 32), found as the game's start-up finds it.
class TilePanelFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildTilePanel();
        BuildUniformMap(7, 7, MapTileFactory::Grass);  // loads the registry: the panel is found and hidden
        TechManager::ResetTechnologyProgressWhenNewGame();
        NotificationText::RefreshMap();
        Game::myPlayer = std::make_shared<Player>();
        city = Game::myPlayer->FoundNewCity(24, "Alpha", 200);
        // A fatal failure in SetUp keeps the test body from running, so tests can use city without
        // a check.
        ASSERT_NE(city, nullptr);
    }

    // The level is a share from 0 to 1, set after the feature has been added: 0.45 stands for 45%.
    static HexAdditionalFeature* AddForest(int cell, float level) {
        HexTile* tile = Cell(cell).hexTile.Get();
        tile->AddOtherObject(CommonAssets::MapFeatures::Tree, nullptr);
        HexAdditionalFeature* forest = tile->GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
        forest->featurePercent = level;
        return forest;
    }
    static void Develop(Technology id) { TechManager::InvestInTechnology(id, TechManager::GetTechCost(id)); }
    static bool PanelShown() {
        engine::Object* panel = HexPanel::WorldTileDescriptionPanel.Get();
        return panel && panel->ActiveSelf();
    }
    static bool DestroyShown() {
        engine::Object* destroy = HexPanel::DeconstructOptions.Get();
        return destroy && destroy->ActiveSelf();
    }
    // Gives -1 when the place itself is missing, so that it cannot pass for an empty one.
    static int OptionCount() {
        engine::Object* place = HexPanel::AdditionalPlace.Get();
        return place ? static_cast<int>(place->Children().size()) : -1;
    }
    // Null both for an empty cell and for a building of another kind.
    template <class Kind>
    Kind* On(int cell) const {
        return dynamic_cast<Kind*>(city->FindBuildingOnHex(cell));
    }

    PlayerCity* city = nullptr;
};
