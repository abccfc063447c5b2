#pragma once

#include "cities/Building.h"

// A construction site that becomes a farm or a watch tower once its workers have
// built it up.
class BuildingUnderConstruction : public Building {
public:
    BuildingUnderConstruction();

    float constructionProgress = 0.0f;
    float constructionTimeModifier = 1.0f;
    CommonAssets::MapBuilding buildingToConstruct = CommonAssets::MapBuilding::No;

    // Progress per worker and turn, and the progress at which the site is finished.
    static constexpr float ProgressPerWorker = 0.01f;
    static constexpr float FinishedAt = 0.9999f;

    // Progress this turn's workers add.
    float CurrentBuildingSpeed() const;
    void NextTourUpdate() override;
    // Gives back the unbuilt part of the price.
    void TryRefound() override;
    // The release over the site shows it in the tile panel.
    void OnPointerClick(const engine::PointerEvent& e) override;
};
