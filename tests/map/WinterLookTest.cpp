/*
 * Builds a small map holding water, grass, desert and mountain, changes the season of its cells
 * with WinterMaker, and compares sprite paths and drawn edge pieces with a table for each season.
 * The main test goes through winter, summer and winter again, so both directions of the change are
 * covered, and also tries the cell's own SetWinter. The last test hides the grass sprites and
 * clears WinterMaker's stored copies, to show that a tile keeps its picture when no replacement
 * can be loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "map/WinterMaker.h"

namespace {

constexpr int W = MapTileFactory::Water;
constexpr int G = MapTileFactory::Grass;
constexpr int M = MapTileFactory::Mountain;
constexpr int D = MapTileFactory::Desert;
using MapFeatures = CommonAssets::MapFeatures;

class WinterLookTest : public MapFixture {
protected:
    // 4 x 3: a desert (5) with grass on both sides, a mountain range (9, 10), water with
    // a grass shore, a forest and ruins.
    void SetUp() override {
        MapFixture::SetUp();
        // Cells are numbered row by row, so in a map four wide the desert at row 1, column 1 is 1
        // * 4 + 1 = 5.
        BuildMap(4, 3, {W, W, G, G, G, D, G, W, G, M, M, G});
        Cell(2).AddForest(0.95f);
        Cell(3).AddRuins(0);
    }
    // A missing piece counts as not drawn, so the winter checks alone could not tell a
    // switched-off piece from an absent one; the summer pass, which expects true, shows that the
    // pieces exist. This reads the renderer's enabled flag, whereas ChildActive asks about the
    // object.
    static bool PieceDrawn(int cell, const std::string& name) {
        engine::Object* piece = ChildOf(cell, name);
        return piece && piece->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
};

TEST_F(WinterLookTest, SwapsSpritesAndBack) {
    struct Look {
        const char* grass;
        const char* desert;
        const char* mountain;
        const char* peak;
        const char* waterEdge;
        const char* trees;
        const char* ruins;
        bool edgesDrawn;
    };
    const Look summer{"Map/HexTypes/grassTile/Grass5",      "Map/HexTypes/desert/dessertHexNew2",
                      "Map/HexTypes/mountains/Mountain2",   "Map/HexTypes/mountains/MountainSingle",
                      "Map/HexTypes/desert/edgew2",         "Map/tree/trees",
                      "Map/MapModyfications/rouins1",       true};
    const Look winter{"Map/HexTypes/grassTile/Grass4_Snow3",          "Map/HexTypes/desert/pustynia_snieg",
                      "Map/HexTypes/mountains/Mountain2_winter2",     "Map/HexTypes/mountains/MountainSingle_Winter2",
                      "Map/HexTypes/desert/edgew2_winter",            "Map/tree/treeSnow",
                      "Map/MapModyfications/rouins1_winter",          false};
    for (const Look* look : {&winter, &summer, &winter}) {
        // The list holds the addresses of the two tables, so comparing pointers is enough to know
        // the season.
        const bool isWinter = look == &winter;
        for (auto& cell : Game::myMapOfHexes) WinterMaker::MakeTileWinter(*cell, isWinter);
        EXPECT_EQ(SpritePath(Cell(4).hexGameObject.Get()), look->grass);
        EXPECT_EQ(SpritePath(Cell(5).hexGameObject.Get()), look->desert);
        EXPECT_EQ(SpritePath(Cell(9).hexGameObject.Get()), look->mountain);
        for (int peak = 0; peak < 7; ++peak) EXPECT_EQ(SpritePath(ChildOf(9, "Mt" + std::to_string(peak))), look->peak);
        // Winter acts in two ways on the six sides: the water edges of cell 0 swap their sprite,
        // while the edge pieces of desert 5 and mountain 9 are only switched off.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(SpritePath(ChildOf(0, "H" + std::to_string(k))), look->waterEdge) << k;
            EXPECT_EQ(PieceDrawn(5, "H" + std::to_string(k)), look->edgesDrawn) << k;
            EXPECT_EQ(PieceDrawn(9, "H" + std::to_string(k)), look->edgesDrawn) << k;
            EXPECT_EQ(PieceDrawn(9, "W" + std::to_string(k)), look->edgesDrawn) << k;
        }
        // Ridges stay drawn in winter and take their snowy drawing.
        EXPECT_TRUE(ChildActive(9, "mountain2"));
        EXPECT_EQ(SpritePath(ChildOf(9, "mountain2")), std::string("Map/Extra/edges/mountainRidge_R") + (isWinter ? "_Snow" : ""));
        // The desert's own edge drawings stay; only whether they are drawn changes.
        EXPECT_EQ(SpritePath(ChildOf(5, "H2")), "Map/Extra/edges/desertGrass_R");
        // The grass shore on the desert's right is still chosen by the neighbours.
        EXPECT_TRUE(ChildActive(5, "H2"));
        const auto trees = Cell(2).GetTreeSpriteRenderers();
        ASSERT_EQ(trees.size(), 10u);  // seven groups and three joins, hidden ones included
        for (auto* renderer : trees) EXPECT_EQ(renderer->GetSprite()->path, look->trees);
        const auto* ruins = Cell(3).hexTile.Get()->GetAdditionalFeature(MapFeatures::Ruins);
        ASSERT_NE(ruins, nullptr);
        EXPECT_EQ(SpritePath(ruins->GameObj.Get()), look->ruins);
        // The cell's own entry gives the same look.
        Cell(4).SetWinter(!isWinter);
        EXPECT_NE(SpritePath(Cell(4).hexGameObject.Get()), look->grass);
        // Puts the cell back into the season of this pass, so that it agrees with the rest of the
        // map when the next pass begins.
        Cell(4).SetWinter(isWinter);
    }
}

TEST_F(WinterLookTest, MissingSpriteLeavesTheRendererAsItIs) {
    engine::Resources::HideForTests("Map/HexTypes/grassTile/Grass4_Snow3");
    engine::Resources::HideForTests("Map/HexTypes/grassTile/Grass5");
    // These are static and may still hold sprites loaded by an earlier test. Unless they are
    // cleared, the hidden paths might not be asked for at all.
    WinterMaker::mgrassSummerTile.reset();
    WinterMaker::mgrassWinterTile.reset();
    WinterMaker::MakeTileWinter(Cell(4), true);
    // SetUp drew the tile before the paths were hidden, so Grass5 is the picture it already had
    // and not one loaded now.
    EXPECT_EQ(SpritePath(Cell(4).hexGameObject.Get()), "Map/HexTypes/grassTile/Grass5");
}

}  // namespace
