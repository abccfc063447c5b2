/*
 * Works out how many pixels a canvas unit takes and sizes and scales root screen canvases to fill
 * the screen. Canvases join a shared registry in the constructor and leave it in the destructor.
 * World canvases are not fitted; they get a drawable component instead.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldCanvasDrawable.h"

namespace engine::ui {

namespace {
std::vector<UiCanvas*>& Registry() {
    // Built on first use, so a canvas constructed during static initialization still finds a
    // working list.
    static std::vector<UiCanvas*> canvases;
    return canvases;
}
}  // namespace

UiCanvas::UiCanvas(Mode modeValue) : mode(modeValue) {
    runsEachFrame = false;
    Registry().push_back(this);
    UiSystem::Install();
}

UiCanvas::~UiCanvas() { std::erase(Registry(), this); }

// This is the live list, not a copy: creating or destroying a canvas while looping over it
// invalidates the iterators.
const std::vector<UiCanvas*>& UiCanvas::All() { return Registry(); }

void UiCanvas::SetMode(Mode value) {
    mode = value;
    MarkLayoutChanged();
    EnsureWorldDrawable();
}

void UiCanvas::SetScaleMode(ScaleMode value, float matchValue) {
    scaleMode = value;
    match = std::clamp(matchValue, 0.0f, 1.0f);
    MarkLayoutChanged();
}

void UiCanvas::OnCreated() {
    EnsureWorldDrawable();
    FitToScreen();
}

void UiCanvas::EnsureWorldDrawable() {
    Object* owner = Owner();
    if (!owner) return;
    if (!owner->GetComponent<UiRect>()) owner->AddComponent<UiRect>();
    if (mode == Mode::World && !owner->GetComponent<WorldCanvasDrawable>()) owner->AddComponent<WorldCanvasDrawable>();
}

float UiCanvas::ScaleFor(Vector2 screen, ScaleMode scaleMode, float match) {
    // A screen without area would give a scale of 0, by which FitToScreen would divide, or the
    // logarithm of 0 below.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float byWidth = screen.x / ReferenceResolution.x;
    float byHeight = screen.y / ReferenceResolution.y;
    switch (scaleMode) {
        // The smaller factor keeps the whole reference area visible: 1.33 by width and 1 by height
        // give 1.
        case ScaleMode::Expand: return std::min(byWidth, byHeight);
        case ScaleMode::MatchWidthOrHeight:
            // Blended in log space, so halfway between ×0.5 and ×2 is ×1.
            return std::exp2(std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match);
        case ScaleMode::ConstantPixelSize: return 1.0f;
    }
    return 1.0f;
}

float UiCanvas::ScaleFactor() const {
    if (mode == Mode::World) return 1.0f;
    return ScaleFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, scaleMode, match);
}

void UiCanvas::FitToScreen() {
    Object* owner = Owner();
    if (!owner || mode != Mode::Screen) return;
    // A canvas inside another UI tree is just a group of that tree.
    if (owner->Parent() && UiRect::Of(owner->Parent())) return;
    UiRect* rect = owner->GetComponent<UiRect>();
    if (!rect) rect = owner->AddComponent<UiRect>();
    float scale = ScaleFactor();
    // Size times scale equals the screen: 3840 pixels at scale 2 make a canvas 1920 units wide.
    Vector2 size{static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
    // Writes only on a difference, so repeated calls with an unchanged screen leave the rectangle
    // untouched.
    if (rect->AnchorMin() != Vector2() || rect->AnchorMax() != Vector2() || rect->Pivot() != Vector2() ||
        rect->SizeDelta() != size || rect->AnchoredPosition() != Vector2())
        rect->Place({0, 0}, {0, 0}, {0, 0}, size);
    Vector3 s = owner->LocalScale();
    if (s.x != scale || s.y != scale) owner->SetLocalScale({scale, scale, 1.0f});
    if (owner->LocalRotation() != 0.0f) owner->SetLocalRotation(0.0f);
}

}  // namespace engine::ui
