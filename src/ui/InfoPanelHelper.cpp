/*
 * Chooses the text, picture and captions of each dialog and hands them to one shared
 * InfoPanelGeneral. The Show call comes first, because opening finds the dialog's parts and
 * empties its title; sprite, caption and title follow. For survivors the target hex waits in
 * AddCivilians, and a left click leads OnNotify to AddCiviliansConfirmedOk, which passes it to the
 * player.
 */
#include "ui/InfoPanelHelper.h"

#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/StaticState.h"
#include "ui/InfoPanelScript.h"
#include "ui/Localization.h"

const std::string InfoPanelHelper::entryTextBackap =
    "Welcome, Commander. In the aftermath of the Great Cataclysm, the world lies in ruins\u2014scarred by chaos, "
    "hunger, and the collapse of society. Against all odds, your people have managed to establish the first city in "
    "the desolation. As the leader of this expedition, you must now guide them through the remnants of civilization "
    "and forge a new future amidst the wastelands.";
std::optional<InfoPanelHelper::DataForAddCivilians> InfoPanelHelper::AddCivilians;
std::shared_ptr<InfoPanelGeneral> InfoPanelHelper::infoPanel;

namespace {
// Drops the pending offer and the receiver together when the static state is reset.
const engine::StaticReset infoPanelHelperReset([] {
    InfoPanelHelper::AddCivilians.reset();
    InfoPanelHelper::infoPanel.reset();
});
}  // namespace

// The receiver has to be made with make_shared: Open registers it through weak_from_this, which is
// empty for an object no shared pointer owns.
InfoPanelGeneral& InfoPanelHelper::Receiver() {
    // The model may ask before the scene's start-up has made the receiver.
    if (!infoPanel) infoPanel = std::make_shared<InfoPanelGeneral>();
    return *infoPanel;
}

std::shared_ptr<InfoPanelGeneral> InfoPanelHelper::PrepareGameStartPanel(bool showNewGame) {
    // Replaces a receiver made earlier; a dialog still holding the old one keeps it alive through
    // its own shared pointer.
    infoPanel = std::make_shared<InfoPanelGeneral>();
    if (showNewGame) {
        const std::string text = Localization::Get("WelcomeTxt", entryTextBackap);
        const std::string button = Localization::Get("WelcomeTxtBtn", "Let's begin");
        infoPanel->ShowGeneralInfo(text, InfoType::GENERAL);
        if (InfoPanelScript* script = infoPanel->GetScript()) {
            script->SetButtonText(0, button);
            script->SetSprite("UI/PanelImgs/Start2");
        }
    }
    return infoPanel;
}

void InfoPanelHelper::AskForAddCivilians(int InHexId) {
    // Stored before the dialog opens, since the answer carries only the button and the type, not
    // the hex.
    AddCivilians = DataForAddCivilians{InHexId};
    InfoPanelGeneral& receiver = Receiver();
    receiver.ShowYesNoInfo(
        Localization::Get("ADDCIVILS",
                          "Scouts have found a group of survivors who want to join us. Should we take them in?"),
        InfoType::ADD_CIVIL_UNITS);
    if (InfoPanelScript* script = receiver.GetScript()) script->SetSprite("UI/PanelImgs/Civ");
}

void InfoPanelHelper::AddCiviliansConfirmedOk() {
    // A left click with no offer stored, or with no player, does nothing.
    if (!AddCivilians || !Game::myPlayer) return;
    Game::myPlayer->AddCiviliansByScoutConfirmed(AddCivilians->toHexId);
}

void InfoPanelHelper::InformAboutNewTechnology(Technology id) {
    const std::string text = TechManager::GetTechName(id) + " \n" + TechManager::GetTechDescription(id);
    InfoPanelGeneral& receiver = Receiver();
    receiver.ShowGeneralInfo(text, InfoType::NEW_TECH);
    if (InfoPanelScript* script = receiver.GetScript()) script->SetSprite("UI/PanelImgs/TechBcg");
    receiver.SetTitle(Localization::Get("TECHDEVELOPED2", "New Discovery: "));
}
