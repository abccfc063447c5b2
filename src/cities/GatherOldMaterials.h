#pragma once

#include "cities/Building.h"

// A ruins gatherer: its workers scavenge the ruins for building materials and alloys,
// a random haul every turn.
class GatherOldMaterials : public Building {
public:
    GatherOldMaterials();

    // Haul per worker and drawn unit.
    static constexpr float HaulPerWorker = 0.006f;

    int GetFoodProduction() override { return 0; }
    int GetBuildingsMaterialsProduction() override { return 0; }
    void NextTourUpdate() override;
};
