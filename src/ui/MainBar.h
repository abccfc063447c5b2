#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine::ui {
class Label;
}

// The strip of six figures at the top of the game screen: population, building
// materials, gold with its expected change, alloys, tech points a turn and culture. All
// static; the model calls UpdateLabels after every change of the human player's stock.
class MainBar : public engine::Component {
public:
    static engine::Handle<engine::Object> Population;
    static engine::Handle<engine::ui::Label> m_PopulationText;
    static engine::Handle<engine::Object> BuildingMats;
    static engine::Handle<engine::ui::Label> m_BuildingMats;
    static engine::Handle<engine::Object> Alloys;
    static engine::Handle<engine::ui::Label> m_Alloys;
    static engine::Handle<engine::Object> Gold;
    static engine::Handle<engine::ui::Label> m_Gold;
    static engine::Handle<engine::Object> TechPoints;
    static engine::Handle<engine::ui::Label> m_TechPoints;
    static engine::Handle<engine::Object> CulturePoints;
    static engine::Handle<engine::ui::Label> m_CulturePoints;

    // Finds each figure that is not known yet ("Canvas/MainBar/...", shown ones only).
    static void LoadAssets();
    static void UpdateLabels();
    static void NextTourUpdate();
    static void UpdateTechLable();

    // The gold figure: the stock, then the expected change a turn in brackets, e.g.
    // "120.50 (+3.25)"; no change reads "(-0.00)".
    static std::string GoldText(float gold, float expectedChange);
};
