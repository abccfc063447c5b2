#pragma once

// The game scene's HUD: the next-turn control with the turn dial and the season labels
// ("InGamePanel"), and the two end-of-game panels, hidden.
void BuildGameHud();
