#include "content/NoticeArea.h"

#include "content/UiLayers.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace {
using engine::Object;
using engine::ui::Style;
using engine::ui::UiRect;
}  // namespace

void BuildNoticeArea() {
    // Its own canvas above the HUD, so a notice is never drawn under a HUD piece.
    Object* canvas = engine::CreateObject("NoticeCanvas");
    canvas->AddComponent<engine::ui::UiCanvas>(engine::ui::UiCanvas::Mode::Screen)->SetSortOrder(UiLayers::Notices);
    canvas->AddComponent<UiRect>();

    // Under the main bar, right of the city panel (which ends 576 from the left edge) and
    // left of the technology control, so that it never covers a panel's controls; it
    // lets presses through to the map.
    Object* area = engine::CreateObject("InformationText", canvas);
    area->AddComponent<UiRect>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {112.0f, -96.0f}, {960.0f, 64.0f});
    auto* panel = area->AddComponent<engine::ui::Image>(Style::PanelColour);
    panel->SetOutline(Style::BorderColour, Style::BorderWidth);
    panel->SetRaycastTarget(false);

    Object* txt = engine::CreateObject("txt", area);
    txt->AddComponent<UiRect>()->Stretch(24.0f, 8.0f, 24.0f, 8.0f);
    auto* label = txt->AddComponent<engine::ui::Label>("", Style::BodySize, Style::TextColour);
    label->SetAlignment(engine::TextAlign::Centre);
    label->SetRaycastTarget(false);
}
