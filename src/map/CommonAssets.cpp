/*
 * Defines the static settings, template paths and scene handles, and fills the registry for a game
 * scene. LoaddAssets finds the camera's sound sources and the scene's panels and turns resource
 * paths into registered templates; its helpers skip a reference that is already filled, so a
 * repeated call mostly repairs what is empty. The per-map-size rules compute their result from
 * MapSize, and two of them from Difficulty as well, at the moment they are called, so both must be
 * set first. One StaticReset callback returns all of these statics to their starting state.
 */
#include "map/CommonAssets.h"

#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "ui/Localization.h"
#include "ui/MainBar.h"
#include "ui/CityMenu.h"
#include "ui/HexPanel.h"
#include "ui/UnitPanel.h"

// ---- Settings ----
bool CommonAssets::MUTE_THEME = true;
bool CommonAssets::DebugVERSION = false;
bool CommonAssets::MAP_COVERED = true;
int CommonAssets::MapSize = 1;
// The starting 40 by 35 is not a size that SetWorldSizeForMapSize gives: for the starting MapSize
// of 1 it sets 50 by 45. Size and map size correspond only once that function has run.
int CommonAssets::WorldWidth = 40;
int CommonAssets::WorldHeight = 35;
int CommonAssets::MaxWaterTilesAroundEnemyCamp = 2;
int CommonAssets::MinDistancePlayer = 4;
float CommonAssets::Continent1Width = 0.5f;
int CommonAssets::continents = 1;
std::string CommonAssets::PlayerSaveName = "data";
bool CommonAssets::CreatingNewWorld = false;
bool CommonAssets::LoadGame = false;
bool CommonAssets::Continue = false;
// At 2.74 between centres in a row, the rows lie 0.75 * 2.74 = 2.055 apart.
float CommonAssets::HexDistance = 2.74f;
float CommonAssets::HappinesStep1 = 30.0f;
float CommonAssets::HappinesStep2 = 80.0f;
int CommonAssets::CostsMaterialsBuildBaracks = 100;
CommonAssets::DifficultyLevel CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Easy;
float CommonAssets::GAME_VOLUME = 1.0f;

// ---- Registry ----
engine::Handle<engine::Object> CommonAssets::mainMenuPanel;
engine::Handle<engine::Object> CommonAssets::GameOverLost;
engine::Handle<engine::Object> CommonAssets::GameOverWin;
engine::Handle<engine::Object> CommonAssets::InfoPanel;
engine::Handle<engine::Object> CommonAssets::cityMenuPanel;
engine::Handle<engine::Object> CommonAssets::RotatedImage;
engine::Handle<engine::Object> CommonAssets::Seson;
engine::Handle<engine::AudioSource> CommonAssets::audioSource;
engine::Handle<engine::AudioSource> CommonAssets::audioSource2;
engine::Handle<engine::AudioSource> CommonAssets::audioSource3;
engine::Handle<engine::AudioSource> CommonAssets::audioSource4;

// Empty at start, which is the state LoaddAssets takes as "not loaded yet".
std::string CommonAssets::prefabSelect1, CommonAssets::prefabSelect2, CommonAssets::prefabSelect3,
    CommonAssets::prefabSelect4, CommonAssets::prefabSelect5, CommonAssets::prefabSelect6;
std::string CommonAssets::FarmPrefab;
std::string CommonAssets::WatchTowerPrefab;
std::string CommonAssets::TreeCutOffSlowPrefab;
std::string CommonAssets::GatherOldMaterialsPrefab;
std::string CommonAssets::GeneralBuild;
std::string CommonAssets::Ruins1Prefab;
std::string CommonAssets::Ruins2Prefab;
std::string CommonAssets::UnitsAvailable;
std::string CommonAssets::UnitsInProduction;
std::string CommonAssets::BuildingEntry;
std::string CommonAssets::BuildingConstruction;
std::string CommonAssets::BuildingAvailable;
std::string CommonAssets::BuildingAvailableStart;
std::string CommonAssets::BuildingStart;
std::string CommonAssets::BuildingConstStart;
std::string CommonAssets::UnitScout1;
std::string CommonAssets::UnitArtilery;
std::string CommonAssets::UnitSniper;
std::string CommonAssets::UnitSettler1;
std::string CommonAssets::UnitCivilian;
std::string CommonAssets::UnitWarior1;
std::string CommonAssets::FirstCity;
std::string CommonAssets::EnemyCamp1;
std::string CommonAssets::SpiderNest1;
std::string CommonAssets::EnemyBandit1;
std::string CommonAssets::EnemySpider1;
std::string CommonAssets::EnemySpider2;
std::string CommonAssets::CutTreeOptions;
std::string CommonAssets::CostBuildingMaterial;
std::string CommonAssets::CostGold;
std::map<int, std::string> CommonAssets::HexTilesDescriptionByType;

