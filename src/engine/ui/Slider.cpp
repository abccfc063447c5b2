/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. A press
 * or drag becomes a local x, then a fraction from 0 to 1, then a value. Set does the clamping, the
 * redraw and the optional notification for all of these paths.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    // NaN fails both comparisons inside the clamp and would pass through it, so it becomes the
    // minimum first.
    if (std::isnan(v)) v = minValue;
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, false);
    RefreshVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, false);
}

bool Slider::Set(float newValue, bool notify) {
    float clamped = Clamp(newValue);
    bool changed = clamped != value;
    value = clamped;
    // Redrawn even for an unchanged value, because a new range moves the same value to another
    // fraction.
    RefreshVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
    return changed;
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFillRect(UiRect* rect) {
    fill.Reset(rect);
    RefreshVisuals();
}
void Slider::SetHandleRect(UiRect* rect) {
    handle.Reset(rect);
    RefreshVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (Interactable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e, Vector2) {
    if (Interactable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    UiRect* rect = UiRect::Of(Owner());
    if (!rect || rect->Width() <= 0.0f) return;
    Vector2 local = UiSystem::ScreenToLocal(*rect, screenPosition);
    Rect r = rect->LocalRect();
    // Subtracting the rectangle's left edge makes the result independent of the pivot: x 0 in a
    // rectangle from -160 to 160 gives 0.5.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::RefreshVisuals() {
    float t = NormalizedValue();
    if (UiRect* f = fill.Get()) f->SetAnchors({0, 0}, {t, 1});
    if (UiRect* h = handle.Get()) h->SetAnchors({t, h->AnchorMin().y}, {t, h->AnchorMax().y});
}

}  // namespace engine::ui
