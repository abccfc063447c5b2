#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/Game.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "ui/EventParam.h"
#include "ui/InfoPanelHelper.h"
#include "ui/InfoType.h"

// The real "GameScene" on a new small world from a seeded draw, one frame in, with the
// welcome dialog closed; `game` is the scene's controller. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void StartNewSmallGameScene(uint32_t seed, CommonAssets::DifficultyLevel difficulty, Game*& game) {
    engine::Random::Seed(seed);
    CommonAssets::SetWorldSizeForMapSize(0);
    CommonAssets::Difficulty = difficulty;
    CommonAssets::CreatingNewWorld = true;
    ASSERT_TRUE(engine::SceneManager::LoadNow("GameScene"));
    engine::App::Step(1.0f / 60.0f);
    InfoPanelHelper::infoPanel->OnNotify(EventParam::ClickedLeft, InfoType::GENERAL);  // the welcome
    game = nullptr;
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (auto* g = o->GetComponent<Game>()) game = g;
    ASSERT_NE(game, nullptr);
}
