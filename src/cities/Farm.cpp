/*
 * Multiplies the workers by the food multiplier and truncates: 5 at 0.5 make 2.
 */
#include "cities/Farm.h"

#include "core/Game.h"

Farm::Farm() { BuildingType = CommonAssets::MapBuilding::Farm; }

int Farm::GetFoodProduction() {
    return static_cast<int>(static_cast<float>(GetAllWorkersInBuilding()) * Game::GetFoodMultiplayer);
}
