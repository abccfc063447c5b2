/*
 * Turns drags and wheel notches into a vertical position of the content rectangle and mirrors it
 * in an optional thumb. The content's anchored y is the only store of the scroll offset, so code
 * that moves the content directly scrolls it too. Both inputs go through SetOffset, which clamps,
 * moves the content, updates the thumb and then notifies. OnFrame repeats the clamp and the thumb
 * update without notifying.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void ScrollView::SetViewport(UiRect* rect) { viewport.Reset(rect); }
void ScrollView::SetContent(UiRect* rect) { content.Reset(rect); }
void ScrollView::SetScrollbarThumb(UiRect* rect) {
    thumb.Reset(rect);
    RefreshThumb();
}

float ScrollView::MaxOffset() const {
    UiRect* v = viewport.Get();
    UiRect* c = content.Get();
    if (!v || !c) return 0.0f;
    // Height 1000 at scale 1.5 in a viewport 600 high gives a maximum offset of 900; abs keeps a
    // flipped content's height positive.
    float contentHeight = c->Height() * std::abs(c->Owner()->LocalScale().y);
    return std::max(0.0f, contentHeight - v->Height());
}

float ScrollView::Offset() const {
    UiRect* c = content.Get();
    return c ? c->AnchoredPosition().y : 0.0f;
}

void ScrollView::SetOffset(float offset) {
    UiRect* c = content.Get();
    if (!c) return;
    float clamped = std::clamp(offset, 0.0f, MaxOffset());
    Vector2 p = c->AnchoredPosition();
    // Pulling on at either end clamps to the same offset, so listeners are not called again.
    if (p.y == clamped) return;
    c->SetAnchoredPosition({p.x, clamped});
    RefreshThumb();
    onScrolled.Invoke(VerticalPosition());
}

float ScrollView::VerticalPosition() const {
    float max = MaxOffset();
    return max <= 0.0f ? 1.0f : 1.0f - Offset() / max;
}

void ScrollView::SetVerticalPosition(float position) { SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset()); }

void ScrollView::OnDrag(const PointerEvent& e, Vector2 delta) {
    UiRect* v = viewport.Get();
    if (!v) return;
    // The pointer's movement in the viewport's own units (screen or world canvas alike).
    Vector2 now = UiSystem::ScreenToLocal(*v, e.position);
    Vector2 before = UiSystem::ScreenToLocal(*v, e.position - delta);
    SetOffset(Offset() + (now.y - before.y));
}

void ScrollView::OnScroll(const PointerEvent&, float notches) { SetOffset(Offset() - notches * scrollStep); }

void ScrollView::OnFrame() {
    // Content that shrank (or a viewport that grew) must not stay scrolled past its end.
    if (UiRect* c = content.Get()) {
        float offset = c->AnchoredPosition().y;
        float clamped = std::clamp(offset, 0.0f, MaxOffset());
        if (clamped != offset) c->SetAnchoredPosition({c->AnchoredPosition().x, clamped});
    }
    RefreshThumb();
}

void ScrollView::RefreshThumb() {
    UiRect* t = thumb.Get();
    UiRect* v = viewport.Get();
    UiRect* c = content.Get();
    if (!t || !v || !c) return;
    float contentHeight = c->Height() * std::abs(c->Owner()->LocalScale().y);
    // The half unit of slack keeps rounding noise from showing the bar.
    bool needed = contentHeight > v->Height() + 0.5f;
    if (t->Owner()->ActiveSelf() != needed) t->Owner()->SetActive(needed);
    if (!needed) return;
    float visible = std::clamp(v->Height() / contentHeight, 0.05f, 1.0f);
    // With visible 0.25 the thumb spans 0.75 to 1 of the track at position 1, and 0 to 0.25 at
    // position 0.
    float top = 1.0f - (1.0f - visible) * (1.0f - VerticalPosition());
    t->SetAnchors({0, top - visible}, {1, top});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
