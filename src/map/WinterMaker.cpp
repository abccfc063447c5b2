/*
 * Gives everything drawn on one map cell its summer or winter look, in either direction.
 * MakeTileWinter goes through clouds, terrain, features, the town or camp at a centre, and the
 * city's buildings, handing features to ApplyFeatureLooks and towns to ShowTownLook. Each step
 * loads its summer and winter sprites on first need into static pairs, picks one with Season and
 * hands it over through SetSprite. Absent objects, renderers and sprites are passed over at each
 * step, so one gap doesn't stop the rest.
 */
#include "map/WinterMaker.h"

#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "cities/Building.h"
#include "cities/CityBuildingBase.h"
#include "cities/Farm.h"
#include "cities/PlayerCity.h"
#include "cities/TreeCutOffOnMap.h"
#include "cities/WatchTower.h"
#include "map/CommonAssets.h"
#include "units/EnemyCamp.h"
#include "units/SpiderNest.h"

using SpritePtr = WinterMaker::SpritePtr;

// These pairs stay null until a cell first needs them. They are static, so cells of one kind share
// the same two sprites, and changing a sprite in place would show on all of those cells.
SpritePtr WinterMaker::mgrassSummerTile, WinterMaker::mgrassWinterTile;
SpritePtr WinterMaker::mWatterGrassSummerTile, WinterMaker::mWatterGrassWinterTile;
SpritePtr WinterMaker::mMountSummerTile, WinterMaker::mMountWinterTile;
SpritePtr WinterMaker::mMountDesSummerTile, WinterMaker::mMountDesWinterTile;
SpritePtr WinterMaker::mMount2SummerTile, WinterMaker::mMount2WinterTile;
SpritePtr WinterMaker::mDesertSummerTile, WinterMaker::mDesertWinterTile;
SpritePtr WinterMaker::mDesertGrassSummerTile, WinterMaker::mDesertGrassWinterTile;
SpritePtr WinterMaker::mtreeSummer, WinterMaker::mtreeWinter;
SpritePtr WinterMaker::treeNestSummer, WinterMaker::treeNestWinter;
SpritePtr WinterMaker::mruins1Summer, WinterMaker::mruins1Winter;
SpritePtr WinterMaker::mSpiderNestEmptySummer, WinterMaker::mSpiderNestEmptyWinter;
SpritePtr WinterMaker::mSpiderNestNotEmptySummer, WinterMaker::mSpiderNestNotEmptyWinter;
SpritePtr WinterMaker::citySummer, WinterMaker::cityWinter, WinterMaker::citySummer2, WinterMaker::cityWinter2,
    WinterMaker::citySummer3, WinterMaker::cityWinter3;
// The walled towns mirror the three sizes above, so a town's look is picked by size, walls and
// season.
SpritePtr WinterMaker::citySummerWall, WinterMaker::cityWinterWall, WinterMaker::citySummer2Wall,
    WinterMaker::cityWinter2Wall, WinterMaker::citySummer3Wall, WinterMaker::cityWinter3Wall;
SpritePtr WinterMaker::campSummer, WinterMaker::campWinter;
SpritePtr WinterMaker::farmSummer, WinterMaker::farmWinter;
SpritePtr WinterMaker::treeCutSummer, WinterMaker::treeCutWinter;
SpritePtr WinterMaker::watchTowerSummer, WinterMaker::watchTowerWinter;

