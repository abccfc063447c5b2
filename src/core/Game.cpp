#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cities/PlayerCity.h"
#include "cities/TechManager.h"
#include "core/Player.h"
#include "core/TourCalendar.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PointerSystem.h"
#include "engine/SceneManager.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "map/Clouds.h"
#include "map/HexTileParent.h"
#include "map/MapTexts.h"
#include "map/WinterMaker.h"
#include "map/WorldCreator.h"
#include "ui/CameraController.h"
#include "ui/CameraScript.h"
#include "ui/GameMenuPanel.h"
#include "ui/InfoPanelHelper.h"
#include "ui/MainBar.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

// ---- Static state ----
std::vector<std::unique_ptr<HexTileParent>> Game::myMapOfHexes;
std::shared_ptr<Player> Game::myPlayer;
bool Game::GAMEOver = false;
bool Game::isAnyPanelVisible = false;
int Game::lastSelected = -1;
int Game::mLastSelectedUnitIndex = -1;
int Game::mSelectedUnitIndex = -1;
int Game::SelectIndex = 0;
int Game::LastClickedIndex = -1;
bool Game::NextTourEntered = false;
float Game::GetFoodMultiplayer = 2.0f;
bool Game::IsWinter = false;
int Game::TourNumber = 0;
int Game::MinorTourNumber = 0;

static const engine::StaticReset gameReset([] {
    Game::myMapOfHexes.clear();
    Game::myPlayer.reset();
    Game::GAMEOver = false;
    Game::isAnyPanelVisible = false;
    Game::lastSelected = -1;
    Game::mLastSelectedUnitIndex = -1;
    Game::mSelectedUnitIndex = -1;
    Game::SelectIndex = 0;
    Game::LastClickedIndex = -1;
    Game::NextTourEntered = false;
    Game::GetFoodMultiplayer = 2.0f;
    Game::IsWinter = false;
    Game::TourNumber = 0;
    Game::MinorTourNumber = 0;
});

// ---- Rules ----

HexTileParent* Game::GetHex(int index) {
    if (index < 0 || index >= static_cast<int>(myMapOfHexes.size())) return nullptr;
    return myMapOfHexes[static_cast<size_t>(index)].get();
}

Game::CameraBounds Game::ComputeCameraBounds() {
    CameraBounds bounds;
    const int width = CommonAssets::WorldWidth;
    const int count = static_cast<int>(myMapOfHexes.size());
    // The corners come from the map as built; a map smaller than its width has no
    // bottom-right corner to measure.
    if (width <= 0 || count < width) return bounds;
    const engine::Vector3 first = HexTileParent::GetSpawnPosition(0);
    const engine::Vector3 rowEnd = HexTileParent::GetSpawnPosition(width - 1);
    const engine::Vector3 last = HexTileParent::GetSpawnPosition(count - 1);
    bounds.MinX = static_cast<int>(first.x);
    bounds.MinY = static_cast<int>(first.y);
    bounds.MaxX = static_cast<int>(rowEnd.x);
    bounds.MaxY = static_cast<int>(last.y);
    return bounds;
}

engine::Vector3 Game::ClampCameraPosition(engine::Vector3 position, const CameraBounds& bounds) {
    auto clampAxis = [](float value, int a, int b) {
        const float low = static_cast<float>(std::min(a, b));
        const float high = static_cast<float>(std::max(a, b));
        if (!std::isfinite(value)) return (low + high) / 2.0f;
        return std::clamp(value, low, high);
    };
    position.x = clampAxis(position.x, bounds.MinX, bounds.MaxX);
    position.y = clampAxis(position.y, bounds.MinY, bounds.MaxY);
    return position;
}

std::string Game::SaveName(int id) { return CommonAssets::PlayerSaveName + std::to_string(id); }

float Game::PinchZoomValue(float value, float change, bool orthographic) {
    if (orthographic) {
        const float size = value + 0.05f * change;
        return size < 3.0f ? 3.0f : (size > 15.0f ? 15.0f : size);
    }
    const float fov = value + 0.5f * change;
    return fov < 10.0f ? 10.0f : (fov > 90.0f ? 90.0f : fov);
}

// ---- Start-up ----

void Game::OnStart() { StartGame(); }

void Game::ForgetEarlierGame() {
    // Selection indices of an earlier game point into its map and unit list, which may
    // have been larger than the new ones.
    lastSelected = -1;
    mLastSelectedUnitIndex = -1;
    mSelectedUnitIndex = -1;
    LastClickedIndex = -1;
    SelectIndex = 0;
    // The earlier game's player, whose units and cities went with its scene.
    myPlayer.reset();
}

