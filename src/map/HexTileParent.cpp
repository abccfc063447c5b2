/*
 * Builds and tears down a map cell's scene objects and keeps its edges, borders, forest, ruins and
 * fog in step with the cell's state. Neighbours are found by index through HexGrid and then looked
 * up with Game::GetHex, so the world size in CommonAssets has to be set first. Create comes before
 * Load, because forests and ruins need the HexTile that Create finds on the terrain object.
 * Discovery and sight live in plain fields; the two covers follow them when UpdateVisibleMask
 * runs. Borders and markers are made on demand, under the cell object where there is one.
 */
#include "map/HexTileParent.h"

#include <algorithm>
#include <string>

#include "cities/PlayerCity.h"
#include "core/Game.h"
#include "core/HexData.h"
#include "engine/HitShape.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/TextLabel.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/MapTileFactory.h"
#include "map/TerrainEdgeRule.h"
#include "map/UncoverTileStrategy.h"
#include "map/WinterMaker.h"
#include "units/MapEnemy.h"
#include "units/Unit.h"

bool HexTileParent::MAP_COVERED = CommonAssets::MAP_COVERED;

namespace {
const engine::StaticReset reset([] { HexTileParent::MAP_COVERED = CommonAssets::MAP_COVERED; });

using MapFeatures = CommonAssets::MapFeatures;

// Names of child objects in the terrain templates, found by text, so a rename has to be made in
// both places. The number is the direction k of HexDirection, except for the seven peaks, which
// are not one per direction.
const char* const hNames[6] = {"H0", "H1", "H2", "H3", "H4", "H5"};
const char* const wNames[6] = {"W0", "W1", "W2", "W3", "W4", "W5"};
const char* const mountainNames[6] = {"mountain0", "mountain1", "mountain2", "mountain3", "mountain4", "mountain5"};
const char* const peakNames[7] = {"Mt0", "Mt1", "Mt2", "Mt3", "Mt4", "Mt5", "Mt6"};

// A child the template does not have is passed over, so a terrain need not carry every piece.
void SetChildActive(engine::Object* parent, const char* name, bool active) {
    if (engine::Object* child = parent->FindChild(name)) child->SetActive(active);
}

// Drawing depths (nearer is more negative): ground and edges at 0, then features,
// borders, the selection, the fog covers at -0.1, and the move area over the covers so
// it still shows on land out of sight (units stand nearer still, at -3).
constexpr float BorderDepth = -0.03f;
constexpr float SelectDepth = -0.04f;
constexpr float CoverDepth = -0.1f;
constexpr float MarkerDepth = -0.12f;

// Features of upper rows sit a hair further back, so trees of a lower row draw over
// the trees behind them.
engine::Vector3 FeaturePosition(int index) {
    engine::Vector3 p = HexTileParent::GetSpawnPosition(index);
    const int row = CommonAssets::WorldWidth > 0 ? index / CommonAssets::WorldWidth : 0;
    // Row 0 gets -0.02 and row 50 gets -0.015. The cap at row 99 stops at -0.0101, which keeps
    // features of any higher row in front of the ground at 0.
    p.z = -0.02f + 0.0001f * static_cast<float>(std::min(row, 99));
    return p;
}

// How far above the cell centre the nest ruins stand (world units).
constexpr float NestRuinsLift = 0.6f;

engine::Vector3 AtDepth(engine::Vector3 p, float depth) { return {p.x, p.y, depth}; }

// Empties the caller's handle as well, so a second call finds nothing and does nothing.
void HideAndDestroy(engine::Handle<engine::Object>& handle) {
    if (engine::Object* obj = handle.Get()) {
        obj->SetActive(false);
        engine::Destroy(obj);
    }
    handle.Reset();
}
}  // namespace

// ---- Index arithmetic ---------------------------------------------------------------

HexGrid HexTileParent::Grid() { return HexGrid{CommonAssets::WorldWidth, CommonAssets::WorldHeight}; }

engine::Vector3 HexTileParent::GetSpawnPosition(int i) {
    return HexGrid::Position(i, CommonAssets::WorldWidth, CommonAssets::HexDistance);
}

