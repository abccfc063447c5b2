/*
 * Runs the main menu by switching between three panels and setting the shared configuration before
 * a scene change. OnStart finds the panels and labels by name, and the later calls work through
 * those handles, which may be empty. Loading a save takes three calls: LoadGameScene opens the
 * slots, LoadSelected records one, and LoadClicked reads it and switches scene. EnterGameScene
 * starts a new world from the dropdowns instead.
 */
#include "ui/NewGame.h"

#include "core/Game.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "map/CommonAssets.h"
#include "ui/LanguageChange.h"
#include "ui/Sound.h"

namespace {

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

bool IsShown(const engine::Handle<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

void NewGame::OnStart() {
    newGamePanel.Reset(engine::Find("NewGamePanel"));
    // Difficulty starts at index 1, set without telling a listener.
    if (engine::Object* difficulty = engine::Find("Dificulty/DifficultyDropdown"))
        if (auto* dropdown = difficulty->GetComponent<engine::ui::Dropdown>()) dropdown->SetValueWithoutNotify(1);
    SetShown(newGamePanel, false);

    emptyPanel.Reset(engine::Find("PanelEmpty"));
    SetShown(emptyPanel, true);
    // Index 0 of saves goes with "Save1", index 1 with "Save2" and so on; a slot whose label is
    // not found keeps its handle unchanged.
    LoadGamePanel.Reset(engine::Find("LoadGamePanel"));
    // The slot labels are taken before the panel is hidden: a child lookup finds them anyway.
    if (engine::Object* panel = LoadGamePanel.Get())
        for (int i = 0; i < SaveSlotLabels::SlotCount; ++i)
            if (engine::Object* t = panel->FindChild("Canvas/Save" + std::to_string(i + 1) + "/t"))
                saves[static_cast<size_t>(i)].Reset(t->GetComponent<engine::ui::Label>());
    SetShown(LoadGamePanel, false);

    if (!LoadingObject) LoadingObject.Reset(engine::Find("placeholder/Loading"));
    SetShown(LoadingObject, false);

    if (engine::Object* languageObject = engine::Find("Panel/Language")) {
        language.Reset(languageObject->GetComponent<engine::ui::Dropdown>());
        // Notifies its listener, as a choice by the player would.
        if (engine::ui::Dropdown* dropdown = language.Get()) dropdown->SetValue(LanguageChange::GetCurrentLanguage());
    }
}

// Escape steps back one level: an open panel gives way to the empty one, and only with neither
// open does it quit.
void NewGame::OnFrame() {
    if (!engine::Input::EscapePressed()) return;
    if (IsShown(newGamePanel)) {
        SetShown(newGamePanel, false);
        SetShown(emptyPanel, true);
    } else if (IsShown(LoadGamePanel)) {
        SetShown(LoadGamePanel, false);
        SetShown(emptyPanel, true);
    } else {
        ExitGame();
    }
}

void NewGame::ShowNewGameSettings() {
    Sound::PlayClickSound(true);
    SetShown(newGamePanel, true);
    SetShown(emptyPanel, false);
    SetShown(LoadGamePanel, false);
}

void NewGame::LoadGameScene() {
    Sound::PlayClickSound(true);
    // Drops the earlier choice, so LoadClicked loads nothing until a slot is picked.
    LoadSelected(-1);
    SetShown(newGamePanel, false);
    SetShown(emptyPanel, false);
    SetShown(LoadGamePanel, true);
    UpadateSaveFiles();
}

void NewGame::LoadSelected(int id) {
    CurrentSaveId = id;
    SaveSlotLabels::Mark(saves, id);
}

void NewGame::UpadateSaveFiles() { SaveSlotLabels::Update(saves); }

void NewGame::ShowLoading() { SetShown(LoadingObject, true); }

void NewGame::LoadClicked() {
    Sound::PlayClickSound(true);
    if (CurrentSaveId < 0) return;
    // The record is read before anything else is set, so a failed read leaves the player in the
    // menu with the settings below unwritten.
    if (!Game::SaveLoad.LoadGame(Game::SaveName(CurrentSaveId))) {
        engine::Log::Error("Failed to load save file.");
        return;
    }
    ShowLoading();
    CommonAssets::CreatingNewWorld = false;
    CommonAssets::LoadGame = true;
    // Size and difficulty come from the record just read, so the world gets the dimensions it was
    // saved with.
    const SaveData& record = Game::SaveLoad.SData;
    CommonAssets::WorldWidth = record.MapWidth;
    CommonAssets::WorldHeight = record.MapHeigth;
    CommonAssets::Difficulty = record.Difficulty;
    engine::SceneManager::Load("GameScene");
}

void NewGame::EnterGameScene() {
    ShowLoading();
    Sound::PlayClickSound(true);
    CommonAssets::CreatingNewWorld = true;
    if (engine::Object* mapSize = engine::Find("mapSize/MapSizeDropdown"))
        if (auto* dropdown = mapSize->GetComponent<engine::ui::Dropdown>()) {
            const int value = dropdown->Value();
            CommonAssets::MapSize = value;
            // The world size follows only for indexes 0 to 2; otherwise it keeps its earlier
            // value.
            if (value >= 0 && value <= 2) CommonAssets::SetWorldSizeForMapSize(value);
        }
    if (engine::Object* difficulty = engine::Find("Dificulty/DifficultyDropdown"))
        if (auto* dropdown = difficulty->GetComponent<engine::ui::Dropdown>()) {
            const int value = dropdown->Value();
            // Only 0 to 2 are cast; with another value, or without the dropdown, the earlier
            // difficulty stays.
            if (value >= 0 && value <= 2) CommonAssets::Difficulty = static_cast<CommonAssets::DifficultyLevel>(value);
        }
    engine::SceneManager::Load("GameScene");
}

void NewGame::ExitGame() {
    Sound::PlayClickSound(true);
    // On a phone the activity would also be sent to the back and finished; the
    // application's own quit is all a desktop build has.
    engine::App::RequestQuit();
}

// Sets only the Continue flag; which save that means is not settled here.
void NewGame::ContinueGame() {
    CommonAssets::Continue = true;
    engine::SceneManager::Load("GameScene");
}

void NewGame::ExitToMainMenu() { engine::SceneManager::Load("MainMenu"); }
