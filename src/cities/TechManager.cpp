#include "cities/TechManager.h"

#include "engine/StaticState.h"

std::vector<TechnologyDeveloped> TechManager::currentTechDevelop;

static const engine::StaticReset techManagerReset([] { TechManager::currentTechDevelop.clear(); });

float TechManager::GetTechCost(Technology id) {
    switch (id) {
        case Technology::None: return 0.0f;
        case Technology::OldRuinsScav: return 50.0f;
        case Technology::BasicWeapons: return 600.0f;
        case Technology::CityWalls: return 1000.0f;
        case Technology::Librarys: return 240.0f;
        case Technology::FarmUpdates: return 500.0f;
        case Technology::WatchTowers: return 200.0f;
        case Technology::FoodCoservation: return 250.0f;
        case Technology::Alloys: return 600.0f;
        case Technology::Chemicals: return 400.0f;
        case Technology::Artillery: return 700.0f;
        default: return 9999.0f;
    }
}

bool TechManager::IsTechnologyDeveloped(Technology id) {
    for (const auto& record : currentTechDevelop)
        if (record.techId == id) return record.IsDeveloped();
    return false;
}

void TechManager::ResetTechnologyProgressWhenNewGame() {
    currentTechDevelop.clear();
    for (int v = static_cast<int>(Technology::OldRuinsScav); v <= static_cast<int>(Technology::Artillery); ++v) {
        const auto id = static_cast<Technology>(v);
        currentTechDevelop.push_back({id, 0.0f, GetTechCost(id)});
    }
    currentTechDevelop.push_back({Technology::Unknown, 0.0f, GetTechCost(Technology::Unknown)});
}

void TechManager::NextTour() {
    // Investing the cities' tech points in the selected technology joins with the
    // technology panel.
}

void TechManager::SetDeveloped(Technology id) {
    if (currentTechDevelop.empty()) ResetTechnologyProgressWhenNewGame();
    for (auto& record : currentTechDevelop)
        if (record.techId == id) record.progressState = record.max;
}
