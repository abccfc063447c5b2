/*
 * Runs a dialog from opening to answer. Both Show methods go through Open, which activates the
 * scene's dialog object, connects its parts, resets its buttons and texts and sets
 * Game::isAnyPanelVisible. A press comes back through OnNotify, which hides the dialog, clears
 * that flag and acts on the answer if the type calls for it.
 */
#include "ui/InfoPanelGeneral.h"

#include "core/Game.h"
#include "engine/Log.h"
#include "map/CommonAssets.h"
#include "ui/InfoPanelHelper.h"
#include "ui/InfoPanelScript.h"
#include "ui/Localization.h"

InfoPanelScript* InfoPanelGeneral::GetScript() const {
    engine::Object* dialog = CommonAssets::InfoPanel.Get();
    return dialog ? dialog->GetComponent<InfoPanelScript>() : nullptr;
}

InfoPanelScript* InfoPanelGeneral::Open(const std::string& txt, InfoType type, bool twoButtons) {
    engine::Object* dialog = CommonAssets::InfoPanel.Get();
    InfoPanelScript* script = GetScript();
    // Without a dialog to answer, blocking the game would freeze it for good.
    if (!dialog || !script) {
        engine::Log::Warning("InformationPanel not found; the dialog is not shown.");
        return nullptr;
    }
    dialog->SetActive(true);
    // Comes before the setters below: they write through the handles filled here and skip empty
    // ones.
    script->InitPanel();
    // Empty for a receiver not held by a shared pointer: its answers then do nothing.
    script->SetEventReceiver(weak_from_this().lock());
    script->SetButtonsState(true, twoButtons);
    script->Tyepe = type;
    script->SetMainText(txt);
    // Clears the title of the last dialog; a caller that wants one sets it after opening.
    script->SetTitleText("");
    Game::isAnyPanelVisible = true;
    return script;
}

void InfoPanelGeneral::ShowGeneralInfo(const std::string& txt, InfoType type) {
    InfoPanelScript* script = Open(txt, type, false);
    if (script && type == InfoType::NEW_TECH) script->SetButtonText(0, "OK");
}

void InfoPanelGeneral::ShowYesNoInfo(const std::string& txt, InfoType type) {
    InfoPanelScript* script = Open(txt, type, true);
    if (!script) return;
    script->SetButtonText(0, Localization::Get("YES", "Yes"));
    script->SetButtonText(1, Localization::Get("NO", "No"));
}

void InfoPanelGeneral::OnNotify(EventParam param, InfoType type) {
    // Closed before the action below runs, so a dialog opened by that action would stay up with
    // its flag set.
    if (engine::Object* dialog = CommonAssets::InfoPanel.Get()) dialog->SetActive(false);
    Game::isAnyPanelVisible = false;
    if (param == EventParam::ClickedLeft && type == InfoType::ADD_CIVIL_UNITS)
        InfoPanelHelper::AddCiviliansConfirmedOk();
}

void InfoPanelGeneral::SetTitle(const std::string& v) {
    if (InfoPanelScript* script = GetScript()) script->SetTitleText(v);
}