namespace {

// Loads a summer/winter pair together the first time either is asked for. The sprites
// are copies, so a change to one cell's look never reaches the shared resource.
void LoadPair(SpritePtr& summer, SpritePtr& winter, const char* summerPath, const char* winterPath) {
    // One loaded half is enough to count the pair as done, so a missing partner stays null. When
    // both are missing, the next call tries again.
    if (summer || winter) return;
    auto copy = [](const char* path) -> SpritePtr {
        SpritePtr resource = engine::Resources::LoadSprite(path);
        // Copying only when the resource exists keeps a missing picture as null, which SetSprite
        // and the gates below test for.
        return resource ? std::make_shared<engine::Sprite>(*resource) : nullptr;
    };
    summer = copy(summerPath);
    winter = copy(winterPath);
}

// Returns a reference to the chosen argument, not a copy. ShowTownLook keeps its address, so the
// arguments must outlive the call, as the static pairs do.
const SpritePtr& Season(const SpritePtr& summer, const SpritePtr& winter, bool isWinter) {
    return isWinter ? winter : summer;
}

// A null sprite leaves the renderer with the picture it has, so a missing seasonal drawing never
// blanks an object.
void SetSprite(engine::SpriteRenderer* renderer, const SpritePtr& sprite) {
    if (renderer && sprite) renderer->SetSprite(sprite);
}

// Accepting null lets the result of FindChild be passed straight in; a cell without that child
// then ends in a null renderer, which the callers skip.
engine::SpriteRenderer* RendererOf(const engine::Object* obj) {
    return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

const char* const hNames[6] = {"H0", "H1", "H2", "H3", "H4", "H5"};
const char* const wNames[6] = {"W0", "W1", "W2", "W3", "W4", "W5"};
const char* const peakNames[7] = {"Mt0", "Mt1", "Mt2", "Mt3", "Mt4", "Mt5", "Mt6"};

// Edge pieces keep their sprites; in winter they are simply not drawn.
void DrawPiecesInSummerOnly(engine::Object* terrain, const char* const (&names)[6], bool isWinter) {
    // Summer must switch the renderers back on, so the flag is written on each call and not only
    // in winter.
    for (const char* name : names)
        if (auto* renderer = RendererOf(terrain->FindChild(name))) renderer->SetEnabled(!isWinter);
}

// Edge pieces that stay drawn in winter (mountain ridges, a desert's surf) have their
// own drawing per edge; they take its snowy twin so a winter range is white throughout.
struct EdgePairs {
    SpritePtr summer[6], winter[6];
    // Covers all six pairs with a single attempt. LoadPair alone would try a fully missing pair
    // again for each cell.
    bool loaded = false;
};
// The child is found by prefix and number, the picture by kind and direction: with "mountainRidge"
// and k = 2, child "mountain2" takes "Map/Extra/edges/mountainRidge_R", or the same path with
// "_Snow" in winter. The direction names must keep the order of the TileKey bits, or the edges
// would get each other's drawings.
void SwapEdgePieces(engine::Object* terrain, const char* prefix, const char* kind, EdgePairs& pairs, bool isWinter) {
    static const char* const directions[6] = {"UL", "UR", "R", "DR", "DL", "L"};
    if (!pairs.loaded) {
        pairs.loaded = true;
        for (int k = 0; k < 6; ++k) {
            const std::string base = std::string("Map/Extra/edges/") + kind + "_" + directions[k];
            LoadPair(pairs.summer[k], pairs.winter[k], base.c_str(), (base + "_Snow").c_str());
        }
    }
    for (int k = 0; k < 6; ++k)
        SetSprite(RendererOf(terrain->FindChild(prefix + std::to_string(k))), Season(pairs.summer[k], pairs.winter[k], isWinter));
}
// One set for each kind of edge. Sharing a set would give the second kind the first kind's
// drawings, since the loaded flag stops any further load.
EdgePairs ridgePairs, surfPairs;

// A spider nest owns the cell: its forest takes the webbed trees.
bool OwnedBySpiderNest(const HexTileParent& hex) { return dynamic_cast<const SpiderNest*>(hex.CityOwner) != nullptr; }

}  // namespace

// The whole look is set afresh from isWinter with no memory of the previous season, so the call
// can be repeated, for example after a building is added to the cell.
void WinterMaker::MakeTileWinter(HexTileParent& hex, bool isWinter) {
    // 1. Clouds: a land cell gets them at its first season look, shown in winter only.
    hex.SetCloudsVisible(isWinter);

    // 2. Terrain.
    if (engine::Object* terrain = hex.hexGameObject.Get()) {
        // Only the ground and its edge children depend on the terrain type. Types without a case
        // keep their look, while the later steps still run for them.
        switch (hex.TerrainType) {
            case MapTileFactory::Water:
                LoadPair(mWatterGrassSummerTile, mWatterGrassWinterTile, "Map/HexTypes/desert/edgew2",
                         "Map/HexTypes/desert/edgew2_winter");
                // Water changes only its H pieces, the ones facing grass; the water ground itself
                // is not given a sprite.
                for (const char* name : hNames)
                    SetSprite(RendererOf(terrain->FindChild(name)),
                              Season(mWatterGrassSummerTile, mWatterGrassWinterTile, isWinter));
                break;
            case MapTileFactory::Grass:
                LoadPair(mgrassSummerTile, mgrassWinterTile, "Map/HexTypes/grassTile/Grass5",
                         "Map/HexTypes/grassTile/Grass4_Snow3");
                SetSprite(RendererOf(terrain), Season(mgrassSummerTile, mgrassWinterTile, isWinter));
                break;
            case MapTileFactory::Mountain:
                LoadPair(mMountSummerTile, mMountWinterTile, "Map/HexTypes/mountains/Mountain2",
                         "Map/HexTypes/mountains/Mountain2_winter2");
                LoadPair(mMountDesSummerTile, mMountDesWinterTile, "Map/HexTypes/desert/edgeMountainDesert",
                         "Map/HexTypes/desert/edgeMountainDesert_Snow2");
                LoadPair(mMount2SummerTile, mMount2WinterTile, "Map/HexTypes/mountains/MountainSingle",
                         "Map/HexTypes/mountains/MountainSingle_Winter2");
                SetSprite(RendererOf(terrain), Season(mMountSummerTile, mMountWinterTile, isWinter));
                // This sprite is never given to a renderer; it serves only as a condition. Without
                // the season's drawing, the W and H pieces keep their present state instead of
                // being switched.
                if (Season(mMountDesSummerTile, mMountDesWinterTile, isWinter)) {
                    DrawPiecesInSummerOnly(terrain, wNames, isWinter);
                    DrawPiecesInSummerOnly(terrain, hNames, isWinter);
                }
                // Peaks take a sprite and nothing else, so a peak hidden by the edge rule is not
                // brought back by a change of season.
                for (const char* name : peakNames)
                    SetSprite(RendererOf(terrain->FindChild(name)), Season(mMount2SummerTile, mMount2WinterTile, isWinter));
                SwapEdgePieces(terrain, "mountain", "mountainRidge", ridgePairs, isWinter);
                break;
            case MapTileFactory::Desert:
                LoadPair(mDesertSummerTile, mDesertWinterTile, "Map/HexTypes/desert/dessertHexNew2",
                         "Map/HexTypes/desert/pustynia_snieg");
                LoadPair(mDesertGrassSummerTile, mDesertGrassWinterTile, "Map/HexTypes/desert/edge",
                         "Map/HexTypes/desert/edge_Winter");
                SetSprite(RendererOf(terrain), Season(mDesertSummerTile, mDesertWinterTile, isWinter));
                // Only the H pieces, toward grass, vanish in winter. The W pieces are left out
                // because the surf swap below gives them a snowy drawing instead. As with
                // mountains, the edge sprite is only the condition.
                if (Season(mDesertGrassSummerTile, mDesertGrassWinterTile, isWinter))
                    DrawPiecesInSummerOnly(terrain, hNames, isWinter);
                SwapEdgePieces(terrain, "W", "desertWater", surfPairs, isWinter);
                break;
            default:
                break;
        }
    }

    // 3 to 5. The features; one whose picture is gone is passed over, and the look goes
    // on with the rest of the cell, so a town or farm beside it still takes the season.
    if (HexTile* tile = hex.hexTile.Get()) ApplyFeatureLooks(hex, *tile, isWinter);

    // 6. The centre: a player town by its walls and size, or a bandit camp.
    if (hex.isCityCenter) {
        // The town picture hangs on the city's object, not on the cell, so only the centre cell
        // changes it; the other cells of the city need not repeat the work.
        if (auto* city = dynamic_cast<PlayerCity*>(hex.CityOwner)) {
            if (engine::Object* cityObject = city->Owner()) ShowTownLook(*city, *cityObject, isWinter);
        } else if (const auto* camp = dynamic_cast<const EnemyCamp*>(hex.CityOwner)) {
            if (engine::Object* campObject = camp->Owner())
                if (engine::Object* picture = campObject->FindChild("Town")) {
                    LoadPair(campSummer, campWinter, "Map/buildings/barbarianCamp2_small",
                             "Map/buildings/barbarianCamp2_small_Snow");
                    SetSprite(RendererOf(picture), Season(campSummer, campWinter, isWinter));
                }
        }
    }

    // 7. The player's map buildings on this cell; construction sites and gatherers keep
    // their look.
    if (auto* city = dynamic_cast<PlayerCity*>(hex.CityOwner)) {
        // The list holds the buildings of the whole city, so it is filtered by cell: with farms on
        // cells 40 and 41, the call for cell 40 changes only the first. The second farm follows
        // when its own cell is handled.
        for (Building* building : city->mBuildings) {
            if (!building || building->TileIndex != hex.tileIndex) continue;
            engine::Object* obj = building->Owner();
            if (!obj) continue;
            // The picture sits in a named child, "farmImage" for farms and "IMG" for the other
            // two, so a renamed child would silently keep its old season. A building of another
            // type matches no branch and is left alone.
            if (dynamic_cast<Farm*>(building)) {
                LoadPair(farmSummer, farmWinter, "Map/buildings/farm3", "Map/buildings/farm3_Snow");
                SetSprite(RendererOf(obj->FindChild("farmImage")), Season(farmSummer, farmWinter, isWinter));
            } else if (dynamic_cast<TreeCutOffOnMap*>(building)) {
                LoadPair(treeCutSummer, treeCutWinter, "Map/buildings/WoodCutter/WoodCuttSummer",
                         "Map/buildings/WoodCutter/WoodCuttWinter");
                SetSprite(RendererOf(obj->FindChild("IMG")), Season(treeCutSummer, treeCutWinter, isWinter));
            } else if (dynamic_cast<WatchTower*>(building)) {
                LoadPair(watchTowerSummer, watchTowerWinter, "Map/buildings/tower1/towerSummer",
                         "Map/buildings/tower1/towerWinter");
                SetSprite(RendererOf(obj->FindChild("IMG")), Season(watchTowerSummer, watchTowerWinter, isWinter));
            }
        }
    }
}

// The three features are independent, so a cell may have several of them, and a missing one only
// skips its own block.
void WinterMaker::ApplyFeatureLooks(HexTileParent& hex, HexTile& tile, bool isWinter) {
    // 3. Forest.
    HexAdditionalFeature* forest = tile.GetAdditionalFeature(CommonAssets::MapFeatures::Tree);
    if (forest && forest->GameObj) {
        // Decided before loading, so the webbed sprites are loaded only once a forest owned by a
        // nest turns up.
        const bool nest = OwnedBySpiderNest(hex);
        LoadPair(mtreeSummer, mtreeWinter, "Map/tree/trees", "Map/tree/treeSnow");
        if (nest)
            LoadPair(treeNestSummer, treeNestWinter, "Map/buildings/nest/treeNest1_4",
                     "Map/buildings/nest/treeNest1_4W");
        // Whichever pair is used, it is given only when the ordinary tree sprite of the season is there.
        const SpritePtr& gate = Season(mtreeSummer, mtreeWinter, isWinter);
        const SpritePtr& sprite = nest ? Season(treeNestSummer, treeNestWinter, isWinter) : gate;
        // With the winter tree missing, even a nest's forest keeps its summer look, though its own
        // winter sprite may be loaded.
        if (gate)
            for (engine::SpriteRenderer* renderer : hex.GetTreeSpriteRenderers()) SetSprite(renderer, sprite);
    }

    // 4. Ruins.
    HexAdditionalFeature* ruins = tile.GetAdditionalFeature(CommonAssets::MapFeatures::Ruins);
    // The null result covers both a cell without ruins and a feature whose object is gone, so the
    // pair isn't loaded for either.
    if (engine::Object* obj = ruins ? ruins->GameObj.Get() : nullptr) {
        LoadPair(mruins1Summer, mruins1Winter, "Map/MapModyfications/rouins1", "Map/MapModyfications/rouins1_winter");
        SetSprite(RendererOf(obj), Season(mruins1Summer, mruins1Winter, isWinter));
    }

    // 5. Nest ruins.
    HexAdditionalFeature* nestRuins = tile.GetAdditionalFeature(CommonAssets::MapFeatures::Ruins2);
    if (engine::Object* obj = nestRuins ? nestRuins->GameObj.Get() : nullptr) {
        LoadPair(mSpiderNestEmptySummer, mSpiderNestEmptyWinter, "Map/buildings/nest/N1EmptySummer",
                 "Map/buildings/nest/N1SnowNest2");
        LoadPair(mSpiderNestNotEmptySummer, mSpiderNestNotEmptyWinter, "Map/buildings/nest/N1NestSummer2",
                 "Map/buildings/nest/SpiderNestWinter");
        // The same ground object shows both states: the occupied picture while a SpiderNest owns
        // the cell, the empty one under any other owner or none.
        if (auto* renderer = RendererOf(obj))
            SetSprite(renderer, OwnedBySpiderNest(hex)
                                    ? Season(mSpiderNestNotEmptySummer, mSpiderNestNotEmptyWinter, isWinter)
                                    : Season(mSpiderNestEmptySummer, mSpiderNestEmptyWinter, isWinter));
    }
}

// Picks the town picture in two steps, first the small town for the walls and season, then a
// larger one by size. The trees beside the town follow on their own.
void WinterMaker::ShowTownLook(const PlayerCity& city, engine::Object& cityObject, bool isWinter) {
    constexpr const char* town = "Map/buildings/town/";
    // Returns a temporary string whose c_str() lives until the end of the full LoadPair call. That
    // is long enough, because LoadPair uses the path only while it runs; storing the pointer would
    // leave it dangling.
    auto path = [&](const char* name) { return std::string(town) + name; };
    LoadPair(citySummer, cityWinter, path("styleTown").c_str(), path("styleTown_Winter").c_str());
    LoadPair(citySummer2, cityWinter2, path("styleTown2").c_str(), path("styleTown2_Winter").c_str());
    LoadPair(citySummer3, cityWinter3, path("styleTown3").c_str(), path("styleTown3_Winter").c_str());
    LoadPair(citySummerWall, cityWinterWall, path("styleTownWalls").c_str(), path("styleTown_Walls_Winter").c_str());
    LoadPair(citySummer2Wall, cityWinter2Wall, path("styleTown2_Walls").c_str(),
             path("styleTown2_Winter_walls").c_str());
    LoadPair(citySummer3Wall, cityWinter3Wall, path("styleTown3_walls").c_str(),
             path("styleTown3_Winter_Walls").c_str());

    engine::Object* picture = cityObject.FindChild("Town");
    if (!picture) return;
    const bool walls = city.HasCityBuilding(CityBuildingBase::ID_WALLS);
    // The small town of the season and wall state stands for the whole set being there.
    const SpritePtr& small = walls ? Season(citySummerWall, cityWinterWall, isWinter) : Season(citySummer, cityWinter, isWinter);
    if (small) {
        // Starts at the small town, which is what any size other than Medium or Large keeps. A
        // walled Medium town in winter moves on to cityWinter2Wall.
        const SpritePtr* sprite = &small;
        switch (city.GetCitySize()) {
            case CommonAssets::Medium:
                sprite = walls ? &Season(citySummer2Wall, cityWinter2Wall, isWinter) : &Season(citySummer2, cityWinter2, isWinter);
                break;
            case CommonAssets::Large:
                sprite = walls ? &Season(citySummer3Wall, cityWinter3Wall, isWinter) : &Season(citySummer3, cityWinter3, isWinter);
                break;
            default:
                break;
        }
        // A missing larger picture does not fall back to the small one: SetSprite ignores the null
        // and the town keeps what it shows.
        SetSprite(RendererOf(picture), *sprite);
    }
    // Shares the pair with the forests, so whichever is drawn first loads it for both. This stands
    // outside the test of the small town, so the trees take the season even when the town picture
    // can't.
    LoadPair(mtreeSummer, mtreeWinter, "Map/tree/trees", "Map/tree/treeSnow");
    if (engine::Object* trees = picture->FindChild("Tr1"))
        for (engine::SpriteRenderer* renderer : trees->GetComponentsInChildren<engine::SpriteRenderer>(true))
            SetSprite(renderer, Season(mtreeSummer, mtreeWinter, isWinter));
}
