#pragma once

#include "cities/Building.h"

class HexAdditionalFeature;

// A tree cutter: slow mode takes materials from the forest without thinning it and
// lets a thin forest grow back; fast mode cuts the forest down for more.
class TreeCutOffOnMap : public Building {
public:
    TreeCutOffOnMap();

    bool isSlowCutOff = true;

    // Forest cut per worker and turn, and the slow mode's regrowth per turn.
    static constexpr float CutPerWorker = 0.001f;
    static constexpr float Regrowth = 0.01f;
    // Below this level a slowly cut forest grows back.
    static constexpr float RegrowthBelow = 0.5f;

    int GetBuildingsMaterialsProduction() override;
    float GetCurrentTreeCuttingOff() override;
    float GetTreesProduction() override;
    void NextTourUpdate() override;
    // The release over the cutter shows it in the tile panel.
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    HexAdditionalFeature* Forest() const;
};
