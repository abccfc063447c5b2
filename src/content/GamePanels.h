#pragma once

// The game scene's main bar, technology button and technology panel (on "Canvas"), and
// the dialog "InformationPanel".
void BuildGamePanels();
