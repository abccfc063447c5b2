/*
 * Logs a click on the slot and passes its index to the parent building; without a parent it is
 * only logged.
 */
#include "cities/WorkerSlot.h"

#include <string>

#include "cities/Building.h"
#include "engine/Log.h"
#include "engine/Object.h"

void WorkerSlot::OnPointerClick(const engine::PointerEvent&) {
    engine::Log::Info("Clicked on: " + (Owner() ? Owner()->Name() : std::string()) + " " + std::to_string(index));
    if (parentFarm) parentFarm->ChangeSlotEnabled(index);
}
