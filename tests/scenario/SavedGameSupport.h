#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/SaveDataCheck.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "ui/CameraController.h"
#include "ui/CameraScript.h"
#include "units/CreatedUnit.h"
#include "units/EnemyCityBase.h"
#include "units/EnemyPlayerBase.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// The game scene run headless for tests of saved games: a new world, a loaded one, a
// turn change, and a look at whether the running game is one that could exist.
namespace savedgame {

inline void Steps(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine::App::Step(dt);
}

inline Game* Controller() {
    for (engine::Object* object : engine::FindAllNamed("Game"))
        if (Game* game = object->GetComponent<Game>()) return game;
    return nullptr;
}

// A new world of the size (0 small, 1 medium, 2 large) with the welcome dialog closed.
inline void StartNewWorld(int mapSize, unsigned seed) {
    engine::Random::Seed(seed);
    CommonAssets::SetWorldSizeForMapSize(mapSize);
    CommonAssets::CreatingNewWorld = true;
    CommonAssets::LoadGame = false;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    Steps(1);
    Game::isAnyPanelVisible = false;  // the welcome dialog answered
}

// What the main menu does with a loaded record, then the game scene.
inline void RebuildLoadedGame() {
    const SaveData& record = Game::SaveLoad.SData;
    CommonAssets::CreatingNewWorld = false;
    CommonAssets::LoadGame = true;
    CommonAssets::WorldWidth = record.MapWidth;
    CommonAssets::WorldHeight = record.MapHeigth;
    CommonAssets::Difficulty = record.Difficulty;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    Steps(1);
}

// One turn change from the next-turn control to the dial's stop; the frames it took, or
// -1 when it was still running after maxFrames. A dialog the turn opens is answered.
inline int RunTurnChange(int maxFrames, float dt = 1.0f / 60.0f) {
    Game* game = Controller();
    if (!game) return 0;
    if (Game::GAMEOver) return 1;  // a game already decided has no turns left
    Game::isAnyPanelVisible = false;
    game->NextTourEnter();
    for (int frame = 1; frame <= maxFrames; ++frame) {
        if (!Game::NextTourEntered && !CameraController::CameraIsMoving) return frame;
        if (Game::isAnyPanelVisible && !Game::GAMEOver) Game::isAnyPanelVisible = false;
        if (Game::GAMEOver) return frame;
        Steps(1, dt);
    }
    return -1;
}

// The first thing about the running game that no game could show, or empty.
inline std::string LiveGameFault() {
    const size_t cells = Game::myMapOfHexes.size();
    if (cells != static_cast<size_t>(CommonAssets::WorldWidth) * static_cast<size_t>(CommonAssets::WorldHeight))
        return "the map has " + std::to_string(cells) + " cells";
    if (!SaveDataCheck::IsKnownMapSize(CommonAssets::WorldWidth, CommonAssets::WorldHeight)) return "unknown map size";
    if (Game::MinorTourNumber < 0 || Game::MinorTourNumber > 7 || Game::TourNumber < 0) return "turn out of range";
    auto land = [&](int index) {
        const HexTileParent* hex = Game::GetHex(index);
        return hex && hex->TerrainType != MapTileFactory::Water;
    };
    auto unitFault = [&](const Unit& unit, bool opponent, const std::string& where) -> std::string {
        if (unit.IsRemoved()) return {};
        if (!land(unit.UnitOnHex)) return where + " stands on cell " + std::to_string(unit.UnitOnHex);
        if (unit.UnitCount < 1 || unit.UnitCount > CreatedUnit::UnitMaxSize(unit.unitType))
            return where + " has " + std::to_string(unit.UnitCount) + " men";
        if (unit.UnitWoundedCount < 0 || unit.UnitWoundedCount > unit.UnitCount)
            return where + " has " + std::to_string(unit.UnitWoundedCount) + " wounded";
        if (SaveDataCheck::IsOpponentType(static_cast<int>(unit.unitType)) != opponent)
            return where + " is of the wrong side";
        if (unit.PositionUnitOnTile < 0 || unit.PositionUnitOnTile > 1)
            return where + " has place " + std::to_string(unit.PositionUnitOnTile);
        return {};
    };
    if (!Game::myPlayer) return "no human player";
    const Player& player = *Game::myPlayer;
    for (size_t u = 0; u < player.mUnits.size(); ++u)
        if (player.mUnits[u])
            if (std::string f = unitFault(*player.mUnits[u], false, "player unit " + std::to_string(u)); !f.empty())
                return f;
    for (int c = 0; c < player.CityCount(); ++c) {
        const PlayerCity* city = Game::myPlayer->GetPlayerCity(c);
        if (!city) continue;
        if (!land(city->HexId)) return "city " + std::to_string(c) + " stands on cell " + std::to_string(city->HexId);
        if (city->Population < 0 || city->FoodStored < 0) return "city " + std::to_string(c) + " has negative stores";
    }
    for (PlayerBase* opponent : {MapEnemy::EnemyPlayer1.get(), MapEnemy::EnemySpiders1.get()}) {
        auto* enemy = dynamic_cast<EnemyPlayerBase*>(opponent);
        if (!enemy) continue;
        for (const Unit* unit : enemy->AllUnits())
            if (std::string f = unitFault(*unit, true, "opponent unit " + unit->Name); !f.empty()) return f;
        for (int c = 0; c < enemy->CityCount(); ++c)
            if (const EnemyCityBase* place = enemy->GetEnemyCity(c); place && !land(place->HexId))
                return "camp or nest on cell " + std::to_string(place->HexId);
    }
    return {};
}

inline engine::Vector3 CameraPosition() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Owner()->Position() : engine::Vector3{};
}

// The camera stands inside the map's bounds.
inline bool CameraInsideBounds(engine::Vector3 at) {
    auto inside = [](float v, int a, int b) {
        return v >= static_cast<float>(std::min(a, b)) && v <= static_cast<float>(std::max(a, b));
    };
    return inside(at.x, CameraScript::MinX, CameraScript::MaxX) && inside(at.y, CameraScript::MinY, CameraScript::MaxY);
}

}  // namespace savedgame
