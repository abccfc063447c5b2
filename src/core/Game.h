#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "core/SaveManager.h"
#include "map/CommonAssets.h"
#include "map/HexTileParent.h"

class CityBase;
class WorldCreator;
class Player;
class Unit;
class PlayerCity;

// The controller of one game, on the "GameScene" object that also carries the
// WorldCreator. It builds the world when the scene starts and drives the game every
// frame; its statics hold the running game for everyone else (they outlive the scene).
class Game : public engine::Component {
public:
    // ---- The running game ----
    // W x H cells, index = row * W + col; replaced by world generation or loading.
    static std::vector<std::unique_ptr<HexTileParent>> myMapOfHexes;
    // The human player, made anew at every start of the game scene.
    static std::shared_ptr<Player> myPlayer;
    // The save manager with the one save record; it outlives the change of scene.
    static SaveManager SaveLoad;

    // ---- Blocking ----
    static bool GAMEOver;
    static bool isAnyPanelVisible;
    static bool IsGameBlockedByPanel() { return GAMEOver || isAnyPanelVisible; }

    // ---- Selection ----
    static int lastSelected;
    static int mLastSelectedUnitIndex;
    static int mSelectedUnitIndex;
    static int SelectIndex;
    static int LastClickedIndex;

    // ---- Clicks, selection and unit actions (GameSelection.cpp) ----
    // Map clicks routed so far: lets a cell see whether a building already clicked.
    static int mHexClickCount;
    static void HexClicked(int tileIndex, CityBase* tTown, bool rightButton);
    // Cycles through the human units on the cell; false when the click selects the cell.
    static bool TrySelectPlayerUnitOnTile(int taleIndex, bool ForceSelectUnit);
    static void UnitRightButtonClicked(Unit* unit);
    static void SelectEnemyUnit(Unit* unit);
    static void SetSelectedUnit(int UnitIndex, bool MoveCamera);
    static void DeselectUnit();
    static void DeselectlastTile();
    static void CloseCityMenuClicked();
    static void ClieckedOnCity(CityBase* city);
    // A unit-panel action (a UnitActions value) for the unit at that index.
    static void PlayerUnitActionClicked(int unitIndex, int ActionID);
    static void DisbandUnitInTheCity(int unitIndex);
    static void UnableToCreateUnit() {}

    // ---- Turns and seasons ----
    static bool NextTourEntered;
    static float GetFoodMultiplayer;
    static bool IsWinter;
    static int TourNumber;
    static int MinorTourNumber;
    static int GetTourNumber() { return TourNumber * 8 + MinorTourNumber; }
    static bool IsDuringChangingTour() { return NextTourEntered; }

    bool NextTourActive = true;
    float baseRotDeg = 0.0f;
    float rotationDeg = 0.0f;

    // ---- The turn change (GameTurn.cpp) ----
    // The next-turn control: the opponents move, then the dial turns one eighth.
    void NextTourEnter();
    // The dial step, every logic frame, with the accumulated time.
    void CheckForGoToNextTour(float dt);
    // Advances the minor turn and runs every per-turn update in order.
    void ItIsNextTour();
    void SetRotationToCurrentMinor();
    static void UpdateSeasonTexts();
    static void UpdateUnitPanel();
    static void CheckWinLostConditions();
    // The season text of the HUD, e.g. "Season 3.5".
    static std::string SeasonLabel();
    static std::string SeasonLabel2();
    // Degrees a second the dial turns, and per minor turn.
    static constexpr float DialSpeed = 45.0f;
    static constexpr float DialStep = 45.0f;

    // ---- Map helpers ----
    // The cell at index, or nullptr when the index is not on the current map: stored
    // indices (selection, clicks) go through here so a value from an earlier, larger
    // map can never reach past this one.
    static HexTileParent* GetHex(int index);
    // The camera bounds from the map's corner cells (cell 0; cell W-1; the last cell),
    // truncated toward zero. All zero while the map is not built.
    struct CameraBounds {
        int MinX = 0;
        int MinY = 0;
        int MaxX = 0;
        int MaxY = 0;
    };
    static CameraBounds ComputeCameraBounds();
    // A loaded camera position brought inside the bounds; an axis that is not a finite
    // number takes the middle of its bounds. Depth is left to the camera.
    static engine::Vector3 ClampCameraPosition(engine::Vector3 position, const CameraBounds& bounds);

    // ---- Visibility ----
    static void UpdateHexVisibility();

    // ---- Population ----
    // The city's people plus the men of the human units whose home it is.
    static int CalculateTotalCityPopulation(const PlayerCity* city);
    // Every human city's people plus every human unit's men.
    static int CalculateTotalPopulation();

    // ---- Menus ----
    static void ShowGameMenu();
    void Continue();
    void MainMenu();
    // The save name of a slot: PlayerSaveName followed by the slot number.
    static std::string SaveName(int id);
    // False when the save manager could not write the slot.
    bool SaveGame(int id);

    // ---- Input ----
    static void HandleAndroidZoom();
    // One pinch step on a camera value: orthographic size or perspective field of view.
    // change = previous finger distance minus current (positive when the fingers close).
    static float PinchZoomValue(float value, float change, bool orthographic);

    // ---- Component hooks ----
    int FrameOrder() const override { return -1000; }
    void OnStart() override;
    void OnFrame() override;

    // The start-up of the scene (run by OnStart).
    void StartGame();
    // Seconds of frame time gathered since the game logic last ran.
    float TimeSinceLastUpdate() const { return timeSinceLastUpdate; }
    WorldCreator* Creator() const { return mCreator; }

private:
    void CreateNewWorld();
    void LoadSavedWorld();
    // Puts back what a start-up must not inherit from an earlier game in the process.
    static void ForgetEarlierGame();

    WorldCreator* mCreator = nullptr;
    float timeSinceLastUpdate = 0.0f;
};
