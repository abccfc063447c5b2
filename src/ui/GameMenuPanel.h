#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/SaveSlotLabels.h"

// The pause panel of the game scene ("MainMenuPanel"): a main page, a save page with the
// four slots and an options page with the volume and the full-screen switch.
class GameMenuPanel : public engine::Component {
public:
    std::array<engine::Handle<engine::ui::Label>, SaveSlotLabels::SlotCount> saves;
    engine::Handle<engine::ui::Slider> VolumeOption;
    engine::Handle<engine::Object> FullScreenOption;
    engine::Handle<engine::ui::Toggle> FullScreenToogle;
    engine::Handle<engine::Object> panel1;
    engine::Handle<engine::Object> panel2;
    engine::Handle<engine::Object> panelOptions;
    // The save page's line that tells why a save did not happen ("SavePanel/Message").
    engine::Handle<engine::ui::Label> saveMessage;
    float previousVolume = 1.0f;
    bool previousFullScreen = false;
    int IDActive = -1;

    // Looks the children up (once each) and opens the main page.
    void Init();
    void ShowSavePanel();
    void SetSaveSlotActive(int id);
    void SaveClicked();
    void UpadateSaveFiles();
    void ShowOptionsPanel();
    void UpadateOptions();
    void OnVolumeChanged();
    void OnFullScreenChanged();
    void ConfirmClicked();
    void CancelOptions();
    void ShowMainPanel();
    // Shows text on the save page's message line; an empty text hides the line.
    void ShowSaveMessage(const std::string& text);

    // The menu's component on the shown "MainMenuPanel", or nullptr.
    static GameMenuPanel* Find();
};
