#pragma once

#include <memory>

#include "engine/Sprite.h"

class HexTile;
class HexTileParent;
class PlayerCity;

namespace engine {
class Object;
}

// Gives a cell the look of the season: terrain, edge pieces, forest, ruins, towns, camps and
// map buildings.
// Each pair of sprites is loaded the first time a cell needs it and kept.
class WinterMaker {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static SpritePtr mgrassSummerTile, mgrassWinterTile;
    static SpritePtr mWatterGrassSummerTile, mWatterGrassWinterTile;
    static SpritePtr mMountSummerTile, mMountWinterTile;
    static SpritePtr mMountDesSummerTile, mMountDesWinterTile;
    static SpritePtr mMount2SummerTile, mMount2WinterTile;
    static SpritePtr mDesertSummerTile, mDesertWinterTile;
    static SpritePtr mDesertGrassSummerTile, mDesertGrassWinterTile;
    static SpritePtr mtreeSummer, mtreeWinter;
    static SpritePtr treeNestSummer, treeNestWinter;
    static SpritePtr mruins1Summer, mruins1Winter;
    static SpritePtr mSpiderNestEmptySummer, mSpiderNestEmptyWinter;
    static SpritePtr mSpiderNestNotEmptySummer, mSpiderNestNotEmptyWinter;
    static SpritePtr citySummer, cityWinter, citySummer2, cityWinter2, citySummer3, cityWinter3;
    static SpritePtr citySummerWall, cityWinterWall, citySummer2Wall, cityWinter2Wall, citySummer3Wall, cityWinter3Wall;
    static SpritePtr campSummer, campWinter;
    static SpritePtr farmSummer, farmWinter;
    static SpritePtr treeCutSummer, treeCutWinter;
    static SpritePtr watchTowerSummer, watchTowerWinter;

    static void MakeTileWinter(HexTileParent& hex, bool isWinter);

private:
    static void ApplyFeatureLooks(HexTileParent& hex, HexTile& tile, bool isWinter);
    static void ShowTownLook(const PlayerCity& city, engine::Object& cityObject, bool isWinter);
};
