#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextStyle.h"

namespace engine::ui {

// Stacks its active children from the top in sibling order, each taking its own height
// times its y scale, with spacing between and padding around; then sets its own height
// to what they need, so a scroll view knows how far to scroll. The UI system lays it out
// every frame; RebuildLayoutNow does it at once (after adding or scaling entries).
class VerticalList : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    VerticalList() { runsEachFrame = false; }
    bool AffectsLayout() const override { return true; }

    float Spacing() const { return spacing; }
    void SetSpacing(float value) {
        spacing = value;
        MarkLayoutChanged();
    }
    const Padding& GetPadding() const { return padding; }
    void SetPadding(Padding value) {
        padding = value;
        MarkLayoutChanged();
    }
    // Where narrower children go across the list.
    TextAlign ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAlign value) {
        childAlignment = value;
        MarkLayoutChanged();
    }
    // Makes every child as wide as the list inside its padding.
    bool ControlsChildWidth() const { return controlChildWidth; }
    void SetControlsChildWidth(bool value) {
        controlChildWidth = value;
        MarkLayoutChanged();
    }
    // Whether the list's height follows its children.
    bool FitsHeight() const { return fitHeight; }
    void SetFitsHeight(bool value) {
        fitHeight = value;
        MarkLayoutChanged();
    }

    // Lays out lists inside the children first, then this one.
    void RebuildLayoutNow();
    // This list only (the layout pass visits inner lists itself).
    void LayOutChildren();

private:
    float spacing = 8.0f;
    Padding padding;
    TextAlign childAlignment = TextAlign::Centre;
    bool controlChildWidth = false;
    bool fitHeight = true;
};

}  // namespace engine::ui
