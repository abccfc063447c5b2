#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// The root of a UI tree. A screen canvas covers the screen: its size is the screen in
// reference pixels (designed at 1920 × 1080) and its scale turns those into screen pixels,
// so every element below it has its position in screen pixels. A world canvas stands in
// the world like any object (its scale gives world units per canvas unit) and is drawn
// with the world at its own depth.
class UiCanvas : public Component {
public:
    enum class Mode { Screen, World };
    // Expand: the whole reference area always fits (more room on the longer side; 4:3 and
    // phone screens get extra space instead of cut-off panels). MatchWidthOrHeight blends
    // the width and height ratios by Match (0 width, 1 height). ConstantPixelSize: 1.
    enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };

    static constexpr Vector2 ReferenceResolution{1920.0f, 1080.0f};
    // The order of the canvas an open drop-down list is drawn on: above every other.
    static constexpr int OverlaySortOrder = 1000;

    explicit UiCanvas(Mode mode = Mode::Screen);
    ~UiCanvas() override;
    bool AffectsLayout() const override { return true; }

    Mode GetMode() const { return mode; }
    void SetMode(Mode value);
    bool IsWorld() const { return mode == Mode::World; }
    // Screen canvases with a higher order are drawn later and hit first.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }
    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode value, float matchValue = 0.5f);
    float Match() const { return match; }

    // Screen pixels per reference pixel at the current screen size (1 on a world canvas).
    float ScaleFactor() const;
    static float ScaleFor(Vector2 screen, ScaleMode scaleMode, float match);

    // Fits a screen canvas's object to the screen (the layout pass calls it).
    void FitToScreen();

    void OnCreated() override;

    // Every live canvas, in creation order (internal to the UI system).
    static const std::vector<UiCanvas*>& All();

private:
    void EnsureWorldDrawable();

    Mode mode;
    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::Expand;
    float match = 0.5f;
};

}  // namespace engine::ui
