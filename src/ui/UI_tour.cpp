/*
 * Writes one log line per click and changes nothing else.
 */
#include "ui/UI_tour.h"

#include "engine/Log.h"

void UI_tour::OnClick() { engine::Log::Info("UI_tour OnClick event triggered."); }
