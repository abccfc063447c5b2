/*
 * Checks what a map cell shows: edge pieces between terrains, tree groups, fog covers, borders,
 * move markers and ruins. The first three tests put tables of inputs to static rules; the others
 * build a small map through MapFixture and read the names, places and active flags of the objects
 * its cells made. Directions count UL, UR, R, DR, DL, L as 0 to 5, and the mask bits, edge piece
 * names and border indices follow that order. Indices grow upward row by row and odd rows sit
 * further right, so a neighbour's index depends on the row's parity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "cities/CityBase.h"
#include "engine/TextLabel.h"
#include "map/CommonAssets.h"
#include "map/HexAdditionalFeature.h"
#include "map/TerrainEdgeRule.h"

namespace {

constexpr int W = MapTileFactory::Water;
constexpr int G = MapTileFactory::Grass;
constexpr int M = MapTileFactory::Mountain;
constexpr int D = MapTileFactory::Desert;
using MapFeatures = CommonAssets::MapFeatures;
using Piece = TerrainEdgeRule::Piece;

TEST(TerrainEdgeRuleTest, WhichPieceShowsTowardWhichNeighbour) {
    struct Case {
        int cell;
        Piece piece;
        // Whether the cell has such a piece at all; without it the answer is false whatever the
        // terrains are.
        bool exists;
        int neighbour;
        bool shows;
    };
    // The letter of a piece does not fix the terrain it faces: desert shows H toward grass and W
    // toward water, but a mountain shows H toward water and W toward desert. The fifth row has a
    // missing piece, and the row before the mountain ones shows that water draws no W toward other
    // water.
    const std::vector<Case> cases = {
        {D, Piece::H, true, G, true},         {D, Piece::H, true, W, false},       {D, Piece::W, true, W, true},
        {D, Piece::W, true, G, false},        {D, Piece::H, false, G, false},      {W, Piece::H, true, G, true},
        {W, Piece::H, true, D, false},        {W, Piece::W, true, W, false},       {M, Piece::H, true, W, true},
        {M, Piece::W, true, D, true},         {M, Piece::Mountain, true, M, true}, {M, Piece::Mountain, true, G, false},
        {M, Piece::Mountain, false, M, false}, {G, Piece::H, true, W, false},       {8, Piece::H, true, G, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerrainEdgeRule::Shows(c.cell, c.piece, c.exists, c.neighbour), c.shows)
            << "cell " << c.cell << " piece " << static_cast<int>(c.piece) << " neighbour " << c.neighbour;
}

TEST(TerrainEdgeRuleTest, PeaksHiddenByMissingMountainNeighbours) {
    // bits: UL 0, UR 1, R 2, DR 3, DL 4, L 5
    struct Case {
        // A set bit means the neighbour on that side is a mountain; 0b000100 is bit 2, so only R
        // is one.
        uint8_t mountains;
        bool hidden[7];  // Mt0..Mt6
    };
    // A peak is hidden unless the one neighbour it depends on is a mountain: Mt1 needs UL, Mt0 and
    // Mt3 need R, Mt2 needs DR, and Mt4 to Mt6 need DL. UR and L carry no peak, so a mountain with
    // only those as mountain neighbours hides all seven.
    const std::vector<Case> cases = {
        {0b000000, {true, true, true, true, true, true, true}},
        {0b000010, {true, true, true, true, true, true, true}},  // UR only: hides nothing less
        {0b100000, {true, true, true, true, true, true, true}},  // L only
        {0b000001, {true, false, true, true, true, true, true}},  // UL keeps Mt1
        {0b000100, {false, true, true, false, true, true, true}}, // R keeps Mt0 and Mt3
        {0b001000, {true, true, false, true, true, true, true}},  // DR keeps Mt2
        {0b010000, {true, true, true, true, false, false, false}}, // DL keeps Mt4..Mt6
        {0b111111, {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases)
        for (int peak = 0; peak < 7; ++peak)
            EXPECT_EQ(TerrainEdgeRule::PeakHidden(peak, TileKey(c.mountains)), c.hidden[peak])
                << "mask " << int(c.mountains) << " peak " << peak;
}

TEST(ForestLookTest, DensityThresholdsAndFarmRule) {
    struct Case {
        float density;
        bool farm;
        bool shown[7];  // T1..T7
    };
    // Each group has a lowest density that still shows it, the limit included: 0.9 shows T1 and
    // 0.89 does not. Thinning therefore removes groups from T1 upward, and T7 goes last, below
    // 0.1. A farm leaves at most T7, and density still counts there: 0.1 shows it, 0.05 does not.
    const std::vector<Case> cases = {
        {1.0f, false, {true, true, true, true, true, true, true}},
        {0.9f, false, {true, true, true, true, true, true, true}},
        {0.89f, false, {false, true, true, true, true, true, true}},
        {0.75f, false, {false, true, true, true, true, true, true}},
        {0.6f, false, {false, false, true, true, true, true, true}},
        {0.45f, false, {false, false, false, true, true, true, true}},
        {0.3f, false, {false, false, false, false, true, true, true}},
        {0.2f, false, {false, false, false, false, false, true, true}},
        {0.1f, false, {false, false, false, false, false, false, true}},
        {0.09f, false, {false, false, false, false, false, false, false}},
        {0.0f, false, {false, false, false, false, false, false, false}},
        {0.9f, true, {false, false, false, false, false, false, true}},
        {0.1f, true, {false, false, false, false, false, false, true}},
        {0.05f, true, {false, false, false, false, false, false, false}},
    };
    // Groups count from 1 like the object names T1 to T7, so the expected value is read at group -
    // 1.
    for (const auto& c : cases)
        for (int group = 1; group <= 7; ++group)
            EXPECT_EQ(HexAdditionalFeature::TreeGroupShown(group, c.density, c.farm), c.shown[group - 1])
                << "density " << c.density << " farm " << c.farm << " T" << group;
}

class CellLooksTest : public MapFixture {};

TEST_F(CellLooksTest, CellObjectsAreMadeAsTheGameExpects) {
    BuildUniformMap(5, 4, G);
    HexTileParent& cell = Cell(7);
    ASSERT_TRUE(cell.hexGameObject);
    EXPECT_EQ(cell.hexGameObject.Get()->Name(), "MapTile7");
    ASSERT_TRUE(cell.hexTile);
    EXPECT_EQ(cell.hexTile.Get()->parent, &cell);
    EXPECT_EQ(cell.Position(), HexTileParent::GetSpawnPosition(7));
    ASSERT_TRUE(cell.MapCoveredTileNotVisible);
    EXPECT_FALSE(cell.MapCoveredTileNotVisible.Get()->ActiveSelf());
    ASSERT_TRUE(cell.MapCoveredTile);
    // A smaller z is nearer the viewer. The fog at -0.1 is the mark for the depths checked below:
    // borders at -0.03 and the small selection at -0.04 lie behind it, the move marker at -0.12
    // lies in front.
    EXPECT_FLOAT_EQ(cell.MapCoveredTile.Get()->Position().z, -0.1f);
    // Borders, markers and the debug markers are not made for a new cell, which most
    // cells of a map never show.
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(cell.SelectPiece(k)) << k;
    // The handles themselves must be empty; an object that exists but is inactive would fail here.
    for (auto* unmade : {&cell.SelectSmall, &cell.UnitMoveOkTile, &cell.UnitMoveOkTiletarget, &cell.Debug1,
                         &cell.Debug2, &cell.Debug3, &cell.Debug4})
        EXPECT_FALSE(*unmade);

    // Made on first need: hidden, under the cell object, in front of the ground (the
    // borders and the selection behind the fog, the move area over it); once only.
    cell.MakeSelectPieces();
    const std::string pieceNames[6] = {"Select1", "Select2", "Select3", "Select4", "Select5", "Select6"};
    // SelectPiece counts from 0 but the object names count from 1, so piece 0 is "Select1".
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(cell.SelectPiece(k)) << k;
        engine::Object* piece = cell.SelectPiece(k).Get();
        EXPECT_EQ(piece->Name(), pieceNames[k]);
        EXPECT_FALSE(piece->ActiveSelf());
        EXPECT_EQ(piece->Parent(), cell.hexGameObject.Get());
        EXPECT_FLOAT_EQ(piece->Position().z, -0.03f);
    }
    engine::Object* small = cell.MakeSelectSmall();
    engine::Object* marker = cell.MakeUnitMoveMarker();
    ASSERT_TRUE(small && marker);
    // A repeated call must return the same object. A new one would leave the first hanging under
    // the cell while the handle points elsewhere.
    EXPECT_EQ(cell.MakeSelectSmall(), small);
    EXPECT_EQ(cell.MakeUnitMoveMarker(), marker);
    EXPECT_EQ(cell.SelectSmall.Get(), small);
    EXPECT_EQ(cell.UnitMoveOkTile.Get(), marker);
    EXPECT_FLOAT_EQ(small->Position().z, -0.04f);
    EXPECT_FLOAT_EQ(marker->Position().z, -0.12f);
    // Position is read in world space, so this shows that the marker lies on cell 7 itself and not
    // at the map's origin.
    EXPECT_FLOAT_EQ(marker->Position().x, HexTileParent::GetSpawnPosition(7).x);
    for (engine::Object* o : {small, marker}) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), cell.hexGameObject.Get());
    }
    // MakeUnitMoveMarker fills this handle as well; no separate call makes the target.
    ASSERT_TRUE(cell.UnitMoveOkTiletarget);
    EXPECT_EQ(cell.UnitMoveOkTiletarget.Get()->Name(), "Target");
    EXPECT_FALSE(cell.UnitMoveOkTiletarget.Get()->ActiveSelf());
    // Showing the can-move marker for the move area shows no step number until a path does.
    engine::Object* steps = marker->FindChild("Steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->ActiveSelf());
    // The fog is drawn in front of the ground, the edges and the forest.
    EXPECT_LT(cell.MapCoveredTile.Get()->Position().z, cell.SelectPiece(0).Get()->Position().z);

    // Hiding what was never made makes nothing.
    HexTileParent& other = Cell(8);
    // Nothing has been made for cell 8 yet, so a hide that created its object on the way would
    // leave a filled handle behind.
    other.ShowSelectSmall(false);
    other.ShowUnitCanMove(false, false);
    EXPECT_FALSE(other.SelectSmall);
    EXPECT_FALSE(other.UnitMoveOkTile);
    // Showing makes the object when it is needed, so a caller does not have to call
    // MakeSelectSmall first.
    other.ShowSelectSmall(true);
    ASSERT_TRUE(other.SelectSmall);
    EXPECT_TRUE(other.SelectSmall.Get()->ActiveSelf());
}

// The debug version hangs its markers on both covers, turned with them.
TEST_F(CellLooksTest, DebugMarkersOnlyInTheDebugVersion) {
    // Has to be set before the map is built, because the markers are made together with the cells.
    CommonAssets::DebugVERSION = true;
    BuildUniformMap(3, 3, G);
    HexTileParent& cell = Cell(4);
    for (auto* debug : {&cell.Debug1, &cell.Debug2, &cell.Debug3, &cell.Debug4}) ASSERT_TRUE(*debug);
    EXPECT_EQ(cell.Debug1.Get()->Parent(), cell.MapCoveredTile.Get());
    EXPECT_EQ(cell.Debug3.Get()->Parent(), cell.MapCoveredTileNotVisible.Get());
    EXPECT_EQ(cell.Debug2.Get()->LocalPosition(), engine::Vector3(0, -0.3f, -0.001f));
    // The cover may have been turned half round by a random draw, which turns the marker's offset
    // with it. With the cover at y = 2, Debug1 stands at 2.5 on an unturned cover and at 1.5 on a
    // turned one.
    const float turn = cell.MapCoveredTile.Get()->LocalRotation() == 180.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(cell.Debug1.Get()->Position().y, cell.MapCoveredTile.Get()->Position().y + turn * 0.5f, 1e-4f);
    engine::Object* txt = cell.Debug2.Get()->FindChild("txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->GetComponent<engine::TextLabel>()->Text(), "x");
}

TEST_F(CellLooksTest, CoversTurnHalfRoundOnLowDraws) {
    // The source must be in place before the build, as the covers draw while cells are made. The
    // two queued draws go to the covers of cell 0, MapCoveredTile first: 9 turns it and 10 leaves
    // the other as it is, so the limit lies between them.
    auto lowest = std::make_shared<engine::ScriptedRandom>(engine::ScriptedRandom::Fallback::Lowest);
    lowest->PushInt(9);
    lowest->PushInt(10);
    engine::Random::SetSource(lowest);
    BuildUniformMap(3, 3, W);
    EXPECT_FLOAT_EQ(Cell(0).MapCoveredTile.Get()->LocalRotation(), 180.0f);
    EXPECT_FLOAT_EQ(Cell(0).MapCoveredTileNotVisible.Get()->LocalRotation(), 0.0f);
}

TEST_F(CellLooksTest, EdgeOverlaysOfTheExamples) {
    // 5 x 3 map; the cell under test is 7 (row 1, odd, col 2): L = 6, R = 8,
    // UL = 12, UR = 13, DL = 2, DR = 3.
    struct Case {
        const char* what;
        int cell;
        // Pairs of a cell index and the terrain that cell gets.
        std::vector<std::pair<int, int>> neighbours;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // In the third case water at UL gives H0, desert at DR gives W3 and the mountain at DL gives
    // mountain4, and that same neighbour keeps Mt4 to Mt6. In the second, the mountain at UR gives
    // mountain1 but keeps no peak.
    const std::vector<Case> cases = {
        {"desert between grass at R and water at L",
         D,
         {{8, G}, {6, W}, {12, M}, {13, M}, {2, M}, {3, M}},
         {"H2", "W5"},
         {"H0", "H1", "H3", "H4", "H5", "W0", "W1", "W2", "W3", "W4"}},
        {"mountain whose only mountain neighbour is UR",
         M,
         {{13, M}, {12, G}, {8, G}, {3, G}, {2, G}, {6, G}},
         {"mountain1"},
         {"mountain0", "mountain2", "mountain3", "mountain4", "mountain5", "Mt0", "Mt1", "Mt2", "Mt3", "Mt4", "Mt5", "Mt6",
          "H0", "H1", "H2", "H3", "H4", "H5", "W0", "W1", "W2", "W3", "W4", "W5"}},
        {"mountain between water at UL, desert at DR and mountain at DL",
         M,
         {{12, W}, {13, G}, {8, G}, {3, D}, {2, M}, {6, G}},
         {"H0", "W3", "mountain4", "Mt4", "Mt5", "Mt6"},
         {"H1", "H3", "W0", "W4", "mountain0", "mountain3", "Mt0", "Mt1", "Mt2", "Mt3"}},
        {"water with grass at UL and DR", W, {{12, G}, {3, G}, {13, D}, {8, M}, {2, W}, {6, W}}, {"H0", "H3"},
         {"H1", "H2", "H4", "H5"}},
    };
    for (const auto& c : cases) {
        // Water fills the cells a case does not name. Every case names all six neighbours of cell
        // 7, so the fill has no part in the result.
        std::vector<int> terrain(15, W);
        terrain[7] = c.cell;
        for (auto [index, type] : c.neighbours) terrain[static_cast<size_t>(index)] = type;
        BuildMap(5, 3, terrain);
        for (const auto& name : c.shown) {
            EXPECT_NE(ChildOf(7, name), nullptr) << c.what << ": " << name;
            EXPECT_TRUE(ChildActive(7, name)) << c.what << ": " << name << " should show";
        }
        for (const auto& name : c.hidden) {
            // A hidden piece must exist and be inactive. A missing object or a mistyped name fails
            // here and cannot pass as hidden.
            ASSERT_NE(ChildOf(7, name), nullptr) << c.what << ": " << name;
            EXPECT_FALSE(ChildActive(7, name)) << c.what << ": " << name << " should be hidden";
        }
    }
}

TEST_F(CellLooksTest, ForestPictureFollowsDensity) {
    BuildUniformMap(4, 4, G);
    HexTileParent& cell = Cell(5);
    cell.AddForest(0.45f);
    HexAdditionalFeature* forest = cell.hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->HexID, 5);
    struct Case {
        float density;
        int visibleGroups;
    };
    // One forest is redrawn for all densities, so groups must come back as well as go: 0.45 shows
    // T4 to T7, 0.9 then turns on all seven, and 0.89 takes T1 away again.
    for (const Case& c : std::vector<Case>{{0.45f, 4}, {0.9f, 7}, {0.89f, 6}, {0.1f, 1}, {0.09f, 0}, {-1.0f, 0}}) {
        forest->UpdateTreeLook(c.density);
        int visible = 0;
        for (int group = 1; group <= 7; ++group) {
            engine::Object* part = forest->GameObj.Get()->FindChild("Main/T" + std::to_string(group));
            ASSERT_NE(part, nullptr);
            visible += part->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(visible, c.visibleGroups) << c.density;
    }
    // A second forest changes nothing, not even the density.
    cell.AddForest(0.9f);
    EXPECT_EQ(cell.hexTile.Get()->AdditionalFeatures.size(), 1u);
    // The stored density is that of the last case but one. The update with -1.0 showed no trees
    // yet left 0.09 in place, and so did the second AddForest.
    EXPECT_FLOAT_EQ(forest->featurePercent, 0.09f);
    // An offered object is not taken when the kind is listed.
    engine::Object* offered = engine::CreateObject("offered");
    // Returns 0 for a refusal; the forest goes on using its own picture.
    EXPECT_EQ(cell.hexTile.Get()->AddOtherObject(MapFeatures::Tree, offered), 0);
    EXPECT_NE(forest->GameObj.Get(), offered);
}

TEST_F(CellLooksTest, ForestOnMountainUsesTheMountainPicture) {
    BuildUniformMap(3, 3, M);
    Cell(4).AddForest(0.5f);
    HexAdditionalFeature* forest = Cell(4).hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->GameObj.Get()->Name(), "TreeOnMountains");
    // Code that works on the trees' renderers must find them in the mountain picture too.
    EXPECT_FALSE(Cell(4).GetTreeSpriteRenderers().empty());
}

TEST_F(CellLooksTest, ForestJoinsAndRuins) {
    BuildUniformMap(5, 4, G);
    // Cell 6 (row 1, odd, col 1): UL = 11, UR = 12, R = 7.
    for (int index : {6, 11, 12, 7, 10}) Cell(index).AddForest(0.5f);
    // Runs after all the forests are placed, so each cell's joins are worked out from its
    // neighbours' final state.
    for (auto& cell : Game::myMapOfHexes) cell->UpdateFeatures();
    // Follows the forest and the named child without checking for null, so ask it only about cells
    // that have a forest, here 6 and 10.
    auto join = [](int cell, const char* name) {
        return Cell(cell).hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree)->GameObj.Get()->FindChild(name)->ActiveSelf();
    };
    // Forest0, Forest1 and Forest2 join toward UL, UR and R, and all three of those neighbours of
    // cell 6 have trees.
    EXPECT_TRUE(join(6, "Forest0"));
    EXPECT_TRUE(join(6, "Forest1"));
    EXPECT_TRUE(join(6, "Forest2"));
    // Cell 10: first cell of an even row, no UL neighbour.
    EXPECT_FALSE(join(10, "Forest0"));
    EXPECT_FALSE(join(10, "Forest1"));  // UR = 15 has no forest
    // R of cell 10 is 11, in the same row and forested.
    EXPECT_TRUE(join(10, "Forest2"));
}

TEST_F(CellLooksTest, RuinsReplaceTheForestAndBreakTheJoins) {
    BuildUniformMap(5, 4, G);
    for (int index : {6, 11, 12, 7}) Cell(index).AddForest(0.5f);
    for (auto& cell : Game::myMapOfHexes) cell->UpdateFeatures();
    // No UpdateFeatures pass follows, so AddRuins itself has to refresh the joins of the
    // neighbours as well as take the forest off its own tile.
    Cell(11).AddRuins(0);
    HexTile* tile = Cell(11).hexTile.Get();
    ASSERT_EQ(tile->AdditionalFeatures.size(), 1u);
    EXPECT_EQ(tile->AdditionalFeatures[0]->FeatureID, MapFeatures::Ruins);
    engine::Object* forest6 = Cell(6).hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree)->GameObj.Get();
    EXPECT_FALSE(forest6->FindChild("Forest0")->ActiveSelf());
    // Cell 12 still has its trees, so only the join toward 11 may go.
    EXPECT_TRUE(forest6->FindChild("Forest1")->ActiveSelf());
    Cell(12).AddRuins(1);
    EXPECT_TRUE(Cell(12).hexTile.Get()->HasFeature(MapFeatures::Ruins2));
    EXPECT_FALSE(forest6->FindChild("Forest1")->ActiveSelf());
    Cell(12).AddRuins(7);  // not a kind of ruins
    EXPECT_TRUE(Cell(12).hexTile.Get()->HasFeature(MapFeatures::Ruins2));
    // Taking the ruins away leaves the tile bare; the forest they replaced does not return.
    Cell(12).hexTile.Get()->RemoveFeature(MapFeatures::Ruins2);
    EXPECT_TRUE(Cell(12).hexTile.Get()->HasNofeature());
}

TEST_F(CellLooksTest, BordersWhereOwnedLandMeetsUnownedLand) {
    BuildUniformMap(5, 4, G);
    CityBase* owner = engine::CreateObject("city")->AddComponent<CityBase>();
    Cell(6).CityOwner = owner;
    Cell(7).CityOwner = owner;  // R of 6
    Cell(6).UpdateCitySelection();
    // Index 2 is R, where cell 7 has the same owner, so no border runs between the two. The other
    // five neighbours have no owner.
    const bool expected[6] = {true, true, false, true, true, true};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Cell(6).SelectPiece(k).Get()->ActiveSelf(), expected[k]) << k;
    // Borders are drawn from the owned side only: cell 6 now lies unowned beside owned cell 7 and
    // shows none. Its pieces stay made and are just switched off, which is why they can still be
    // followed below.
    Cell(6).CityOwner = nullptr;
    Cell(6).UpdateCitySelection();
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(Cell(6).SelectPiece(k).Get()->ActiveSelf()) << k;
}

TEST_F(CellLooksTest, CanMoveMarker) {
    std::vector<int> terrain(9, G);
    // Cell 4 is the middle of the 3 x 3 map, the only water on it.
    terrain[4] = W;
    BuildMap(3, 3, terrain);
    Cell(1).ShowUnitCanMove(true, false);
    EXPECT_TRUE(Cell(1).UnitMoveOkTile.Get()->ActiveSelf());
    EXPECT_EQ(Cell(1).UnitMoveOkTile.Get()->GetComponent<engine::SpriteRenderer>()->GetColour(),
              engine::Color(0.2f, 0.2f, 0.3f, 1.5f));
    Cell(1).ShowUnitCanMove(true, true);  // both flags: the marker keeps its state
    EXPECT_TRUE(Cell(1).UnitMoveOkTile.Get()->ActiveSelf());
    Cell(1).ShowUnitCanMove(false, false);
    EXPECT_FALSE(Cell(1).UnitMoveOkTile.Get()->ActiveSelf());
    Cell(4).ShowUnitCanMove(true, false);  // never on water
    // Unlike a hide request, a show request on water does make the marker, and then keeps it
    // inactive.
    EXPECT_FALSE(Cell(4).UnitMoveOkTile.Get()->ActiveSelf());
    // The marker was hidden above, so a show request must leave it off while a panel is open.
    Game::isAnyPanelVisible = true;
    Cell(1).ShowUnitCanMove(true, false);
    EXPECT_FALSE(Cell(1).UnitMoveOkTile.Get()->ActiveSelf());
}

TEST_F(CellLooksTest, LoadRestoresDiscoveryAndFeatures) {
    // LoadMap receives only the list of cells, so the world size must be set first and match it: 3
    // x 2 for six entries.
    CommonAssets::WorldWidth = 3;
    CommonAssets::WorldHeight = 2;
    std::vector<HexData> hexes(6);
    for (int i = 0; i < 6; ++i) hexes[static_cast<size_t>(i)].HexType = G;
    // A forest at density 0 stays listed as a feature although it shows no tree group.
    hexes[0].AdditionalFeatures = {{MapFeatures::Tree, 0.0f}};
    // Ruins listed after a forest replace it on loading just as AddRuins does, so one feature is
    // left.
    hexes[1].AdditionalFeatures = {{MapFeatures::Tree, 0.6f}, {MapFeatures::Ruins, 1.0f}};
    // Neither entry is kept, neither the No code nor the unknown 42, so the tile ends up without
    // features.
    hexes[2].AdditionalFeatures = {{MapFeatures::No, 1.0f}, {static_cast<MapFeatures>(42), 1.0f}};
    hexes[3] = {3, M, true, false, 0.5f, {{MapFeatures::Tree, 0.75f}}};
    hexes[4] = {4, G, true, true, 7.0f, {}};        // damaged: discovery above 1
    hexes[5] = {5, 3, false, false, -0.5f, {}};     // damaged: unknown terrain, negative discovery
    // Damaged entries do not make the load fail; their values are repaired cell by cell.
    ASSERT_TRUE(creator->LoadMap(hexes));

    const HexAdditionalFeature* cut = Cell(0).hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree);
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->featurePercent, 0.0f);
    for (int group = 1; group <= 7; ++group)
        EXPECT_FALSE(cut->GameObj.Get()->FindChild("Main/T" + std::to_string(group))->ActiveSelf()) << group;
    ASSERT_EQ(Cell(1).hexTile.Get()->AdditionalFeatures.size(), 1u);
    EXPECT_TRUE(Cell(1).hexTile.Get()->HasFeature(MapFeatures::Ruins));
    EXPECT_TRUE(Cell(2).hexTile.Get()->HasNofeature());
    EXPECT_TRUE(Cell(3).Visited);
    EXPECT_FLOAT_EQ(Cell(3).discoverPercentage, 0.5f);
    EXPECT_FLOAT_EQ(Cell(3).hexTile.Get()->GetAdditionalFeature(MapFeatures::Tree)->featurePercent, 0.75f);
    // Discovery is held between 0 and 1: 7.0 becomes 1.0 here, and -0.5 becomes 0.0 for cell 5.
    EXPECT_FLOAT_EQ(Cell(4).discoverPercentage, 1.0f);
    EXPECT_FLOAT_EQ(Cell(5).discoverPercentage, 0.0f);
    // An unknown code is drawn as grass but keeps its code.
    EXPECT_EQ(Cell(5).TerrainType, 3);
    EXPECT_FALSE(Cell(5).hexTile.Get()->HasTreefeature());
}

}  // namespace
