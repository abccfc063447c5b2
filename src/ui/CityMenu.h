#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class CityBase;
class PlayerCity;
namespace engine::ui {
class Label;
}

// The city panel: one of the player's cities with its name, people, food, gold and mood,
// and the list of its buildings in three groups (built, under construction, buildable).
// All state is static; the model calls the refreshes whenever something shown changes.
class CityMenu : public engine::Component {
public:
    static engine::Handle<PlayerCity> currentTownId;
    static engine::Handle<engine::ui::Label> populationText;
    static engine::Handle<engine::ui::Label> foodProductionText;
    static engine::Handle<engine::ui::Label> foodConsumeText;
    static engine::Handle<engine::ui::Label> FoodProductionChange;
    static engine::Handle<engine::Object> Happiness1, Happiness2, Happiness3;
    static engine::Handle<engine::ui::Label> HappinessText;
    static engine::Handle<engine::Object> BuildingsContainerLayout;

    static constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};

    // Finds the labels and icons below the panel; the icons start hidden.
    static void Load();
    static void UpdateData(PlayerCity* TownId, bool EnterCity);
    // Does nothing unless a city is shown and the panel is visible.
    static void UpdatCurrentData(bool updateBuildings);
    static void UpdateBuildings(bool forceUpdate);
    static void ClearBuildings(PlayerCity* city);
    // A city is going away: its entries leave the list and, when shown, the panel closes.
    static void CloseIfForCity(CityBase* cityBase);

    static void UpadatePopulationText(int currentPopulation, int popchange, int freePopulation);
    static void UpadateFoodText(PlayerCity* city);
    static void UpadateGoldText(PlayerCity* city);
    static void UpdateHappinessText(float happiness);

private:
    static engine::ui::Label* PanelLabel(const char* path);
};