void Game::StartGame() {
    NotificationText::Init();
    // Texts still rising from an earlier game (a load from the game menu) have no place
    // on the new map.
    MapTexts::KillAll();
    GAMEOver = false;
    isAnyPanelVisible = false;
    ForgetEarlierGame();
    // A turn change or camera glide left running by the previous scene must not hold
    // the new game: the opponents' flag would stop the dial, the glide the whole loop.
    NextTourEntered = false;
    MapEnemy::NextTourMovementsStarted = false;
    CameraController::CameraIsMoving = false;

    // The city panel, found once per scene and hidden.
    if (!CommonAssets::cityMenuPanel) {
        if (engine::Object* cityMenu = engine::Find("CityMenu")) {
            CommonAssets::cityMenuPanel.Reset(cityMenu);
            cityMenu->SetActive(false);
        }
    }

    mCreator = Owner()->GetComponent<WorldCreator>();
    const bool loading = !CommonAssets::CreatingNewWorld && CommonAssets::LoadGame;
    if (CommonAssets::CreatingNewWorld) {
        CreateNewWorld();
    } else if (CommonAssets::LoadGame) {
        LoadSavedWorld();
    }
    // With neither choice made (the main menu's continue), or a load that could not
    // rebuild the map, the cells still held belong to a scene that is gone: start anew.
    const size_t cellCount = static_cast<size_t>(CommonAssets::WorldWidth) *
                             static_cast<size_t>(CommonAssets::WorldHeight);
    if (!CommonAssets::CreatingNewWorld && (myMapOfHexes.size() != cellCount || cellCount == 0)) {
        engine::Log::Warning("No game to continue or load; creating a new world.");
        CreateNewWorld();
    }

    // Every cell gets the season's look.
    for (auto& hex : myMapOfHexes)
        if (hex) WinterMaker::MakeTileWinter(*hex, IsWinter);

    // The turn dial and the season labels of the HUD.
    if (engine::Object* dial = engine::Find("InGamePanel/TourToRotate")) CommonAssets::RotatedImage.Reset(dial);
    if (engine::Object* season = engine::Find("InGamePanel/Seson")) CommonAssets::Seson.Reset(season);
    UpdateSeasonTexts();

    // The map camera's bounds, from the map's corner cells.
    const CameraBounds bounds = ComputeCameraBounds();
    CameraScript::MinX = bounds.MinX;
    CameraScript::MinY = bounds.MinY;
    CameraScript::MaxX = bounds.MaxX;
    CameraScript::MaxY = bounds.MaxY;

    MainBar::NextTourUpdate();
    InfoPanelHelper::PrepareGameStartPanel(CommonAssets::CreatingNewWorld);
    SetRotationToCurrentMinor();

    CommonAssets::CreatingNewWorld = false;
    if (loading) {
        MapEnemy::UpdateAllEnemyVisibility();
        UpdateHexVisibility();
    }

    MainBar::UpdateTechLable();
    CommonAssets::LoadGame = false;
    Sound::PlayTheme();
}

void Game::CreateNewWorld() {
    NextTourActive = true;
    IsWinter = true;
    NextTourEntered = false;
    // Minor turn 0 is winter; no technology is known at the start.
    GetFoodMultiplayer = TourCalendar::FoodMultiplayer(CommonAssets::Difficulty, true, false, false);

    if (!mCreator) {
        engine::Log::Error("Game: no WorldCreator on the game object.");
        return;
    }
    mCreator->CreateNewGame();
    // Fresh research records, and the technology panel's entries of this scene.
    TechManager::Init();

    const int firstCityTile = mCreator->FindPlayerCityLocation();
    myPlayer = std::make_shared<Player>();
    myPlayer->InitializeFirstCityAtStart(firstCityTile);

    // The camera jumps to the first city.
    if (engine::Camera::Main() && !myPlayer->mCitys.empty())
        if (engine::Object* city = myPlayer->mCitys[0].Get()) CameraController::MoveCameraToTr(city->Position(), true);

    MapEnemy::InitAfterMapCreate();
    UpdateHexVisibility();

    TourNumber = 0;
    MinorTourNumber = 0;
    TechManager::ResetTechnologyProgressWhenNewGame();
}

void Game::LoadSavedWorld() {
    // The record was read and checked by the main menu before this scene loaded.
    const SaveData& record = SaveLoad.SData;
    IsWinter = record.IsWinter;
    TourNumber = record.TourNumber;
    MinorTourNumber = record.MinorTourNumber;
    GetFoodMultiplayer = record.GetFoodMultiplayer;
    NextTourEntered = false;
    if (!mCreator) {
        engine::Log::Error("Game: no WorldCreator on the game object.");
        return;
    }
    if (!mCreator->LoadMap(record.Hexes)) return;
    TechManager::Init();
    MapEnemy::Load(record);
    myPlayer = std::make_shared<Player>();
    myPlayer->Load(record);
    TechManager::Load(record);
    // Cities were rebuilt before their research was known: what it unlocks (the larger
    // food store above all, or a store over 800 would be cut at the next turn) is
    // brought in now.
    for (int i = 0; i < myPlayer->CityCount(); ++i)
        if (PlayerCity* city = myPlayer->GetPlayerCity(i)) city->UpdateUnlockedThings();
    // A hand-edited position could put the camera far off the map, where nothing can
    // bring it back.
    if (engine::Camera::Main())
        CameraController::MoveCameraToTr(ClampCameraPosition(record.CameraPosition, ComputeCameraBounds()), true);
}

