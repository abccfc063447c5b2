/*
 * Plays the click sound, then passes a queued order's cancel or speed-up to its building by
 * UnitIndex.
 */
#include "ui/CreatedUnitControl.h"

#include "cities/CityBuildingBase.h"
#include "ui/Sound.h"

void CreatedUnitControl::OnCancleClicked() {
    Sound::PlayClickSound(false);
    if (building) building->CancelUnitBuild(UnitIndex);
}

void CreatedUnitControl::OnSpeedUpClicked() {
    Sound::PlayClickSound(false);
    if (building) building->OnSpeedUpClicked(UnitIndex);
}