int HexTileParent::EstimateHexDistanceOfTwoHexes(int idx1, int idx2) {
    return HexGrid::EstimateDistance(idx1, idx2, CommonAssets::WorldWidth, CommonAssets::HexDistance);
}

int HexTileParent::GetLeftTile(int idx) { return GetNeighbour(idx, HexDirection::L); }
int HexTileParent::GetRightTile(int index) { return GetNeighbour(index, HexDirection::R); }
int HexTileParent::GetUpLeftTile(int idx) { return GetNeighbour(idx, HexDirection::UL); }
int HexTileParent::GetUpRightTile(int idx) { return GetNeighbour(idx, HexDirection::UR); }
int HexTileParent::GetDownLeftTile(int idx) { return GetNeighbour(idx, HexDirection::DL); }
int HexTileParent::GetDownRightTile(int idx) { return GetNeighbour(idx, HexDirection::DR); }

// Builds a mask with bit k set when the neighbour in direction k has the given terrain: matches at
// UL (0) and R (2) give binary 101, that is 5. A side without a cell leaves its bit clear, as if
// the terrain differed.
TileKey HexTileParent::GetSouroundingType(int index, int type) {
    const HexGrid grid = Grid();
    uint8_t bits = 0;
    for (int k = 0; k < 6; ++k) {
        const HexTileParent* cell = Game::GetHex(grid.Neighbour(index, static_cast<HexDirection>(k)));
        if (cell && cell->TerrainType == type) bits = static_cast<uint8_t>(bits | (1u << k));
    }
    return TileKey(bits);
}

int HexTileParent::GetSouroundingGrassCount(int index) {
    return GetSouroundingType(index, MapTileFactory::Grass).TilesCount();
}

// ---- The cell -------------------------------------------------------------------------

void HexTileParent::InitTile(int index, int type) {
    tileIndex = index;
    TerrainType = type;
}

HexTileParent* HexTileParent::GetLeftTile() const { return Game::GetHex(GetLeftTile(tileIndex)); }
HexTileParent* HexTileParent::GetRightTile() const { return Game::GetHex(GetRightTile(tileIndex)); }
HexTileParent* HexTileParent::GetLefUpTile() const { return Game::GetHex(GetUpLeftTile(tileIndex)); }
HexTileParent* HexTileParent::GetRightUpTile() const { return Game::GetHex(GetUpRightTile(tileIndex)); }
HexTileParent* HexTileParent::GetLeftDownTile() const { return Game::GetHex(GetDownLeftTile(tileIndex)); }
HexTileParent* HexTileParent::GetRightDownTile() const { return Game::GetHex(GetDownRightTile(tileIndex)); }

// Sides off the map are left out, not kept as -1, so a place in the list does not tell the
// direction. On a map 10 wide with several rows, cell 0 yields just 1 and 10. Code that needs the
// direction has to go through HexGrid::Neighbour with k.
std::vector<int> HexTileParent::GetAllAroundIndexes() const {
    static constexpr HexDirection order[6] = {HexDirection::L, HexDirection::R, HexDirection::UL,
                                              HexDirection::DL, HexDirection::UR, HexDirection::DR};
    const HexGrid grid = Grid();
    std::vector<int> result;
    result.reserve(6);
    for (HexDirection d : order)
        if (int n = grid.Neighbour(tileIndex, d); n >= 0) result.push_back(n);
    return result;
}

std::vector<HexTileParent*> HexTileParent::GetRoundHexes() const {
    std::vector<HexTileParent*> result;
    result.reserve(6);
    for (int n : GetAllAroundIndexes())
        if (HexTileParent* cell = Game::GetHex(n)) result.push_back(cell);
    return result;
}

