/*
 * Passes a cancel click to the owning city while it still exists.
 */
#include "ui/CityBuildingUnderConstructionData.h"

#include "cities/PlayerCity.h"

void CityBuildingUnderConstructionData::DestroyBuildingClicked() {
    if (PlayerCity* city = OwnerCity.Get()) city->RemoveConstructedBuilding(buildingID);
}
