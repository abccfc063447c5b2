#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/PointerEvent.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Graphic;

// Base of the controls: takes pointer events, can be made non-interactable, and tints its
// target graphic for the hovered, pressed and disabled looks.
class Selectable : public Component {
public:
    Selectable();

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Graphic* TargetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisabled() override;

    static constexpr Color HoveredTint{1.12f, 1.12f, 1.12f, 1.0f};
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color DisabledTint{0.6f, 0.6f, 0.6f, 0.55f};

protected:
    void RefreshTint();

private:
    Handle<Graphic> target;
    bool interactable = true;
    bool hovered = false;
    bool pressed = false;
};

}  // namespace engine::ui
