#pragma once

#include "engine/Handle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class UiRect;

// A value between a minimum and a maximum, picked along the slider's width (left is the
// minimum). The value is clamped to the range; listeners hear of real changes only.
class Slider : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Keeps the value inside the new range (without notifying).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // The fill (stretched from the left to the value) and the knob (at the value); both are
    // moved by their anchors inside their parents.
    void SetFillRect(UiRect* rect);
    void SetHandleRect(UiRect* rect);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e, Vector2 delta) override;
    void OnCreated() override { RefreshVisuals(); }

private:
    float Clamp(float v) const;
    bool Set(float newValue, bool notify);
    void SetFromPointer(Vector2 screenPosition);
    void RefreshVisuals();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Handle<UiRect> fill;
    Handle<UiRect> handle;
};

}  // namespace engine::ui
