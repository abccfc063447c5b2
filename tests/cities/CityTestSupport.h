#pragma once

#include <memory>
#include <string>

#include "cities/Building.h"
#include "cities/CityBuildingBase.h"
#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/PlayerBase.h"
#include "engine/Object.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// A map building with a fixed food yield, standing in for a farm.
class FoodBuilding : public Building {
public:
    explicit FoodBuilding(int food = 0) : food(food) { BuildingType = CommonAssets::MapBuilding::Farm; }
    int GetFoodProduction() override { return food; }
    int food;
};

// A city building with a chosen kind and worker slots.
class PlainCityBuilding : public CityBuildingBase {
public:
    PlainCityBuilding(BuildingUniqId id, int slots, int constructionSlots = 10) {
        CreateUnicalID = id;
        MaxSlotWorkers = slots;
        MaxConstructionWorkers = constructionSlots;
    }
};

// An opponent that keeps the map from being empty: one camp object, moves done at once
// unless told to take some frames.
class StandInOpponent : public PlayerBase {
public:
    StandInOpponent() {
        TEAM_NUMBER = 1;
        mCitys.emplace_back(engine::CreateObject("StandInCamp"));
    }
    void PrepareMovesForNextTour() override { framesLeft = framesPerTurn; ++prepared; }
    bool UpdateAI(float) override { return framesLeft-- <= 0; }
    int framesPerTurn = 0;
    int framesLeft = 0;
    int prepared = 0;
};

// Puts a stand-in in place of the real opponents of a started game. Their camps and
// nests leave the map first, so nothing but the stand-in acts in a turn change.
inline std::shared_ptr<StandInOpponent> ReplaceOpponentsWithStandIn() {
    MapEnemy::Clear(false);
    MapEnemy::EnemySpiders1.reset();
    auto standIn = std::make_shared<StandInOpponent>();
    MapEnemy::EnemyPlayer1 = standIn;
    return standIn;
}

inline Building* AddFoodBuilding(PlayerCity& city, int tile, int food, int enabledSlots) {
    engine::Object* o = engine::CreateObject("TestFarm");
    auto* building = o->AddComponent<FoodBuilding>(food);
    building->Initialize(&city, tile);
    for (int k = 0; k < 3; ++k) building->slotEnable[static_cast<size_t>(k)] = k < enabledSlots;
    city.mBuildings.push_back(building);
    return building;
}
