#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A control that calls its listeners on a click (press and release on it, with no
// scrolling drag in between). Bound calls: onClick.AddCall(&Menu::LoadSelected, menu, 2).
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    // A click from code (keyboard shortcuts, tests); ignored while not interactable.
    void Click();
};

}  // namespace engine::ui
