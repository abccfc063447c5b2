/*
 * Runs the onClick listeners for pointer and code clicks under the same conditions.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
    if (!Interactable() || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
