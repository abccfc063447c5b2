// The turn change of Game: the next-turn control, the dial, the minor-turn advance with
// its season and food multiplier, the per-turn updates and the end of the game.
#include <string>

#include "cities/TechManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/TourCalendar.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "engine/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "map/HexTileParent.h"
#include "map/WinterMaker.h"
#include "ui/CameraController.h"
#include "ui/HexPanel.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/Sound.h"
#include "ui/SteamAchievementManager.h"
#include "ui/UnitPanel.h"
#include "units/MapEnemy.h"

namespace {

// A turn change of an earlier game scene must not carry into the next one: the flags
// go back with every other static.
const engine::StaticReset turnFlagsReset([] {
    Game::NextTourEntered = false;
    MapEnemy::NextTourMovementsStarted = false;
});

void SetLabel(const engine::Handle<engine::Object>& holder, const char* fallbackPath, const std::string& text) {
    engine::Object* object = holder.Get();
    if (!object) object = engine::Find(fallbackPath);
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<engine::ui::Label>(true))
        label->SetText(text);
    else if (auto* worldLabel = object->GetComponentInChildren<engine::TextLabel>(true))
        worldLabel->SetText(text);
}

void HidePanelsForEnd() {
    HexPanel::HideTileDetails();
    UnitPanel::ShowUnitDetails(nullptr, false);
    if (engine::Object* cityMenu = CommonAssets::cityMenuPanel.Get()) cityMenu->SetActive(false);
}

void ShowEndPanel(engine::Handle<engine::Object>& panel, const char* name) {
    if (!panel) {
        // The panels are hidden, so the scene lookup (active objects only) cannot see them.
        for (engine::Object* candidate : engine::FindAllNamed(name))
            if (candidate->IsAlive()) {
                panel.Reset(candidate);
                break;
            }
    }
    if (engine::Object* object = panel.Get()) object->SetActive(true);
}

}  // namespace

void Game::NextTourEnter() {
    if (!NextTourActive || IsGameBlockedByPanel()) return;
    NextTourActive = false;
    NextTourEntered = true;
    CameraController::SavePosition();
    MapEnemy::NextTourStarting();
}

void Game::CheckForGoToNextTour(float dt) {
    if (!NextTourEntered || MapEnemy::NextTourMovementsStarted) return;
    rotationDeg += DialSpeed * dt;
    if (rotationDeg >= DialStep) {
        rotationDeg = 0.0f;
        NextTourActive = true;
        baseRotDeg += DialStep;
        ItIsNextTour();
        NextTourEntered = false;
        CameraController::MoveCameraToTr(CameraController::mSavedPosition, false);
    }
    if (engine::Object* dial = CommonAssets::RotatedImage.Get())
        dial->SetLocalRotation(baseRotDeg + rotationDeg - DialStep);
}

void Game::SetRotationToCurrentMinor() {
    baseRotDeg = static_cast<float>(MinorTourNumber) * DialStep;
    rotationDeg = 0.0f;
    if (engine::Object* dial = CommonAssets::RotatedImage.Get()) dial->SetLocalRotation(baseRotDeg - DialStep);
}

void Game::ItIsNextTour() {
    TourCalendar::Advance(TourNumber, MinorTourNumber);

    const bool winter = TourCalendar::IsWinterMinorTour(MinorTourNumber);
    if (winter != IsWinter) {
        IsWinter = winter;
        if (IsWinter) Sound::PlaySound(SoundID::WINTER_ENTER, 0);
        for (auto& hex : myMapOfHexes)
            if (hex) WinterMaker::MakeTileWinter(*hex, IsWinter);
    }

    GetFoodMultiplayer =
        TourCalendar::FoodMultiplayer(CommonAssets::Difficulty, IsWinter, TechManager::IsTechnologyDeveloped(Technology::FarmUpdates),
                                      TechManager::IsTechnologyDeveloped(Technology::Chemicals));
    engine::Log::Info("Tour " + std::to_string(TourNumber) + " Multiplayer " + engine::Format::General(GetFoodMultiplayer) + " \n");

    UpdateSeasonTexts();
    if (myPlayer) myPlayer->NextTourUpdate();
    MapEnemy::NextTourUpdate();
    MainBar::NextTourUpdate();
    UpdateUnitPanel();
    CheckWinLostConditions();
}

std::string Game::SeasonLabel() {
    return Localization::Get("Season", "Season ") + std::to_string(TourNumber) + "." + std::to_string(MinorTourNumber);
}

std::string Game::SeasonLabel2() { return IsWinter ? Localization::Get("Winter", "Winter") : Localization::Get("Summer", "Summer"); }

void Game::UpdateSeasonTexts() {
    SetLabel(CommonAssets::Seson, "InGamePanel/Seson", SeasonLabel());
    SetLabel({}, "InGamePanel/Seson2", SeasonLabel2());
}

void Game::UpdateUnitPanel() {
    if (!UnitPanel::mVisible || !myPlayer) return;
    Unit* unit = myPlayer->GetUnit(mSelectedUnitIndex);
    // Without a selection the panel may still show a unit (the last one that walked): it
    // is refreshed too, once it is known to be still the player's.
    engine::Object* panel = UnitPanel::UnitDetailsPanel.Get();
    if (!unit && panel && panel->ActiveInHierarchy() && UnitPanel::mShownUnit)
        unit = myPlayer->GetUnit(myPlayer->IndexOfUnit(UnitPanel::mShownUnit));
    if (unit) UnitPanel::ShowUnitDetails(unit, true);
}

void Game::CheckWinLostConditions() {
    // The outcome is told once; later calls (a unit lost after the end) change nothing.
    if (!myPlayer || GAMEOver) return;
    if (myPlayer->CityCount() > 0) {
        if (MapEnemy::AnyEnemyOnMap()) return;
        HidePanelsForEnd();
        SteamAchievementManager::Instance()->UnlockAchievement("ACH_VICTORY");
        GAMEOver = true;
        ShowEndPanel(CommonAssets::GameOverWin, "GameOverWinPanel");
        return;
    }
    HidePanelsForEnd();
    GAMEOver = true;
    ShowEndPanel(CommonAssets::GameOverLost, "GameOverPanel");
}
