#pragma once

#include <string>
#include <vector>

#include "cities/Technology.h"
#include "cities/TechnologyDeveloped.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class TechnologyEntry;
struct SaveData;

// The human player's research: one record per technology, the one being researched
// (held as its panel entry), what is developed and locked, the technologies' texts and
// costs, saving and loading, and the technology panel's opening and refresh.
class TechManager {
public:
    static engine::Handle<engine::Object> TechPanel;
    static std::vector<engine::Handle<TechnologyEntry>> TechnologyList;
    // OldRuinsScav to Artillery in value order, then Unknown.
    static std::vector<TechnologyDeveloped> currentTechDevelop;
    static engine::Handle<TechnologyEntry> mCurrentSelectedEntry;

    // Fresh records for every technology, and the panel's entries when it is in the scene.
    static void Init();
    static void ResetTechnologyProgressWhenNewGame();
    static void Load(const SaveData& data);
    static void Save(SaveData& data);
    // The turn's research: the cities' tech points go into the selected technology.
    static void NextTour();
    // Returns the points beyond the cost (the whole amount when there is no record).
    static float InvestInTechnology(Technology id, float investAmount);
    static void TechnologyWasJustDeveloped(Technology id);

    static bool IsTechnologyDeveloped(Technology techID);
    static bool IsTechLocked(Technology techID);
    static float GetTechCost(Technology techID);
    static float GetTechProgress(Technology techID);
    static std::string GetTechName(Technology techID);
    static std::string GetTechDescription(Technology techID);
    static std::string GetTechBonus(Technology techID);
    // The value's name as the log writes it ("Artillery"; the number for other values).
    static std::string TechnologyName(Technology techID);

    // Marks a technology as fully researched, with none of the developed handling (tests).
    static void SetDeveloped(Technology id);

    static void SetSelectWorkingOn(TechnologyEntry* entry, Technology myTech);
    // True while nothing is selected and something is left to research.
    static bool PlayerShouldChooseTechnology();
    // The technology being researched, or None.
    static Technology SelectedTechnology();

    static void OpenTechPanelClicked();
    static void CloseTechPanelClicked();
    static void UpdateTechPanel();

private:
    static TechnologyDeveloped* FindRecord(Technology id);
    // One record per technology but None, nothing invested.
    static void MakeRecords();
};