// Collects the six neighbours and, through them, cells of the second ring. Each second-ring cell
// is asked for through a single neighbour, so the result has no duplicates: the cell two rows
// straight up comes from UL then UR and is not added again under UR. Adding a step to one of the
// groups would break that.
std::vector<HexTileParent*> HexTileParent::GetRoundHexes2() const {
    std::vector<HexTileParent*> result;
    result.reserve(18);
    auto add = [&result](HexTileParent* cell) {
        if (cell) result.push_back(cell);
    };
    if (HexTileParent* l = GetLeftTile()) {
        add(l);
        add(l->GetLeftTile());
        add(l->GetLefUpTile());
        add(l->GetLeftDownTile());
    }
    if (HexTileParent* r = GetRightTile()) {
        add(r);
        add(r->GetRightTile());
        add(r->GetRightUpTile());
        add(r->GetRightDownTile());
    }
    if (HexTileParent* ul = GetLefUpTile()) {
        add(ul);
        add(ul->GetLefUpTile());
        add(ul->GetRightUpTile());
    }
    if (HexTileParent* ur = GetRightUpTile()) {
        add(ur);
        add(ur->GetRightUpTile());
    }
    if (HexTileParent* dr = GetRightDownTile()) {
        add(dr);
        add(dr->GetRightDownTile());
    }
    if (HexTileParent* dl = GetLeftDownTile()) {
        add(dl);
        add(dl->GetLeftDownTile());
        add(dl->GetRightDownTile());
    }
    return result;
}

// Stores the neighbour lists for later use. HexTile::UpdateSurroundingFeatures walks
// mRoundIndexes, so until this has run a removed forest reaches no neighbour. mRoundTiles holds
// plain pointers to the cells found now: run it once the neighbours exist, and again when one of
// them is replaced.
void HexTileParent::InitNeighbors() {
    mRoundIndexes = GetAllAroundIndexes();
    mRoundTiles = GetRoundHexes();
}

// Gives the origin when the cell has no scene object; GetSpawnPosition works from the index alone
// and does not need one.
engine::Vector3 HexTileParent::Position() const {
    if (const engine::Object* obj = hexGameObject.Get()) return obj->Position();
    return {};
}

void HexTileParent::SetWinter(bool isWinter) { WinterMaker::MakeTileWinter(*this, isWinter); }

// ---- Scene objects --------------------------------------------------------------------

engine::Handle<engine::Object>& HexTileParent::SelectPiece(int k) {
    engine::Handle<engine::Object>* pieces[6] = {&Select0, &Select1, &Select2, &Select3, &Select4, &Select5};
    return *pieces[std::clamp(k, 0, 5)];
}

namespace {
engine::Handle<engine::Object> mapHolder;
}  // namespace

engine::Object* HexTileParent::MapHolder() {
    // Also makes a new root after ReleaseMapObjects has emptied the handle.
    if (!mapHolder) mapHolder = engine::CreateObject("HexMap");
    return mapHolder.Get();
}

// Destroying the root takes the objects under it along. The HexTileParent records are not touched
// here; their own cleanup is DestroyGameObj.
void HexTileParent::ReleaseMapObjects() {
    if (engine::Object* holder = mapHolder.Get()) engine::Destroy(holder);
    mapHolder.Reset();
}