// The values repeat the initialisers above, so a changed default has to be changed in both places.
// A new static member needs its own line here too, or it carries its last value through a reset.
static const engine::StaticReset commonAssetsReset([] {
    CommonAssets::MUTE_THEME = true;
    CommonAssets::DebugVERSION = false;
    CommonAssets::MAP_COVERED = true;
    CommonAssets::MapSize = 1;
    CommonAssets::WorldWidth = 40;
    CommonAssets::WorldHeight = 35;
    CommonAssets::MaxWaterTilesAroundEnemyCamp = 2;
    CommonAssets::MinDistancePlayer = 4;
    CommonAssets::Continent1Width = 0.5f;
    CommonAssets::continents = 1;
    CommonAssets::PlayerSaveName = "data";
    CommonAssets::CreatingNewWorld = false;
    CommonAssets::LoadGame = false;
    CommonAssets::Continue = false;
    CommonAssets::HexDistance = 2.74f;
    CommonAssets::HappinesStep1 = 30.0f;
    CommonAssets::HappinesStep2 = 80.0f;
    CommonAssets::CostsMaterialsBuildBaracks = 100;
    CommonAssets::Difficulty = CommonAssets::DifficultyLevel::Easy;
    CommonAssets::GAME_VOLUME = 1.0f;

    // The lookup helpers skip a handle that still resolves, so emptying the ones LoaddAssets fills
    // makes its next call search the scene again.
    CommonAssets::mainMenuPanel.Reset();
    CommonAssets::GameOverLost.Reset();
    CommonAssets::GameOverWin.Reset();
    CommonAssets::InfoPanel.Reset();
    CommonAssets::cityMenuPanel.Reset();
    CommonAssets::RotatedImage.Reset();
    CommonAssets::Seson.Reset();
    CommonAssets::audioSource.Reset();
    CommonAssets::audioSource2.Reset();
    CommonAssets::audioSource3.Reset();
    CommonAssets::audioSource4.Reset();

    // The list holds pointers because a list of strings would hold copies, and clearing those
    // would leave the members filled. A path left out of it would also count as loaded after a
    // reset, and LoadIfEmpty would not look it up again.
    for (std::string* path :
         {&CommonAssets::prefabSelect1, &CommonAssets::prefabSelect2, &CommonAssets::prefabSelect3,
          &CommonAssets::prefabSelect4, &CommonAssets::prefabSelect5, &CommonAssets::prefabSelect6,
          &CommonAssets::FarmPrefab, &CommonAssets::WatchTowerPrefab, &CommonAssets::TreeCutOffSlowPrefab,
          &CommonAssets::GatherOldMaterialsPrefab, &CommonAssets::GeneralBuild, &CommonAssets::Ruins1Prefab,
          &CommonAssets::Ruins2Prefab, &CommonAssets::UnitsAvailable, &CommonAssets::UnitsInProduction,
          &CommonAssets::BuildingEntry, &CommonAssets::BuildingConstruction, &CommonAssets::BuildingAvailable,
          &CommonAssets::BuildingAvailableStart, &CommonAssets::BuildingStart, &CommonAssets::BuildingConstStart,
          &CommonAssets::UnitScout1, &CommonAssets::UnitArtilery, &CommonAssets::UnitSniper,
          &CommonAssets::UnitSettler1, &CommonAssets::UnitCivilian, &CommonAssets::UnitWarior1,
          &CommonAssets::FirstCity, &CommonAssets::EnemyCamp1, &CommonAssets::SpiderNest1,
          &CommonAssets::EnemyBandit1, &CommonAssets::EnemySpider1, &CommonAssets::EnemySpider2,
          &CommonAssets::CutTreeOptions, &CommonAssets::CostBuildingMaterial, &CommonAssets::CostGold})
        path->clear();
    CommonAssets::HexTilesDescriptionByType.clear();
});

// ---- Per-map-size rules ----

int CommonAssets::GetRuinsCount() {
    // Sizes 0 and 1 are matched exactly; every other value, negative ones included, gets the count
    // of the large map.
    if (MapSize == 0) return 10;
    if (MapSize == 1) return 20;
    return 37;
}

