#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "ui/SaveSlotLabels.h"

// The controller of the "MainMenu" scene: the empty panel, the new-game settings and
// the four save slots; it writes the player's choices into the shared configuration and
// the save record, then loads "GameScene".
class NewGame : public engine::Component {
public:
    engine::Handle<engine::Object> newGamePanel;
    engine::Handle<engine::Object> emptyPanel;
    engine::Handle<engine::Object> LoadGamePanel;
    // Given by the scene, or looked up when the scene begins.
    engine::Handle<engine::Object> LoadingObject;
    std::array<engine::Handle<engine::ui::Label>, SaveSlotLabels::SlotCount> saves;
    engine::Handle<engine::ui::Dropdown> language;
    int CurrentSaveId = -1;

    void OnStart() override;
    void OnFrame() override;

    void ShowNewGameSettings();
    void LoadGameScene();
    void LoadSelected(int id);
    void LoadClicked();
    void EnterGameScene();
    void ExitGame();
    void ContinueGame();
    void ExitToMainMenu();
    void UpadateSaveFiles();

private:
    void ShowLoading();
};
