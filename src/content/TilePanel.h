#pragma once

// The game scene's tile panel ("TileDetails" with "TileDescription1", "TileDescription2",
// the deconstruct control "destroy" and the options place "BuildingOptions"), bottom
// left on its own canvas, shown when a cell or a map building is chosen.
void BuildTilePanel();