// Makes the terrain object first, since the covers, features and markers hang under it, then both
// covers, the edge pieces and last the optional forest. If the terrain template yields no object,
// the covers go under the map holder, and with no HexTile the cell takes no features.
void HexTileParent::Create(int index, int type, bool AddTrees) {
    tileIndex = index;
    TerrainType = type;
    const std::string& terrainTemplate = MapTileFactory::CreateTile(type, index);
    const engine::Vector3 p = GetSpawnPosition(index);

    // The cell's other objects hang under its terrain object, so the cell goes as one.
    engine::Object* cellObject = engine::Resources::Instantiate(terrainTemplate, p, MapHolder());
    engine::Object* holder = cellObject ? cellObject : MapHolder();
    if (cellObject) cellObject->SetName("MapTile" + std::to_string(index));
    // Cells never move: the pointer finds them by place instead of testing them all.
    if (auto* shape = cellObject ? cellObject->GetComponent<engine::HitShape>() : nullptr) shape->SetStatic();
    hexGameObject = cellObject;
    hexTile = cellObject ? cellObject->GetComponent<HexTile>() : nullptr;

    objectsMade = true;
    // The border pieces and markers are made when first shown.

    const engine::Vector3 coverAt = AtDepth(p, CoverDepth);
    engine::Object* cover = engine::Resources::Instantiate("Prefabs/map/MapTileCovered", coverAt, holder);
    // Rolled outside the null check, so a cover that could not be made does not change how many
    // random numbers a cell draws. The half turn varies the look of neighbouring covers.
    const bool turnCover = engine::Random::Range(0, 20) <= 9;
    if (cover) {
        if (turnCover) cover->SetLocalRotation(180.0f);
        cover->SetActive(MAP_COVERED);
    }
    MapCoveredTile = cover;
    engine::Object* dimmed = engine::Resources::Instantiate("Prefabs/map/MapTileCovered2", coverAt, holder);
    const bool turnDimmed = engine::Random::Range(0, 20) <= 9;
    if (dimmed) {
        if (turnDimmed) dimmed->SetLocalRotation(180.0f);
        // Starts hidden whatever the fog setting; UpdateVisibleMask hands it to
        // UncoverTileStrategy together with the full cover.
        dimmed->SetActive(false);
    }
    MapCoveredTileNotVisible = dimmed;

    // The developer's markers on the covers exist only in the debug version.
    if (CommonAssets::DebugVERSION) {
        struct DebugMarker {
            const char* path;
            engine::Vector3 onCover;  // in the cover's own axes: a turned cover turns them too
        };
        static constexpr DebugMarker markers[2] = {{"Prefabs/map/Debug1", {0, 0.5f, -0.001f}},
                                                   {"Prefabs/map/Debug2", {0, -0.3f, -0.001f}}};
        for (engine::Object* fog : {cover, dimmed})
            if (fog)
                for (const DebugMarker& m : markers)
                    if (engine::Object* debug = engine::Resources::Instantiate(m.path, fog->Position(), fog))
                        debug->SetLocalPosition(m.onCover);
    }
    Debug1 = cover ? cover->FindChild("Debug1") : nullptr;
    Debug2 = cover ? cover->FindChild("Debug2") : nullptr;
    // Debug3 and Debug4 are the dimmed cover's children of the names Debug1 and Debug2; without
    // such children the handles stay empty.
    Debug3 = dimmed ? dimmed->FindChild("Debug1") : nullptr;
    Debug4 = dimmed ? dimmed->FindChild("Debug2") : nullptr;
    if (CommonAssets::DebugVERSION) {
        for (auto* debug : {&Debug2, &Debug4}) {
            engine::Object* obj = debug->Get();
            engine::Object* txt = obj ? obj->FindChild("txt") : nullptr;
            if (auto* label = txt ? txt->GetComponent<engine::TextLabel>() : nullptr)
                label->SetText(CityOwner ? "dd" : "x");
        }
    }

    // Has to be set before a forest is added: AddOtherObject reads the cell index through parent
    // and would otherwise record the feature under -1.
    if (HexTile* tile = hexTile.Get()) tile->parent = this;
    // Sets the edges of this cell alone, from the neighbours known at this moment. When a
    // neighbour appears or changes terrain later, the check has to run again on this cell.
    CheckSouroundingTiles();

    const bool forestTerrain = type == MapTileFactory::Grass || type == MapTileFactory::Mountain;
    HexTile* tile = hexTile.Get();
    // The negative level asks AddForest for a random density.
    if (forestTerrain && AddTrees && tile && tile->HasNofeature()) AddForest(-1.0f);
}

engine::Object* HexTileParent::MarkerHolder() {
    if (engine::Object* cell = hexGameObject.Get()) return cell;
    // objectsMade tells a cell built without a terrain object, whose markers go under the map
    // holder, from one that was never built or has been destroyed, which must get no markers at
    // all.
    return objectsMade ? MapHolder() : nullptr;
}

void HexTileParent::MakeSelectPieces() {
    // One existing piece is enough to stop. LoadSelectResources overwrites all six handles, so
    // running it twice would leave the first set in the scene with nothing pointing to it.
    for (int k = 0; k < 6; ++k)
        if (SelectPiece(k)) return;
    if (!MarkerHolder()) return;
    LoadSelectResources(AtDepth(GetSpawnPosition(tileIndex), BorderDepth), 0.0f);
}

