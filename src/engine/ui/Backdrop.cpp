/*
 * Fills an area with one colour and passes each press on to the onPressed listeners. Draw covers
 * the backend's full width and height, except on a world canvas.
 */
#include "engine/ui/Backdrop.h"

#include "engine/backend/RenderBackend.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

Backdrop::Backdrop() { SetColour({0.04f, 0.06f, 0.08f, 0.55f}); }

void Backdrop::Draw(const UiDrawContext& context) const {
    if (!context.backend) return;
    Color colour = DrawnColour();
    // A clear backdrop skips the fill but still takes presses; Dropdown uses one this way to
    // notice presses beside its list.
    if (colour.a <= 0.0f) return;
    UiRect* rect = GetRect();
    UiCanvas* canvas = rect ? rect->Canvas() : nullptr;
    // In the world a backdrop has nothing to cover but its own rectangle.
    if (canvas && canvas->IsWorld()) {
        if (rect) context.backend->FillRect(context.ToScreen(rect->CanvasBounds()), colour);
        return;
    }
    context.backend->FillRect(
        {0, 0, static_cast<float>(context.backend->Width()), static_cast<float>(context.backend->Height())}, colour);
}

void Backdrop::OnPointerDown(const PointerEvent&) { onPressed.Invoke(); }

}  // namespace engine::ui
