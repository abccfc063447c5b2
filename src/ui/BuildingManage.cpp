/*
 * Makes city building objects by id and turns clicks in the city panel into calls on the owning
 * city. A create click must first get through TryBuyCityBuilding before construction starts, while
 * a destroy click goes straight to RemoveBuilding. Both factories hand ownership to the caller,
 * who has to check for null.
 */
#include "ui/BuildingManage.h"

#include "cities/Barracks.h"
#include "cities/Library.h"
#include "cities/PlayerCity.h"
#include "cities/TownCenter.h"
#include "cities/Walls.h"
#include "ui/Sound.h"

std::unique_ptr<CityBuildingBase> BuildingManage::CreateBuilding(CityBuildingBase::BuildingUniqId id,
                                                                 PlayerCity* owner) {
    switch (id) {
        case CityBuildingBase::ID_TOWNCENTER:
            return std::make_unique<TownCenter>(owner);
        case CityBuildingBase::ID_BARRACKS:
            return std::make_unique<Barracks>(owner);
        case CityBuildingBase::ID_WALLS:
            return std::make_unique<Walls>(owner);
        case CityBuildingBase::ID_LIBRARY:
            return std::make_unique<Library>(owner);
        default:
            return nullptr;
    }
}

std::unique_ptr<CityBuildingBase> BuildingManage::StartBuilding(CityBuildingBase::BuildingUniqId id,
                                                                PlayerCity* owner) {
    switch (id) {
        case CityBuildingBase::ID_LIBRARY:
            return std::make_unique<Library>(owner);
        case CityBuildingBase::ID_WALLS:
            return std::make_unique<Walls>(owner);
        case CityBuildingBase::ID_BARRACKS:
            return std::make_unique<Barracks>(owner);
        default:
            return nullptr;
    }
}

void BuildingManage::AddBuildingClicked() {
    Sound::PlayClickSound(false);
    PlayerCity* city = OwnerCity.Get();
    if (!city || !MyBuildingPattern) return;
    // The pattern decides what is bought and createId what is built, so the two must describe the
    // same building. A refused purchase starts nothing.
    if (city->TryBuyCityBuilding(MyBuildingPattern)) city->StartBuildingConstruction(createId);
}

void BuildingManage::DestroyBuildingClicked() {
    Sound::PlayClickSound(false);
    // Once the city is gone, the click still sounds but has no other effect.
    if (PlayerCity* city = OwnerCity.Get()) city->RemoveBuilding(buildingID);
}
