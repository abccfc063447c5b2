/*
 * Builds the shared ground for tests of computer opponents: a human player and two opponents,
 * registered in the global game state that the code under test reads. A test first builds a map,
 * then places camps, nests and units on its cells, optionally scripts the random draws, and
 * finally steps an opponent frame by frame until its moves are done. Cell indexes depend on the
 * current map width, so the map comes first.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Random.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "units/CreatedUnit.h"
#include "units/EnemyCamp.h"
#include "units/EnemyPlayerOnMap.h"
#include "units/EnemySpiders.h"
#include "units/MapEnemy.h"
#include "units/SpiderNest.h"
#include "units/Unit.h"

// A hand-made map with the human player and both real opponents; camps, nests and units
// are placed by the test.
class EnemyFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Medium;
        Game::IsWinter = false;
        Game::TourNumber = 2;
        Game::MinorTourNumber = 0;
        Game::myPlayer = std::make_shared<Player>();
        bandits = std::make_shared<EnemyPlayerOnMap>();
        spiders = std::make_shared<EnemySpiders>();
        MapEnemy::EnemyPlayer1 = bandits;
        MapEnemy::EnemySpiders1 = spiders;
    }
    // Resetting the globals drops only their share of the opponents; the fixture's own pointers
    // keep them alive until the fixture is destroyed.
    void TearDown() override {
        MapEnemy::EnemyPlayer1.reset();
        MapEnemy::EnemySpiders1.reset();
        Game::myPlayer.reset();
        MapFixture::TearDown();
    }

    // Row-major index: on a map 16 wide, At(8, 8) is 8 * 16 + 8 = 136. Nothing checks the range.
    static int At(int col, int row) { return row * CommonAssets::WorldWidth + col; }
    static void SeeEverything() {
        for (auto& hex : Game::myMapOfHexes) hex->Visible = true;
    }

    static CreatedUnit Order(UnitID type, int men, int hex) {
        CreatedUnit order;
        order.Initialize(type, "Test unit", men);
        order.HexId = hex;
        order.spawnPosition = HexTileParent::GetSpawnPosition(hex);
        return order;
    }
    Unit* AddHuman(UnitID type, int men, int hex) {
        Player* player = Game::myPlayer.get();
        // The player owns the unit; the returned pointer survives growth of the list, but not the
        // unit's removal.
        player->mUnits.push_back(std::make_unique<Unit>(nullptr, player, Order(type, men, hex)));
        return player->mUnits.back().get();
    }
    // A camp or nest without its first spawn, so the test decides its garrison.
    EnemyCamp* Camp(int hex) {
        bandits->AddCity(hex, "Bandits");
        return dynamic_cast<EnemyCamp*>(bandits->GetCity(bandits->CityCount() - 1));
    }
    SpiderNest* Nest(int hex) {
        spiders->AddCity(hex, "Nest");
        return dynamic_cast<SpiderNest*>(spiders->GetCity(spiders->CityCount() - 1));
    }
    // A garrison unit moved to a cell.
    static Unit* Garrison(CityBase* place, int index, int hex) {
        // An index outside the garrison throws. Cell and position are set together so that they
        // agree.
        Unit* unit = place->mUnits.at(static_cast<size_t>(index)).get();
        unit->UnitOnHex = hex;
        unit->SetPosition(HexTileParent::GetSpawnPosition(hex));
        return unit;
    }
    void Script(engine::ScriptedRandom::Fallback fallback = engine::ScriptedRandom::Fallback::Lowest) {
        // Each call installs a new source, dropping values pushed into the earlier one.
        script = std::make_shared<engine::ScriptedRandom>(fallback);
        engine::Random::SetSource(script);
    }
    // Frames of one opponent's moves until it reports done; the frame count, or -1.
    static int RunAI(PlayerBase& opponent, float dt = 1.0f / 30.0f, int maxFrames = 20000) {
        // Counting starts at 1, so a positive result means finished, even on the first frame.
        for (int frame = 1; frame <= maxFrames; ++frame)
            if (opponent.UpdateAI(dt)) return frame;
        return -1;
    }

    std::shared_ptr<EnemyPlayerOnMap> bandits;
    std::shared_ptr<EnemySpiders> spiders;
    std::shared_ptr<engine::ScriptedRandom> script;
};
