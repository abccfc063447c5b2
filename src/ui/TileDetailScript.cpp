/*
 * Hands the deconstruct click straight to HexPanel and keeps no state.
 */
#include "ui/TileDetailScript.h"

#include "ui/HexPanel.h"

void TileDetailScript::DestroyBuildingClicked() { HexPanel::DeconstructBuilding(); }
