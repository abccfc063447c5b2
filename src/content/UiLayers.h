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
// The technology panel: modal, over the map's panels, but under the modal panels that open
// while it may be open (the in-game menu on escape, a dialog or the end of a turn change).
inline constexpr int Technology = 9;
// Modal panels (in-game menu, dialogs, the end of the game): over everything else, each
// with a backdrop that takes every press outside it.
inline constexpr int Modal = 10;
// An open drop-down list lies above all of them (the engine's own layer).
inline constexpr int DropdownList = engine::ui::UiCanvas::OverlaySortOrder;

}  // namespace UiLayers
