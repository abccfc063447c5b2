/*
 * Creates a cell's clouds on the first visibility call, except on water, and passes frame updates
 * on once they exist.
 */
#include "map/Clouds.h"
#include "map/HexTileParent.h"
#include "map/MapTileFactory.h"

void HexTileParent::SetCloudsVisible(bool visible) {
    if (TerrainType == MapTileFactory::Water) return;
    if (!clouds) clouds = std::make_unique<Clouds>(visible, tileIndex);
    clouds->SetVisible(visible);
}

void HexTileParent::Update(float dt) {
    if (!clouds) return;
    clouds->Update(dt, discoverPercentage);
}