engine::Object* HexTileParent::MakeSelectSmall() {
    if (engine::Object* marker = SelectSmall.Get()) return marker;
    engine::Object* holder = MarkerHolder();
    engine::Object* marker =
        holder ? engine::Resources::Instantiate("Prefabs/SelectSmall", AtDepth(GetSpawnPosition(tileIndex), SelectDepth), holder)
               : nullptr;
    if (marker) marker->SetActive(false);
    // Stored even when null, so a failed attempt leaves the handle empty and the next request
    // tries again.
    SelectSmall = marker;
    return marker;
}

void HexTileParent::ShowSelectSmall(bool show) {
    // Hiding uses the existing marker only, so clearing a selection never creates objects.
    engine::Object* marker = show ? MakeSelectSmall() : SelectSmall.Get();
    if (marker) marker->SetActive(show);
}

engine::Object* HexTileParent::MakeUnitMoveMarker() {
    if (engine::Object* marker = UnitMoveOkTile.Get()) return marker;
    engine::Object* holder = MarkerHolder();
    engine::Object* marker =
        holder ? engine::Resources::Instantiate("Prefabs/UnitCanMove", AtDepth(GetSpawnPosition(tileIndex), MarkerDepth), holder)
               : nullptr;
    if (marker) marker->SetActive(false);
    UnitMoveOkTile = marker;
    engine::Object* target = marker ? marker->FindChild("Target") : nullptr;
    if (target) target->SetActive(false);
    UnitMoveOkTiletarget = target;
    return marker;
}

// Fills the six handles in direction order: prefabSelect1 becomes piece 0 (UL) and prefabSelect6
// piece 5 (L). Pieces start hidden and UpdateCitySelection shows them. The fallback to the map
// holder serves direct calls, since MakeSelectPieces has already checked for a holder.
void HexTileParent::LoadSelectResources(engine::Vector3 position, float rotation) {
    const std::string* templates[6] = {&CommonAssets::prefabSelect1, &CommonAssets::prefabSelect2,
                                       &CommonAssets::prefabSelect3, &CommonAssets::prefabSelect4,
                                       &CommonAssets::prefabSelect5, &CommonAssets::prefabSelect6};
    engine::Object* holder = MarkerHolder();
    if (!holder) holder = MapHolder();
    for (int k = 0; k < 6; ++k) {
        engine::Object* piece = engine::Resources::Instantiate(*templates[k], position, holder);
        if (piece) {
            piece->SetLocalRotation(rotation);
            piece->SetActive(false);
        }
        SelectPiece(k) = piece;
    }
}

// Compares the cell's terrain with each of its six neighbours and lets TerrainEdgeRule decide
// which edge pieces show. H pieces are set for every terrain, W pieces for desert and mountain,
// ridges for mountain alone. A missing neighbour is passed as not existing with terrain -1, so the
// rule can treat the map's rim separately.
void HexTileParent::CheckSouroundingTiles() {
    engine::Object* obj = hexGameObject.Get();
    if (!obj) return;
    const HexGrid grid = Grid();
    const bool hasW = TerrainType == MapTileFactory::Desert || TerrainType == MapTileFactory::Mountain;
    const bool hasMountain = TerrainType == MapTileFactory::Mountain;
    uint8_t mountainBits = 0;
    for (int k = 0; k < 6; ++k) {
        const HexTileParent* neighbour = Game::GetHex(grid.Neighbour(tileIndex, static_cast<HexDirection>(k)));
        const bool exists = neighbour != nullptr;
        const int terrain = exists ? neighbour->TerrainType : -1;
        using Piece = TerrainEdgeRule::Piece;
        SetChildActive(obj, hNames[k], TerrainEdgeRule::Shows(TerrainType, Piece::H, exists, terrain));
        if (hasW) SetChildActive(obj, wNames[k], TerrainEdgeRule::Shows(TerrainType, Piece::W, exists, terrain));
        if (hasMountain) {
            const bool ridge = TerrainEdgeRule::Shows(TerrainType, Piece::Mountain, exists, terrain);
            SetChildActive(obj, mountainNames[k], ridge);
            // Ridges shown at UL and UR give the mask 3. The peaks depend on the whole mask, so
            // they are handled after the loop, when all six sides are known.
            if (ridge) mountainBits = static_cast<uint8_t>(mountainBits | (1u << k));
        }
    }
    if (!hasMountain) return;
    for (int peak = 0; peak < 7; ++peak)
        if (TerrainEdgeRule::PeakHidden(peak, TileKey(mountainBits))) SetChildActive(obj, peakNames[peak], false);
}

