#pragma once

#include <map>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// The shared configuration of the game and the registry of templates and scene panels.
// Everything is static: the main menu writes the choices before "GameScene" loads, and
// the values outlive the change of scene.
//
// Templates are kept as their resource paths (empty = not loaded): the engine builds a
// template from its path, so the path is the loaded template.
class CommonAssets : public engine::Component {
public:
    // ---- Enumerations (stored and saved as their integer values) ----

    // Index into the 12 resource entries of a player and of a save; visit in value order.
    enum Resources : int { BuildingMaterials = 0, Gold = 9, TechPoints = 1, CulturePoints = 2, Alloys = 3 };
    enum CitySize : int { Small = 0, Medium = 1, Large = 2 };
    enum class MapFeatures { No = 0, Tree = 1, Ruins = 2, Ruins2 = 3 };
    enum class MapBuilding {
        No = -1,
        DestroyObject = 0,
        TreeCutOff = 1,
        Farm = 2,
        RuinsExploit = 3,
        Mine = 4,
        GeneralBuild = 5,
        TreeCutOffSlow = 6,
        WatchTower = 7,
        GatherOldMaterials = 8,
    };
    enum class DifficultyLevel { Easy = 0, Medium = 1, Hard = 2 };

    // ---- Settings ----
    static bool MUTE_THEME;
    static bool DebugVERSION;
    static bool MAP_COVERED;
    static int MapSize;      // 0 small, 1 medium, 2 large: only the per-map-size rules read it
    static int WorldWidth;   // W, in cells
    static int WorldHeight;  // H, in cells
    static int MaxWaterTilesAroundEnemyCamp;
    static int MinDistancePlayer;
    static float Continent1Width;
    static int continents;
    static std::string PlayerSaveName;
    static bool CreatingNewWorld;
    static bool LoadGame;
    static bool Continue;
    static float HexDistance;  // centre to centre within a row; rows lie 0.75 of it apart
    static float HappinesStep1;
    static float HappinesStep2;
    static int CostsMaterialsBuildBaracks;
    static DifficultyLevel Difficulty;
    static float GAME_VOLUME;

    // ---- Constants (map-building yields) ----
    static constexpr int BuildingMaterialsProductionTreeCutOff = 400;
    static constexpr int BuildingMaterialsProductionTreeCutOffSlow = 90;
    static constexpr int BuildingMaterialsProductionRuinsMin = 20;
    static constexpr int BuildingMaterialsProductionRuinsMax = 70;
    static constexpr int TechPointsProductionRuinsMin = 1;
    static constexpr int TechPointsProductionRuinsMax = 5;
    static constexpr float TreeCutOffSpeedOneWorker = 0.01f;

    // ---- Per-map-size rules ----
    static int GetRuinsCount();
    static int BanditsCampsOnNewMap();
    static int SpiderNestOnNewMap();
    static int MinDistanceCamps();
    // The world size the main menu sets for a map size (0 30x30, 1 50x45, 2 70x65).
    static void SetWorldSizeForMapSize(int mapSize);

    // ---- Registry: scene objects (empty again once their scene is unloaded) ----
    static engine::Handle<engine::Object> mainMenuPanel;
    static engine::Handle<engine::Object> GameOverLost;
    static engine::Handle<engine::Object> GameOverWin;
    static engine::Handle<engine::Object> InfoPanel;
    static engine::Handle<engine::Object> cityMenuPanel;
    static engine::Handle<engine::Object> RotatedImage;
    static engine::Handle<engine::Object> Seson;
    // The season labels (SeasonText, SeasonText2) join here with the text-label component.
    // Sound sources: the main camera's own and those of its children "sound2".."sound4".
    static engine::Handle<engine::AudioSource> audioSource;
    static engine::Handle<engine::AudioSource> audioSource2;
    static engine::Handle<engine::AudioSource> audioSource3;
    static engine::Handle<engine::AudioSource> audioSource4;

    // ---- Registry: templates, by resource path (empty = missing) ----
    static std::string prefabSelect1, prefabSelect2, prefabSelect3, prefabSelect4, prefabSelect5, prefabSelect6;
    static std::string FarmPrefab;
    static std::string WatchTowerPrefab;
    static std::string TreeCutOffSlowPrefab;
    static std::string GatherOldMaterialsPrefab;
    static std::string GeneralBuild;
    static std::string Ruins1Prefab;
    static std::string Ruins2Prefab;
    static std::string UnitsAvailable;
    static std::string UnitsInProduction;
    static std::string BuildingEntry;
    static std::string BuildingConstruction;
    static std::string BuildingAvailable;
    static std::string BuildingAvailableStart;
    static std::string BuildingStart;
    static std::string BuildingConstStart;
    static std::string UnitScout1;
    static std::string UnitArtilery;
    static std::string UnitSniper;
    static std::string UnitSettler1;
    static std::string UnitCivilian;
    static std::string UnitWarior1;
    static std::string FirstCity;
    static std::string EnemyCamp1;
    static std::string SpiderNest1;
    static std::string EnemyBandit1;
    static std::string EnemySpider1;
    static std::string EnemySpider2;
    static std::string CutTreeOptions;
    static std::string CostBuildingMaterial;
    static std::string CostGold;

    // Terrain code -> display name.
    static std::map<int, std::string> HexTilesDescriptionByType;

    // Fills every empty reference of the registry; run before every map creation and load.
    static void LoaddAssets();

    // The path when a template is registered there, else empty.
    static std::string TryLoadTemplate(const std::string& path);
};
