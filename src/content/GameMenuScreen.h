#pragma once

// The in-game menu ("MainMenuPanel", shown active; the game hides it when the scene
// begins) and the menu control of the game screen, on a canvas above the HUD.
void BuildGameMenu();