// A negative level draws a density from 0.1 to 0.94; any other value is used as it stands. Grass
// takes the grass forest and every other terrain the mountain one. The joins to neighbouring
// forests are not set here: that is the work of UpdateFeatures on this cell and on those around
// it.
void HexTileParent::AddForest(float featureLevel) {
    const std::string& forestTemplate =
        TerrainType == MapTileFactory::Grass ? MapTileFactory::forestTile : MapTileFactory::forestMountain;
    HexTile* tile = hexTile.Get();
    if (forestTemplate.empty() || !tile) return;
    // Checked before the picture is made: AddOtherObject does not take a second one of a listed
    // type, and it would stay in the scene without an owner.
    if (tile->HasTreefeature()) return;
    engine::Object* holder = hexGameObject ? hexGameObject.Get() : MapHolder();
    engine::Object* picture = engine::Resources::Instantiate(forestTemplate, FeaturePosition(tileIndex), holder);
    if (!picture) return;
    const int at = tile->AddOtherObject(MapFeatures::Tree, picture);
    const float density = featureLevel < 0.0f ? engine::Random::Range(0.1f, 0.94f) : featureLevel;
    tile->AdditionalFeatures[static_cast<size_t>(at)]->InitTreeLevel(density);
}

// Type 0 places Ruins and type 1 Ruins2. Any other type leaves the template null and returns
// before the old features are cleared, so an unknown number changes nothing.
void HexTileParent::AddRuins(int type) {
    const std::string* ruinsTemplate = nullptr;
    MapFeatures feature = MapFeatures::Ruins;
    if (type == 0) {
        ruinsTemplate = &CommonAssets::Ruins1Prefab;
    } else if (type == 1) {
        ruinsTemplate = &CommonAssets::Ruins2Prefab;
        feature = MapFeatures::Ruins2;
    }
    HexTile* tile = hexTile.Get();
    if (!ruinsTemplate || ruinsTemplate->empty() || !tile) return;
    // Ruins replace whatever stood here, forest included. This also makes the neighbours drop
    // their joins to a forest that is gone.
    tile->RemoveAllAdditionalFeatures();
    engine::Object* holder = hexGameObject ? hexGameObject.Get() : MapHolder();
    engine::Vector3 at = FeaturePosition(tileIndex);
    // The nest's tower stands in the upper half of the cell, like a camp, so the spiders
    // at the centre leave it in sight.
    if (feature == MapFeatures::Ruins2) at.y += NestRuinsLift;
    engine::Object* picture = engine::Resources::Instantiate(*ruinsTemplate, at, holder);
    if (picture) tile->AddOtherObject(feature, picture);
}

// Shows the forest's link to each neighbour that has trees too. Three directions are enough: the
// links to L, DL and DR belong to those neighbours, for which this cell is R, UR and UL. That is
// why a change of forest here has to update the cells around as well.
void HexTileParent::UpdateFeatures() {
    HexTile* tile = hexTile.Get();
    HexAdditionalFeature* forest = tile ? tile->GetAdditionalFeature(MapFeatures::Tree) : nullptr;
    engine::Object* picture = forest ? forest->GameObj.Get() : nullptr;
    if (!picture) return;
    static constexpr HexDirection joins[3] = {HexDirection::UL, HexDirection::UR, HexDirection::R};
    static const char* const joinNames[3] = {"Forest0", "Forest1", "Forest2"};
    const HexGrid grid = Grid();
    for (int j = 0; j < 3; ++j) {
        engine::Object* join = picture->FindChild(joinNames[j]);
        if (!join) continue;
        const HexTileParent* neighbour = Game::GetHex(grid.Neighbour(tileIndex, joins[j]));
        const HexTile* neighbourTile = neighbour ? neighbour->hexTile.Get() : nullptr;
        join->SetActive(neighbourTile && neighbourTile->HasTreefeature());
    }
}

