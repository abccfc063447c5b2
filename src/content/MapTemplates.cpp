// Templates of the map cells: the four terrains with their edge pieces and peaks, the
// border pieces, the markers and the two fog covers. Offsets are in world units (the
// drawings' units / 100, y up). Depth inside a cell: ground, then edge pieces, then
// ridges, then peaks; the code places markers and covers in front.
#include <memory>
#include <string>

#include "engine/HitShape.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "engine/TextLabel.h"
#include "map/HexTile.h"
#include "map/MapTextPlate.h"
#include "map/UncoverTileStrategy.h"

namespace {

using engine::Object;
using engine::Vector3;

engine::SpriteRenderer* Picture(Object& obj, const std::string& sprite, int order = 0) {
    return obj.AddComponent<engine::SpriteRenderer>(engine::Resources::LoadSprite(sprite), order);
}

// A picture of the map's still layers, drawn through the renderer's cached chunks.
engine::SpriteRenderer* StillPicture(Object& obj, const std::string& sprite, int order = 0) {
    engine::SpriteRenderer* renderer = Picture(obj, sprite, order);
    renderer->SetStillLayer(true);
    return renderer;
}

Object& Child(Object& parent, const char* name, Vector3 local = {}) {
    Object* child = engine::CreateObject(name, &parent);
    child->SetLocalPosition(local);
    return *child;
}

// Edge k in the order UL, UR, R, DR, DL, L.
const char* const edgeDirections[6] = {"UL", "UR", "R", "DR", "DL", "L"};

// Edge pieces drawn exactly for their own edge ("Map/Extra/edges/<kind>_<DIR>").
void ExactEdges(Object& cell, const char* prefix, const char* kind, float depth, int order) {
    for (int k = 0; k < 6; ++k) {
        Object& piece = Child(cell, (std::string(prefix) + std::to_string(k)).c_str(), {0, 0, depth});
        StillPicture(piece, std::string("Map/Extra/edges/") + kind + "_" + edgeDirections[k], order);
    }
}

// Edge pieces sharing one drawing made for the UR edge, placed by flips: UL mirrors it,
// DL is it turned half round, DR both. R and L (shorter edges) take it turned 63.43
// degrees, scaled to the shorter edge (137 / 153.2) and moved so both of its ends land on
// the edge's corners, lining up with the slanted pieces beside them. The winter look swaps
// this one drawing on all six pieces, so they cannot use per-edge drawings.
void SharedEdges(Object& cell, const char* prefix, const char* sprite, float depth, int order) {
    struct Placement {
        float rotation;
        bool flipX;
        float scale;
        float x, y;
    };
    static constexpr float Short = 137.0f / 153.2f;
    static constexpr Placement placements[6] = {
        {0.0f, true, 1.0f, 0.0f, 0.0f},            // UL
        {0.0f, false, 1.0f, 0.0f, 0.0f},           // UR
        {-63.43f, false, Short, 0.275f, 0.137f},   // R
        {180.0f, true, 1.0f, 0.0f, 0.0f},          // DR
        {180.0f, false, 1.0f, 0.0f, 0.0f},         // DL
        {63.43f, true, Short, -0.275f, 0.137f},    // L
    };
    for (int k = 0; k < 6; ++k) {
        const Placement& at = placements[k];
        Object& piece = Child(cell, (std::string(prefix) + std::to_string(k)).c_str(), {at.x, at.y, depth});
        piece.SetLocalRotation(at.rotation);
        piece.SetLocalScale({at.scale, at.scale, 1});
        StillPicture(piece, sprite, order)->SetFlipX(at.flipX);
    }
}

void CellBase(Object& cell, const char* ground) {
    cell.AddComponent<HexTile>();
    StillPicture(cell, ground, 0);
    cell.AddComponent<engine::HitShape>()->SetHexagon();
}

constexpr float EdgeDepth = -0.001f;
constexpr float RidgeDepth = -0.002f;
constexpr float PeakDepth = -0.003f;

// Which of the sea's three decorations the next water cell takes, and whether mirrored: a
// small sequence of its own, so the map's random numbers stay as they were.
unsigned seaState = 17u;
const engine::StaticReset seaReset([] { seaState = 17u; });
int NextSeaLook() {
    seaState = seaState * 1103515245u + 12345u;
    return static_cast<int>((seaState >> 16) % 6u);
}

const bool waterRegistered = engine::Resources::RegisterTemplate("Prefabs/HexWatter2", [](Object& cell) {
    CellBase(cell, "Map/Extra/waterHex");
    const int look = NextSeaLook();
    Object& ripples = Child(cell, "Ripples", {0, 0, EdgeDepth * 0.5f});
    StillPicture(ripples, "Map/Extra/waterRipples" + std::to_string(look % 3 + 1), 0)->SetFlipX(look >= 3);
    SharedEdges(cell, "H", "Map/HexTypes/desert/edgew2", EdgeDepth, 1);
});

const bool grassRegistered = engine::Resources::RegisterTemplate("Prefabs/Grass/HexGrass", [](Object& cell) {
    CellBase(cell, "Map/HexTypes/grassTile/Grass5");
});

const bool desertRegistered = engine::Resources::RegisterTemplate("Prefabs/HexDesert", [](Object& cell) {
    CellBase(cell, "Map/HexTypes/desert/dessertHexNew2");
    ExactEdges(cell, "H", "desertGrass", EdgeDepth, 1);
    ExactEdges(cell, "W", "desertWater", EdgeDepth, 2);
});

const bool mountainRegistered = engine::Resources::RegisterTemplate("Prefabs/HexMountain", [](Object& cell) {
    CellBase(cell, "Map/HexTypes/mountains/Mountain2");
    ExactEdges(cell, "H", "mountainWater", EdgeDepth, 1);
    ExactEdges(cell, "W", "mountainDesert", EdgeDepth, 2);
    ExactEdges(cell, "mountain", "mountainRidge", RidgeDepth, 0);
    // Peaks toward the neighbouring mountains; listed far (upper) first so nearer ones draw over.
    struct Peak {
        const char* name;
        float x, y;
    };
    static constexpr Peak peaks[7] = {{"Mt1", -0.60f, 0.62f}, {"Mt0", 0.80f, 0.22f}, {"Mt6", -0.92f, -0.28f},
                                      {"Mt3", 0.88f, -0.30f}, {"Mt4", -0.58f, -0.62f}, {"Mt2", 0.48f, -0.70f},
                                      {"Mt5", -0.16f, -0.82f}};
    for (const Peak& peak : peaks) StillPicture(Child(cell, peak.name, {peak.x, peak.y, PeakDepth}), "Map/HexTypes/mountains/MountainSingle");
});

// ---- Border pieces, one per edge of an owned cell ----
void BorderPiece(Object& piece, int k) {
    static const char* const sprites[6] = {"Map/Extra/border/Border0_UL", "Map/Extra/border/Border1_UR",
                                           "Map/Extra/border/Border2_R",  "Map/Extra/border/Border3_DR",
                                           "Map/Extra/border/Border4_DL", "Map/Extra/border/Border5_L"};
    StillPicture(piece, sprites[k]);
}
const bool select1Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select1", [](Object& o) { BorderPiece(o, 0); });
const bool select2Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select2", [](Object& o) { BorderPiece(o, 1); });
const bool select3Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select3", [](Object& o) { BorderPiece(o, 2); });
const bool select4Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select4", [](Object& o) { BorderPiece(o, 3); });
const bool select5Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select5", [](Object& o) { BorderPiece(o, 4); });
const bool select6Registered = engine::Resources::RegisterTemplate("Prefabs/Border/Select6", [](Object& o) { BorderPiece(o, 5); });

// ---- Markers ----
const bool selectSmallRegistered = engine::Resources::RegisterTemplate("Prefabs/SelectSmall", [](Object& marker) {
    Picture(marker, "Map/Extra/SelectSmall");
});

const bool unitCanMoveRegistered = engine::Resources::RegisterTemplate("Prefabs/UnitCanMove", [](Object& marker) {
    // Drawn white: the code tints it dark blue, or red over an enemy.
    Picture(marker, "Map/Extra/UnitCanMove");
    Picture(Child(marker, "Target", {0, 0, -0.001f}), "Map/Extra/Target", 1);
    // The step number stays hidden until a path shows it; bold on a dark plate, so it
    // reads on snow as well as on grass. The marker itself lies over the fog covers.
    Object& steps = Child(marker, "Steps", {0, -0.55f, -0.002f});
    steps.AddComponent<engine::TextLabel>("0", 0.4f, engine::Color(0.925f, 0.902f, 0.839f))->SetBold(true);
    steps.AddComponent<MapTextPlate>(0.3f);
    steps.SetActive(false);
});

// ---- Fog covers, and the developer's debug markers the debug version hangs on them ----
// A fog cover is cut to its cell (see UncoverTileStrategy::CutToCell) and kept with the
// other covers, above what moves under the fog.
void FogCover(Object& cover, const std::string& sprite, bool opaque) {
    engine::SpriteRenderer* renderer = StillPicture(cover, sprite);
    UncoverTileStrategy::CutToCell(*renderer, opaque);
    renderer->SetCoverLayer(true);
}

const bool coverRegistered = engine::Resources::RegisterTemplate("Prefabs/map/MapTileCovered", [](Object& cover) {
    FogCover(cover, "Map/MapCover/Covered", true);
});

const bool dimmedCoverRegistered = engine::Resources::RegisterTemplate("Prefabs/map/MapTileCovered2", [](Object& cover) {
    FogCover(cover, "Map/Extra/coveredDim", false);
});

// The cell places them on the cover.
const bool debug1Registered = engine::Resources::RegisterTemplate("Prefabs/map/Debug1", [](Object& debug1) {
    Picture(debug1, "Map/Extra/Target", 1)->SetColour(engine::Color(0.3f, 0.9f, 0.3f, 1));
});

const bool debug2Registered = engine::Resources::RegisterTemplate("Prefabs/map/Debug2", [](Object& debug2) {
    Child(debug2, "txt").AddComponent<engine::TextLabel>("x", 0.5f, engine::Color::White());
});

}  // namespace
