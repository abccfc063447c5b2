#include "ui/CityBuildingUnderConstructionData.h"

#include "cities/PlayerCity.h"

void CityBuildingUnderConstructionData::DestroyBuildingClicked() {
    if (OwnerCity) OwnerCity->RemoveConstructedBuilding(buildingID);
}