// Hides all six pieces first, so a cell that has lost its owner ends with no border. An owned cell
// then shows a piece towards each existing neighbour without an owner: with R free and the other
// five owned, piece 2 alone is lit. Nothing is drawn towards the map's rim or another owned cell.
// Since the result depends on the neighbours, they need their own call when ownership changes.
void HexTileParent::UpdateCitySelection() {
    for (int k = 0; k < 6; ++k)
        if (engine::Object* piece = SelectPiece(k).Get()) piece->SetActive(false);
    if (!CityOwner) return;
    const HexGrid grid = Grid();
    MakeSelectPieces();
    for (int k = 0; k < 6; ++k) {
        const HexTileParent* neighbour = Game::GetHex(grid.Neighbour(tileIndex, static_cast<HexDirection>(k)));
        if (neighbour && !neighbour->CityOwner)
            if (engine::Object* piece = SelectPiece(k).Get()) piece->SetActive(true);
    }
}

void HexTileParent::MakeThisTileACityCenter(PlayerCity& city) {
    // A plain pointer is kept, so the city has to outlive the cell's ownership.
    CityOwner = &city;
    isCityCenter = true;
    // Written straight to the field; the covers show it at the next UpdateVisibleMask.
    discoverPercentage = 1.0f;
    city.HexId = tileIndex;
    if (HexTile* tile = hexTile.Get()) tile->RemoveAllAdditionalFeatures();
    for (HexTileParent* neighbour : GetRoundHexes()) city.AddTileToCity(neighbour->tileIndex);
    city.UpdateCityBorders();
}

void HexTileParent::ShowUnitCanMove(bool iShow, bool showTarget) {
    // A panel holds back new markers, never the clearing of old ones: a unit lost while a
    // dialog is open must not leave its move area on the map.
    if (iShow && Game::IsGameBlockedByPanel()) return;
    // A marker never made is hidden already; it is made when first shown.
    engine::Object* marker = iShow ? MakeUnitMoveMarker() : UnitMoveOkTile.Get();
    if (!marker) return;
    if (auto* renderer = marker->GetComponent<engine::SpriteRenderer>()) {
        // Red needs sight of the cell as well as an enemy on it, so the colour does not give away
        // a unit in the fog.
        const bool enemyHere = MapEnemy::AnyEnemyOnTile(tileIndex);
        renderer->SetColour(enemyHere && Visible ? engine::Color(1, 0, 0, 1) : engine::Color(0.2f, 0.2f, 0.3f, 1.5f));
    }
    if (!(iShow && showTarget)) marker->SetActive(iShow && TerrainType != MapTileFactory::Water);
}

// Restores sight and discovery, then the features in saved order. The order counts, because
// AddRuins clears the cell: a tree listed before ruins is removed by them, while one listed after
// them stays. Feature types not named in the switch are skipped.
void HexTileParent::Load(const HexData& hexData) {
    Visited = hexData.Visited;
    Visible = hexData.Visible;
    // Saves are outside input: keep discovery a fraction whatever the file says.
    float discovery = hexData.DiscoveryProgress;
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    // The line below then turns 1.7 into 1, and both -0.2 and NaN into 0.
    if (!(discovery >= 0.0f && discovery <= 1.0f)) {
        engine::Log::Warning("Cell " + std::to_string(tileIndex) + " has discovery " + std::to_string(discovery) +
                             " in the save; kept within 0..1.");
        discovery = discovery > 1.0f ? 1.0f : 0.0f;
    }
    discoverPercentage = discovery;
    UpdateVisibleMask();
    for (const HexAdditionalFeatureData& feature : hexData.AdditionalFeatures) {
        switch (feature.FeatureType) {
            case MapFeatures::Ruins: AddRuins(0); break;
            case MapFeatures::Tree: {
                float level = feature.FeatureLevel;
                // The lower limit matters beyond tidiness: a negative level would make AddForest
                // roll a random density instead of restoring one.
                if (!(level >= 0.0f && level <= 1.0f)) level = level > 1.0f ? 1.0f : 0.0f;
                AddForest(level);
                break;
            }
            case MapFeatures::Ruins2: AddRuins(1); break;
            default: break;
        }
    }
}

