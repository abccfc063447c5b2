/*
 * Keeps the figures of the main bar in step with the player's state. UpdateLabels looks for the
 * figures not yet held, then reads the values from Game, the player and TechManager and writes
 * them as text; NextTourUpdate runs the same path. The handles are static, so the scene is
 * searched only for figures still missing. One that cannot be found is skipped and the others are
 * still written.
 */
#include "ui/MainBar.h"

#include <cmath>
#include <string>

#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/StaticState.h"
#include "engine/ui/Label.h"

engine::Handle<engine::Object> MainBar::Population;
engine::Handle<engine::ui::Label> MainBar::m_PopulationText;
engine::Handle<engine::Object> MainBar::BuildingMats;
engine::Handle<engine::ui::Label> MainBar::m_BuildingMats;
engine::Handle<engine::Object> MainBar::Alloys;
engine::Handle<engine::ui::Label> MainBar::m_Alloys;
engine::Handle<engine::Object> MainBar::Gold;
engine::Handle<engine::ui::Label> MainBar::m_Gold;
engine::Handle<engine::Object> MainBar::TechPoints;
engine::Handle<engine::ui::Label> MainBar::m_TechPoints;
engine::Handle<engine::Object> MainBar::CulturePoints;
engine::Handle<engine::ui::Label> MainBar::m_CulturePoints;

namespace {

// Objects and labels are different handle types, so each needs its own loop. A new figure must be
// added to both lists, or its handles survive a reset.
const engine::StaticReset mainBarReset([] {
    for (auto* object : {&MainBar::Population, &MainBar::BuildingMats, &MainBar::Alloys, &MainBar::Gold,
                         &MainBar::TechPoints, &MainBar::CulturePoints})
        object->Reset();
    for (auto* label : {&MainBar::m_PopulationText, &MainBar::m_BuildingMats, &MainBar::m_Alloys, &MainBar::m_Gold,
                        &MainBar::m_TechPoints, &MainBar::m_CulturePoints})
        label->Reset();
});

// The object handle alone decides whether a search is needed. A path that finds nothing leaves
// both handles as they were, so the next call tries again.
void FindFigure(engine::Handle<engine::Object>& object, engine::Handle<engine::ui::Label>& label, const char* path) {
    if (object) return;
    engine::Object* found = engine::Find(path);
    if (!found) return;
    object.Reset(found);
    // The figure's text sits on the object or on one of its children (beside its icon).
    label.Reset(found->GetComponentInChildren<engine::ui::Label>(true));
}

void Write(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void MainBar::LoadAssets() {
    FindFigure(Population, m_PopulationText, "Canvas/MainBar/PopulationInfo");
    FindFigure(BuildingMats, m_BuildingMats, "Canvas/MainBar/BuildingMats");
    FindFigure(Alloys, m_Alloys, "Canvas/MainBar/Alloys");
    FindFigure(Gold, m_Gold, "Canvas/MainBar/Gold");
    FindFigure(TechPoints, m_TechPoints, "Canvas/MainBar/TechPoints");
    FindFigure(CulturePoints, m_CulturePoints, "Canvas/MainBar/CulturePoints");
}

std::string MainBar::GoldText(float gold, float expectedChange) {
    // The sign comes from the literal, so fabs removes the number's own: gold 120.5 with a change
    // of 3.25 gives "120.50 (+3.25)", with -4 "120.50 (-4.00)".
    return engine::Format::Fixed(gold, 2) + (expectedChange > 0.0f ? " (+" : " (-") +
           engine::Format::Fixed(std::fabs(expectedChange), 2) + ")";
}

void MainBar::UpdateLabels() {
    LoadAssets();
    Player* player = Game::myPlayer.get();
    // Without a player the bar keeps the text it had.
    if (!player) return;

    Write(m_PopulationText, std::to_string(Game::CalculateTotalPopulation()));
    Write(m_BuildingMats, engine::Format::Fixed(player->GetResource(CommonAssets::BuildingMaterials), 2));
    Write(m_Gold, GoldText(player->GetResource(CommonAssets::Gold), player->GetExpectedResource(CommonAssets::Gold)));
    if (engine::Object* alloys = Alloys.Get()) {
        // The figure is hidden while the technology is undeveloped. Its handle is kept meanwhile,
        // so a later refresh can show it without a new search.
        const bool known = TechManager::IsTechnologyDeveloped(Technology::Alloys);
        alloys->SetActive(known);
        if (known) Write(m_Alloys, engine::Format::Fixed(player->GetResource(CommonAssets::Alloys), 2));
    }
    UpdateTechLable();
    Write(m_CulturePoints, engine::Format::General(player->GetResource(CommonAssets::CulturePoints)));
}

void MainBar::NextTourUpdate() { UpdateLabels(); }

void MainBar::UpdateTechLable() {
    Player* player = Game::myPlayer.get();
    // This method does no search of its own: called before LoadAssets has found the figure, it
    // returns without writing.
    if (!player || !TechPoints) return;
    Write(m_TechPoints, engine::Format::Fixed(player->GetTechnologyProduction(), 0));
}
