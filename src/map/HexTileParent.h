#pragma once

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "map/Clouds.h"
#include "map/HexGrid.h"
#include "map/TileKey.h"

class HexTile;
class MapBuildingMenue;
class CityBase;
class PlayerCity;
class Unit;
struct HexData;

// One map cell: its terrain, what the human player knows of it, its owner and its
// scene objects. The cells live in Game::myMapOfHexes; the static index arithmetic
// works on CommonAssets::WorldWidth x WorldHeight.
class HexTileParent {
public:
    // The fog of war is in force: the initial state of a new cell's cover.
    static bool MAP_COVERED;

    int tileIndex = 0;
    int TerrainType = 0;
    engine::Handle<HexTile> hexTile;
    engine::Handle<engine::Object> hexGameObject;
    // Territory borders for the edges UL, UR, R, DR, DL, L, the selection marker and the
    // can-move marker (with its target child). Most cells never show them, so they are
    // made on their first show (MakeSelectPieces, MakeSelectSmall, MakeUnitMoveMarker):
    // before that the handles are empty and the objects count as hidden.
    engine::Handle<engine::Object> Select0, Select1, Select2, Select3, Select4, Select5;
    engine::Handle<engine::Object> SelectSmall;
    engine::Handle<engine::Object> UnitMoveOkTile;
    engine::Handle<engine::Object> UnitMoveOkTiletarget;
    engine::Handle<engine::Object> MapCoveredTile;
    engine::Handle<engine::Object> MapCoveredTileNotVisible;
    engine::Handle<engine::Object> Debug1, Debug2, Debug3, Debug4;
    // The cell's map-building menu, made on its first show request.
    std::unique_ptr<::MapBuildingMenue> MapBuildingMenue;
    // The winter clouds of a land cell, made at its first season look (null on water).
    std::unique_ptr<Clouds> clouds;
    bool Visited = false;
    bool Visible = false;
    CityBase* CityOwner = nullptr;
    bool isCityCenter = false;
    float discoverPercentage = 0.0f;
    int Pathfind = -1;
    int PathFindFromIndex = -1;
    std::vector<int> mRoundIndexes;
    std::vector<HexTileParent*> mRoundTiles;

    HexTileParent();
    ~HexTileParent();
    HexTileParent(const HexTileParent&) = delete;
    HexTileParent& operator=(const HexTileParent&) = delete;

    // ---- Index arithmetic on the current map size ----
    static HexGrid Grid();
    static engine::Vector3 GetSpawnPosition(int i);
    static int EstimateHexDistanceOfTwoHexes(int idx1, int idx2);
    static int GetLeftTile(int idx);
    static int GetRightTile(int tileIndex);
    static int GetUpLeftTile(int idx);
    static int GetUpRightTile(int idx);
    static int GetDownLeftTile(int idx);
    static int GetDownRightTile(int idx);
    static int GetNeighbour(int idx, HexDirection direction) { return Grid().Neighbour(idx, direction); }
    static TileKey GetSouroundingType(int tileIndex, int type);
    static int GetSouroundingGrassCount(int tileIndex);

    // ---- The cell ----
    void InitTile(int index, int type);
    HexTileParent* GetLeftTile() const;
    HexTileParent* GetRightTile() const;
    HexTileParent* GetLefUpTile() const;
    HexTileParent* GetRightUpTile() const;
    HexTileParent* GetLeftDownTile() const;
    HexTileParent* GetRightDownTile() const;
    int GetDownRightTile() const { return GetDownRightTile(tileIndex); }
    int GetDownLeftTile() const { return GetDownLeftTile(tileIndex); }
    // Existing neighbours in the order L, R, UL, DL, UR, DR.
    std::vector<int> GetAllAroundIndexes() const;
    std::vector<HexTileParent*> GetRoundHexes() const;
    // Up to 18 cells within two steps.
    std::vector<HexTileParent*> GetRoundHexes2() const;
    void InitNeighbors();
    engine::Vector3 Position() const;
    bool CanGo() const { return TerrainType != 0; }
    void SetWinter(bool isWinter);

    // ---- Clouds (HexTileParentClouds.cpp) ----
    // Shows or hides the land cell's clouds, making them the first time.
    void SetCloudsVisible(bool visible);
    // Steps this cell's clouds on their own (the game controller steps them all at
    // once, Clouds::StepAll).
    void Update(float dt);

    // ---- Scene objects and looks ----
    void Create(int index, int type, bool AddTrees);
    void LoadSelectResources(engine::Vector3 position, float rotation);
    void CheckSouroundingTiles();
    void AddForest(float featureLevel);
    void AddRuins(int type);
    void UpdateFeatures();
    void UpdateCitySelection();
    // Makes the cell the centre of a new player city and gives it the cells around.
    void MakeThisTileACityCenter(PlayerCity& city);
    void ShowUnitCanMove(bool iShow, bool showTarget);
    // Restores discovery and features from a saved cell.
    void Load(const HexData& hexData);
    // Every sprite renderer under the forest picture, hidden ones included.
    std::vector<engine::SpriteRenderer*> GetTreeSpriteRenderers() const;
    void DestroyGameObj();
    // The root all cell objects hang under, made on first use.
    static engine::Object* MapHolder();
    // Destroys every cell object of the map at once (before a new map is built).
    static void ReleaseMapObjects();
    // Border piece k (UL, UR, R, DR, DL, L).
    engine::Handle<engine::Object>& SelectPiece(int k);
    // The cell's markers, made hidden on first need (all six border pieces at once, in
    // their order); nullptr when the cell has no objects.
    void MakeSelectPieces();
    engine::Object* MakeSelectSmall();
    engine::Object* MakeUnitMoveMarker();
    // Shows the selection marker, or hides it when it was ever made.
    void ShowSelectSmall(bool show);

    // ---- Clicks and defence (HexTilePointer.cpp) ----
    // Every map click on the cell: city territory offers or hides its map buildings.
    void HexClicked(bool rightButton);
    void ShowAddBuildingOption(PlayerCity* city, bool show);
    int GetDefenseModifier() const;

    // ---- Discovery and fog ----
    void SetMapCoverRate(float v);
    void UncoverAllAround(float value);
    // Entering raises discovery by the unit's rate, up to 0.8.
    void UncoverThisByUnitEnter(const Unit& unit);
    void TryAddUncoverValue(float ToAdd);
    void UnitUncaveringTile(float value);
    float GetUncoverProgress() const { return discoverPercentage; }
    float GetDiscoverPercent() const { return discoverPercentage; }
    void SetVisible(bool vis);
    // The same with the opponents' units on this cell already known.
    void SetVisible(bool vis, const std::vector<Unit*>& enemiesHere);
    bool IsVisible() const { return Visible; }
    void UpdateVisibleMask();
    void UpdateUncoverTileVisibility() { UpdateVisibleMask(); }

private:
    // Where the lazily made objects go: under the cell object, or the map holder when
    // the cell was made without one; nullptr when the cell has no objects now.
    engine::Object* MarkerHolder();
    bool objectsMade = false;
};
