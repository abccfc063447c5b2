#pragma once

// The game scene's unit panel ("UnitPanel": the selected unit's name, picture, figures,
// health bar and action buttons) and the foreign-unit panel ("EnemyPanel"), bottom
// centre on their own canvas, between the tile panel and the turn dial.
void BuildUnitPanels();