std::vector<engine::SpriteRenderer*> HexTileParent::GetTreeSpriteRenderers() const {
    const HexTile* tile = hexTile.Get();
    const HexAdditionalFeature* forest = tile ? tile->GetAdditionalFeature(MapFeatures::Tree) : nullptr;
    const engine::Object* picture = forest ? forest->GameObj.Get() : nullptr;
    if (!picture) return {};
    return picture->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void HexTileParent::DestroyGameObj() {
    HideAndDestroy(MapCoveredTile);
    HideAndDestroy(MapCoveredTileNotVisible);
    // Has to run while the HexTile still exists, since it takes down the forest or ruins and has
    // the neighbours redo their joins.
    if (HexTile* tile = hexTile.Get()) tile->RemoveAllAdditionalFeatures();
    // The borders, markers and debug children hang under the cell object and go with it.
    HideAndDestroy(hexGameObject);
    hexTile.Reset();
    // From here MarkerHolder returns null, so a late request to show a border or marker makes
    // nothing until Create has run again.
    objectsMade = false;
}

// ---- Discovery and fog ----------------------------------------------------------------

void HexTileParent::SetMapCoverRate(float v) {
    Visited = true;
    // Raises discovery to v but never lowers it: 0.6 with v = 0.4 stays 0.6, and v = 1.3 ends at
    // 1.
    discoverPercentage = std::min(1.0f, std::max(discoverPercentage, v));
    UpdateVisibleMask();
}

void HexTileParent::UncoverAllAround(float value) {
    SetMapCoverRate(value);
    for (HexTileParent* neighbour : GetRoundHexes()) neighbour->SetMapCoverRate(value);
}

void HexTileParent::TryAddUncoverValue(float ToAdd) {
    // The test keeps a cell already known better from being pulled down to the limit: 0.7 plus 0.3
    // gives 0.8, while 0.9 stays 0.9. Visited is left alone here.
    if (discoverPercentage < 0.8f) discoverPercentage = std::min(0.8f, discoverPercentage + ToAdd);
    UpdateVisibleMask();
}

void HexTileParent::UnitUncaveringTile(float value) {
    Visited = true;
    // Adds to the progress and may pass the 0.8 that limits TryAddUncoverValue: 0.7 plus 0.2 gives
    // 0.9, and the sum stops at 1.
    discoverPercentage = std::min(1.0f, discoverPercentage + value);
    UpdateVisibleMask();
}

void HexTileParent::SetVisible(bool vis) { SetVisible(vis, MapEnemy::GetEnemyOnTile(tileIndex)); }

// Sets the flags before the units check themselves, so they meet the new state. Losing sight
// leaves Visited as it was. The covers are not changed here; UpdateVisibleMask has to follow for
// the fog to show the new sight.
void HexTileParent::SetVisible(bool vis, const std::vector<Unit*>& enemiesHere) {
    Visible = vis;
    if (vis) Visited = true;
    for (Unit* unit : enemiesHere)
        if (unit) unit->CheckUnitVisible(-1);
}

void HexTileParent::UncoverThisByUnitEnter(const Unit& unit) { TryAddUncoverValue(unit.HexEnterUncoverRate()); }

// Applies discovery and sight together to both covers, so run it after a direct change to either
// field.
void HexTileParent::UpdateVisibleMask() {
    if (CommonAssets::DebugVERSION)
        if (engine::Object* debug = Debug1.Get()) debug->SetActive(Visible);
    UncoverTileStrategy::UpdateUncover(MapCoveredTile.Get(), MapCoveredTileNotVisible.Get(), discoverPercentage, Visible);
}