// Medium counts the same as Easy. A small easy map gets 0 + 2 = 2 camps, a large hard one 2 + 4 =
// 6.
int CommonAssets::BanditsCampsOnNewMap() { return MapSize + (Difficulty == DifficultyLevel::Hard ? 4 : 2); }

// Two more than the bandit camps at any size and difficulty: 4 on a small easy map, 8 on a large
// hard one.
int CommonAssets::SpiderNestOnNewMap() { return MapSize + (Difficulty == DifficultyLevel::Hard ? 6 : 4); }

// Gives 4, 5 or 6 for sizes 0, 1 and 2; difficulty plays no part.
int CommonAssets::MinDistanceCamps() { return MapSize + 4; }

void CommonAssets::SetWorldSizeForMapSize(int mapSize) {
    // Stored as given, without a range check, because the other rules read it back. A value of 5
    // would make a 70 by 65 world with 37 ruins, yet 5 + 2 = 7 bandit camps on Easy, since those
    // rules add the number itself.
    MapSize = mapSize;
    switch (mapSize) {
        case 0:
            WorldWidth = 30;
            WorldHeight = 30;
            break;
        case 1:
            WorldWidth = 50;
            WorldHeight = 45;
            break;
        default:
            WorldWidth = 70;
            WorldHeight = 65;
            break;
    }
}

// ---- Registry ----

std::string CommonAssets::TryLoadTemplate(const std::string& path) {
    // The empty string doubles as the failure result, so callers can store it directly and the
    // member still reads as not loaded.
    return engine::Resources::HasTemplate(path) ? path : std::string();
}

namespace {

// Writes through the reference. A path once found is kept by later calls, while a missing template
// leaves the member empty and is asked for again next time.
void LoadIfEmpty(std::string& member, const char* path) {
    if (member.empty()) member = CommonAssets::TryLoadTemplate(path);
}

// A reference to an object of an unloaded scene reads empty, so each game scene
// finds its own panel again.
void FindAndHidePanel(engine::Handle<engine::Object>& member, const char* name) {
    // A panel that is already referenced is left as it stands, so a repeated call in the same
    // scene does not close one that is open.
    if (member) return;
    if (engine::Object* panel = engine::Find(name)) {
        // Reached only when the name was found; otherwise the member stays empty and the next call
        // searches again.
        member.Reset(panel);
        panel->SetActive(false);
    }
}

// Both the object and its AudioSource component must exist, or the handle stays empty. Unlike the
// panels, the object found is not deactivated.
void FindAudioSource(engine::Handle<engine::AudioSource>& member, const char* path) {
    if (member) return;
    if (engine::Object* holder = engine::Find(path))
        if (auto* source = holder->GetComponent<engine::AudioSource>()) member.Reset(source);
}

}  // namespace

