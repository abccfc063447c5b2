/*
 * Adds the wheel movement to the owner's scale each frame and clamps the result to the limits.
 */
#include "ui/ZoomAndPan.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/VerticalList.h"

namespace Tarnhollow {

void ZoomAndPan::OnFrame() {
    engine::Object* panel = Owner();
    float current = panel->LocalScale().x;
    float s = current + engine::Input::Wheel() * zoomSpeed;
    if (s < minZoom)
        s = minZoom;
    else if (s > maxZoom)
        s = maxZoom;
    // A still wheel, or one turned further at a limit, ends here and spares the list a new layout.
    if (s == current) return;
    panel->SetLocalScale({s, s, 1.0f});
    if (engine::Object* group = layoutGroup.Get())
        if (auto* list = group->GetComponent<engine::ui::VerticalList>()) list->RebuildLayoutNow();
}

}  // namespace Tarnhollow
