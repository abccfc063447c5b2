#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class UiRect;

// Scrolls a content rectangle (hung from its top edge) up and down inside a clipping
// viewport, by dragging and by the mouse wheel. A drag that starts on a button inside
// scrolls the view and the button gets no click. The content's own scale counts, so a
// zoomed list scrolls over its zoomed height.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    UiEvent<float> onScrolled;  // the new vertical position (1 top, 0 bottom)

    void SetViewport(UiRect* rect);
    void SetContent(UiRect* rect);
    UiRect* Viewport() const { return viewport.Get(); }
    UiRect* Content() const { return content.Get(); }
    // Optional bar: the thumb is sized and moved inside its parent (the track).
    void SetScrollbarThumb(UiRect* rect);

    // Canvas units moved per wheel notch.
    float ScrollStep() const { return scrollStep; }
    void SetScrollStep(float value) { scrollStep = value; }

    // How far the content is scrolled down, in canvas units (0 at the top).
    float Offset() const;
    void SetOffset(float offset);
    // The farthest offset (0 when everything fits).
    float MaxOffset() const;
    // 1 at the top, 0 at the bottom, as a scroll bar shows it.
    float VerticalPosition() const;
    void SetVerticalPosition(float position);

    void OnDrag(const PointerEvent& e, Vector2 delta) override;
    void OnScroll(const PointerEvent& e, float notches) override;
    void OnFrame() override;
    int FrameOrder() const override { return 100; }

private:
    void RefreshThumb();

    Handle<UiRect> viewport;
    Handle<UiRect> content;
    Handle<UiRect> thumb;
    float scrollStep = 64.0f;
};

}  // namespace engine::ui