// On a first call the templates and terrain names are in place before the panels initialise in
// step 4, but the cost rows and the four panels of step 6 are still empty then.
void CommonAssets::LoaddAssets() {
    // 1. Sound sources of this scene's main camera.
    FindAudioSource(audioSource, "Main Camera");
    FindAudioSource(audioSource2, "Main Camera/sound2");
    FindAudioSource(audioSource3, "Main Camera/sound3");
    FindAudioSource(audioSource4, "Main Camera/sound4");

    // 2. Templates; the six border pieces go together.
    if (prefabSelect1.empty()) {
        // The first piece stands for the whole set: while it is missing all six are looked up
        // again, and once it is filled none of them is.
        prefabSelect1 = TryLoadTemplate("Prefabs/Border/Select1");
        prefabSelect2 = TryLoadTemplate("Prefabs/Border/Select2");
        prefabSelect3 = TryLoadTemplate("Prefabs/Border/Select3");
        prefabSelect4 = TryLoadTemplate("Prefabs/Border/Select4");
        prefabSelect5 = TryLoadTemplate("Prefabs/Border/Select5");
        prefabSelect6 = TryLoadTemplate("Prefabs/Border/Select6");
    }
    // From here each path is tested by itself, so a missing template does not hold back the
    // others.
    LoadIfEmpty(FarmPrefab, "Prefabs/MapBuildings/Farm");
    LoadIfEmpty(WatchTowerPrefab, "Prefabs/MapBuildings/WatchTower");
    LoadIfEmpty(TreeCutOffSlowPrefab, "Prefabs/MapBuildings/TreeCut");
    LoadIfEmpty(GatherOldMaterialsPrefab, "Prefabs/MapBuildings/Gather");
    LoadIfEmpty(GeneralBuild, "Prefabs/MapBuildings/BuildingGeneral");
    LoadIfEmpty(Ruins1Prefab, "Prefabs/MapFeatures/Ruins1");
    LoadIfEmpty(Ruins2Prefab, "Prefabs/MapFeatures/Ruins2");
    LoadIfEmpty(UnitsAvailable, "Prefabs/UI/UnitsAvailable");
    LoadIfEmpty(UnitsInProduction, "Prefabs/UI/UnitsCreating");
    LoadIfEmpty(BuildingEntry, "Prefabs/UI/BuildingEntry");
    LoadIfEmpty(BuildingConstruction, "Prefabs/UI/BuildingConstruction");
    LoadIfEmpty(BuildingAvailable, "Prefabs/UI/BuildingAvailable");
    LoadIfEmpty(BuildingAvailableStart, "Prefabs/UI/BuildingAvailableStart");
    LoadIfEmpty(BuildingStart, "Prefabs/UI/BuildingStart");
    LoadIfEmpty(BuildingConstStart, "Prefabs/UI/BuildingConstStart");
    LoadIfEmpty(UnitScout1, "Prefabs/Units/UnitAnimatedScout");
    LoadIfEmpty(UnitArtilery, "Prefabs/Units/UnitArtilery");
    LoadIfEmpty(UnitSniper, "Prefabs/Units/UnitSniper");
    LoadIfEmpty(UnitSettler1, "Prefabs/Units/UnitSettler");
    LoadIfEmpty(UnitCivilian, "Prefabs/Units/UnitCivil");
    LoadIfEmpty(UnitWarior1, "Prefabs/Units/UnitAnimatedLW");
    LoadIfEmpty(FirstCity, "Prefabs/Miasta/Town1");
    LoadIfEmpty(EnemyCamp1, "Prefabs/Miasta/EnemyCamp1");
    LoadIfEmpty(SpiderNest1, "Prefabs/Miasta/SpiderNest");
    LoadIfEmpty(EnemyBandit1, "Prefabs/Units/EnemyBandit");
    LoadIfEmpty(EnemySpider1, "Prefabs/Units/EnemySpiders");
    LoadIfEmpty(EnemySpider2, "Prefabs/Units/EnemySpiders2");
    LoadIfEmpty(CutTreeOptions, "Prefabs/map/BuildingUIOptions/CutTreeOptions");

    // 3. Terrain names, in the language of this game: the player may have switched it in
    //    the main menu since an earlier game of the same run.
    // Each key is its own English fallback.
    HexTilesDescriptionByType[0] = Localization::Get("Water", "Water");
    // Assignment through the index replaces a name left by an earlier game; insert or emplace
    // would keep the old language.
    HexTilesDescriptionByType[1] = Localization::Get("Grassland", "Grassland");
    HexTilesDescriptionByType[2] = Localization::Get("Mountain", "Mountain");
    // Codes 3 and 5 to 7 get no entry. Reading one of them with the index operator would add an
    // empty name to the map, so a lookup by an arbitrary code should use find.
    HexTilesDescriptionByType[4] = Localization::Get("Desert", "Desert");
    HexTilesDescriptionByType[8] = "Unknown";  // never localised

    // 4. The panels prepare their own references here, while they are still shown. The
    //    research records and the technology panel's entries are made by the game's
    //    start-up (TechManager::Init), after the map.
    HexPanel::InitPanel(false);
    UnitPanel::InitPanel(false);
    UnitPanel::InitEnemyPanel(false);
    CityMenu::Load();
    MainBar::LoadAssets();

    // 5. Cost rows, every time.
    CostBuildingMaterial = TryLoadTemplate("Prefabs/UI/Costs/CostMaterials");
    // Without the empty test of LoadIfEmpty, a template that is no longer registered turns its
    // path back to empty here, where the paths of step 2 would keep their old value.
    CostGold = TryLoadTemplate("Prefabs/UI/Costs/CostGold");

    // 6. Panels of this scene, hidden until asked for.
    FindAndHidePanel(mainMenuPanel, "MainMenuPanel");
    // The search goes by the object's name in the scene, which differs from the member's. Renaming
    // the object there leaves the handle empty without any error from this function.
    FindAndHidePanel(GameOverLost, "GameOverPanel");
    FindAndHidePanel(GameOverWin, "GameOverWinPanel");
    FindAndHidePanel(InfoPanel, "InformationPanel");
}
