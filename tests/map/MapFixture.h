/*
 * Gives map tests a small world with known terrain, plus shortcuts to look into its cells. SetUp
 * puts a WorldCreator in the scene, BuildMap loads cells through it, and the static helpers then
 * read the result from Game::myMapOfHexes, so they need a built map.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/Game.h"
#include "core/HexData.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "map/CommonAssets.h"
#include "map/HexTile.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"
#include "map/WorldCreator.h"

// A map built from a list of terrain codes through the save path (no generated
// forests), on a WorldCreator in the scene.
class MapFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetQuiet(true);
        creator = engine::CreateObject("GameScene")->AddComponent<WorldCreator>();
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        EngineTest::TearDown();
    }

    // Cell i takes terrain[i]; a short list is filled up with water and surplus codes are ignored.
    // For example, width 3, height 2 and one code give that terrain in cell 0 and water in cells 1
    // to 5.
    void BuildMap(int width, int height, const std::vector<int>& terrain) {
        CommonAssets::WorldWidth = width;
        CommonAssets::WorldHeight = height;
        std::vector<HexData> hexes(static_cast<size_t>(width * height));
        for (size_t i = 0; i < hexes.size(); ++i) {
            hexes[i].HexId = static_cast<int>(i);
            hexes[i].HexType = i < terrain.size() ? terrain[i] : MapTileFactory::Water;
        }
        ASSERT_TRUE(creator->LoadMap(hexes));
    }
    void BuildUniformMap(int width, int height, int type) {
        BuildMap(width, height, std::vector<int>(static_cast<size_t>(width * height), type));
    }

    // The checked at() throws on an index outside the map, including a negative one, which the
    // cast turns into a huge value.
    static HexTileParent& Cell(int index) { return *Game::myMapOfHexes.at(static_cast<size_t>(index)); }
    static engine::Object* ChildOf(int index, const std::string& name) {
        engine::Object* obj = Cell(index).hexGameObject.Get();
        return obj ? obj->FindChild(name) : nullptr;
    }
    static bool ChildActive(int index, const std::string& name) {
        engine::Object* child = ChildOf(index, name);
        return child && child->ActiveSelf();
    }
    static std::string SpritePath(const engine::Object* obj) {
        auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer && renderer->GetSprite() ? renderer->GetSprite()->path : std::string();
    }

    // BuildMap uses this without a null check, so a derived fixture with its own SetUp has to set
    // it.
    WorldCreator* creator = nullptr;
};
