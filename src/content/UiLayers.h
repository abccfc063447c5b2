#pragma once

#include "engine/ui/UiCanvas.h"

// The one order of the game screen's canvases, back to front. A higher layer draws over
// a lower one and gets presses first.
namespace UiLayers {

// The HUD: the main bar, the technology and menu controls, the dial and the season.
inline constexpr int Hud = 0;
// The panels beside the map: the tile panel and the unit panels.
inline constexpr int Panels = 1;
// The city panel, which may lie over the tile panel.
inline constexpr int CityPanel = 2;
// Notices: over the panels, in a strip that no panel's controls use.
inline constexpr int Notices = 3;
// Modal panels (technology panel, in-game menu, dialogs, the end of the game): over
// everything else, each with a backdrop that takes every press outside it.
inline constexpr int Modal = 10;
// An open drop-down list lies above all of them (the engine's own layer).
inline constexpr int DropdownList = engine::ui::UiCanvas::OverlaySortOrder;

}  // namespace UiLayers
