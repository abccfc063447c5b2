#pragma once

// The city panel "CityMenu" on its own canvas at the left of the game scene.
void BuildCityMenu();
