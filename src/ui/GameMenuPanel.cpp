/*
 * Switches the pause panel between its main, save and options pages and carries out their buttons.
 * Init finds the children and ends on the main page, from which the other two open. Saving needs a
 * slot in IDActive and returns to the main page only on success. Option changes take effect at
 * once; the values remembered by UpadateOptions let CancelOptions restore them.
 */
#include "ui/GameMenuPanel.h"

#include "core/Game.h"
#include "engine/Audio.h"
#include "map/CommonAssets.h"
#include "ui/Localization.h"
#include "ui/ResolutionManager.h"
#include "ui/Sound.h"

namespace {

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// Several objects may bear the name, so the first one that carries a Game component is taken.
Game* FindGame() {
    for (engine::Object* o : engine::FindAllNamed("Game"))
        if (Game* game = o->GetComponent<Game>()) return game;
    return nullptr;
}

}  // namespace

GameMenuPanel* GameMenuPanel::Find() {
    engine::Object* panel = CommonAssets::mainMenuPanel.Get();
    return panel ? panel->GetComponent<GameMenuPanel>() : nullptr;
}

void GameMenuPanel::Init() {
    engine::Object* self = Owner();
    auto child = [self](const char* path) { return self->FindChild(path); };
    if (!panel1) panel1.Reset(child("Panel"));
    if (!panel2) panel2.Reset(child("SavePanel"));
    if (!panelOptions) panelOptions.Reset(child("OptionsPanel"));
    // The first slot stands for the whole array: once it is filled, none is looked up again. Array
    // index 0 belongs to the child "Save1", index 3 to "Save4".
    if (!saves[0])
        for (int i = 0; i < SaveSlotLabels::SlotCount; ++i)
            if (engine::Object* t = self->FindChild("SavePanel/Canvas/Save" + std::to_string(i + 1) + "/t"))
                saves[static_cast<size_t>(i)].Reset(t->GetComponent<engine::ui::Label>());
    if (!VolumeOption)
        if (engine::Object* o = child("OptionsPanel/Options/MusicSound/VolumeSlider"))
            VolumeOption.Reset(o->GetComponent<engine::ui::Slider>());
    if (!saveMessage)
        if (engine::Object* o = child("SavePanel/Message")) saveMessage.Reset(o->GetComponent<engine::ui::Label>());
    if (!FullScreenOption) FullScreenOption.Reset(child("OptionsPanel/Options/fullScreen"));
    if (!FullScreenToogle)
        if (engine::Object* o = child("OptionsPanel/Options/fullScreen/Toggle"))
            FullScreenToogle.Reset(o->GetComponent<engine::ui::Toggle>());
    SetShown(FullScreenOption, false);
    ShowMainPanel();
}

void GameMenuPanel::ShowSavePanel() {
    IDActive = -1;
    SetShown(panel1, false);
    SetShown(panel2, true);
    // -1 means no slot is chosen, so each visit starts without a selection and SaveClicked does
    // nothing until one is picked.
    SetSaveSlotActive(-1);
    ShowSaveMessage({});
    UpadateSaveFiles();
}

void GameMenuPanel::SetSaveSlotActive(int id) {
    IDActive = id;
    SaveSlotLabels::Mark(saves, id);
}

void GameMenuPanel::SaveClicked() {
    Sound::PlayClickSound(false);
    if (IDActive == -1) return;
    // A save taken while the opponents move would hold half a turn change.
    if (Game::IsDuringChangingTour()) {
        ShowSaveMessage(Localization::Get("MenuSaveDuringTurn", "The game cannot be saved while the turn changes."));
        return;
    }
    Game* game = FindGame();
    // On failure the page stays open with a message and the slot labels are brought up to date, so
    // the player can try again.
    if (!game || !game->SaveGame(IDActive)) {
        ShowSaveMessage(Localization::Get("MenuSaveFailed", "The game could not be saved."));
        UpadateSaveFiles();
        return;
    }
    ShowMainPanel();
}

void GameMenuPanel::ShowSaveMessage(const std::string& text) {
    engine::ui::Label* label = saveMessage.Get();
    if (!label) return;
    label->SetText(text);
    // Switches the label's whole object, so an empty message leaves no line behind.
    label->Owner()->SetActive(!text.empty());
}

void GameMenuPanel::UpadateSaveFiles() { SaveSlotLabels::Update(saves); }

void GameMenuPanel::ShowOptionsPanel() {
    IDActive = -1;
    SetShown(panel1, false);
    SetShown(panelOptions, true);
    UpadateOptions();
}

void GameMenuPanel::UpadateOptions() {
    if (engine::ui::Slider* slider = VolumeOption.Get()) slider->SetValue(CommonAssets::GAME_VOLUME);
    // Remembered for CancelOptions. This has to happen on opening, before the slider can change
    // the volume.
    previousVolume = CommonAssets::GAME_VOLUME;
    const bool fullScreen = ResolutionManager::IsFullScreen();
    if (engine::ui::Toggle* toggle = FullScreenToogle.Get()) toggle->SetIsOn(fullScreen);
    previousFullScreen = fullScreen;
}

void GameMenuPanel::OnVolumeChanged() {
    engine::ui::Slider* slider = VolumeOption.Get();
    if (!slider) return;
    // Applied while the slider moves, which is why ConfirmClicked has nothing left to store.
    CommonAssets::GAME_VOLUME = slider->Value();
    engine::Audio::SetListenerVolume(CommonAssets::GAME_VOLUME);
}

void GameMenuPanel::OnFullScreenChanged() { ResolutionManager::ToggleFullscreen(); }

void GameMenuPanel::ConfirmClicked() {
    Sound::PlayClickSound(false);
    ShowMainPanel();
}

void GameMenuPanel::CancelOptions() {
    CommonAssets::GAME_VOLUME = previousVolume;
    engine::Audio::SetListenerVolume(previousVolume);
    // There is only a switch to the opposite state, so it is used just when the present state
    // differs from the remembered one.
    if (ResolutionManager::IsFullScreen() != previousFullScreen) ResolutionManager::ToggleFullscreen();
    ShowMainPanel();
}

// Sets all three pages, so it is the way back from either of the others.
void GameMenuPanel::ShowMainPanel() {
    SetShown(panel1, true);
    SetShown(panel2, false);
    SetShown(panelOptions, false);
}