// ---- Frame loop ----

void Game::OnFrame() {
    if (IsGameBlockedByPanel()) return;
    timeSinceLastUpdate += engine::Time::DeltaTime();
    const float t = timeSinceLastUpdate;

    // A running camera glide ends the frame here without clearing the time.
    if (CameraController::OnMove(t)) return;

    CheckForGoToNextTour(t);
    if (myPlayer) myPlayer->Update(t);
    MapEnemy::Update(t);

    HandleAndroidZoom();

    if (engine::Input::KeyboardPresent() && engine::Input::EscapePressed()) ShowGameMenu();

    // Every cell's clouds: their motion is shared, so this costs the same on any map.
    Clouds::StepAll(t);
    NotificationText::Update(t);
    MapTexts::Update(t);

    timeSinceLastUpdate = 0.0f;
}

// ---- Visibility ----

void Game::UpdateHexVisibility() {
    // The opponents' units by cell are gathered once: looked up cell by cell, every camp
    // was walked for each of the map's cells.
    const std::vector<std::vector<Unit*>> enemies = MapEnemy::EnemiesByTile(myMapOfHexes.size());
    static const std::vector<Unit*> none;
    // A cell is seen when it belongs to a city of the human player; there are no cities
    // before the player's cities exist, so every cell starts unseen.
    for (auto& hex : myMapOfHexes)
        if (hex) {
            const bool own = hex->CityOwner && hex->CityOwner->GetPlayerOwner() == myPlayer.get() && myPlayer;
            const bool onMap = hex->tileIndex >= 0 && static_cast<size_t>(hex->tileIndex) < enemies.size();
            hex->SetVisible(own, onMap ? enemies[static_cast<size_t>(hex->tileIndex)] : none);
        }
    if (myPlayer) myPlayer->UpdateHexVisibility();
    for (auto& hex : myMapOfHexes)
        if (hex) hex->UpdateVisibleMask();
}

// ---- Population ----

int Game::CalculateTotalCityPopulation(const PlayerCity* city) {
    if (!city) return 0;
    int total = city->Population;
    if (!myPlayer) return total;
    for (const auto& unit : myPlayer->mUnits)
        if (unit && unit->CityOwner.Get() == city) total += unit->UnitCount;
    return total;
}

int Game::CalculateTotalPopulation() {
    if (!myPlayer) return 0;
    int total = 0;
    for (const auto& cityObject : myPlayer->mCitys)
        if (engine::Object* object = cityObject.Get())
            if (const CityBase* city = object->GetComponent<CityBase>()) total += city->Population;
    for (const auto& unit : myPlayer->mUnits)
        if (unit) total += unit->UnitCount;
    return total;
}

// ---- Menus ----

void Game::ShowGameMenu() {
    engine::Object* panel = CommonAssets::mainMenuPanel.Get();
    const bool shown = panel && panel->ActiveSelf();
    // Another dialog is open, or the game is over.
    if (IsGameBlockedByPanel() && !shown) return;
    if (!panel) {
        panel = engine::Find("MainMenuPanel");
        if (panel) CommonAssets::mainMenuPanel.Reset(panel);
    }
    // Without a menu to show, the game must not freeze behind an invisible one.
    if (!panel) {
        isAnyPanelVisible = false;
        return;
    }
    panel->SetActive(!shown);
    isAnyPanelVisible = !shown;
    if (!shown)
        if (GameMenuPanel* menu = panel->GetComponent<GameMenuPanel>()) menu->Init();
}

void Game::Continue() {
    isAnyPanelVisible = false;
    engine::Object* panel = CommonAssets::mainMenuPanel.Get();
    if (!panel) {
        panel = engine::Find("MainMenuPanel");
        if (panel) CommonAssets::mainMenuPanel.Reset(panel);
    }
    if (panel) panel->SetActive(false);
}

void Game::MainMenu() {
    MapTexts::KillAll();
    if (myPlayer) myPlayer->Clear(true);
    MapEnemy::Clear(true);
    isAnyPanelVisible = false;
    engine::SceneManager::Load("MainMenu");
}

bool Game::SaveGame(int id) { return SaveLoad.SaveGame(SaveName(id)); }

// ---- Input ----

void Game::HandleAndroidZoom() {
    // Only a device with exactly two touch slots zooms here; on others the map camera
    // handles the pinch itself.
    if (!engine::Input::TouchPresent() || engine::Input::TouchSlotCount() != 2) return;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.size() < 2) return;
    const engine::Touch& first = touches[0];
    const engine::Touch& second = touches[1];
    if (engine::PointerSystem::IsOverUi(first.position) || engine::PointerSystem::IsOverUi(second.position)) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;

    const engine::Vector2 before = (first.position - first.delta) - (second.position - second.delta);
    const engine::Vector2 now = first.position - second.position;
    const float change = before.Length() - now.Length();
    if (camera->Orthographic())
        camera->SetOrthographicSize(PinchZoomValue(camera->OrthographicSize(), change, true));
    else
        camera->SetFieldOfView(PinchZoomValue(camera->FieldOfView(), change, false));
}
