/*
 * Keeps a set of options with one chosen index, shows the choice in a caption label and builds a
 * pop-up list when clicked. SetValue and a picked row both go through Set, which clamps the index,
 * updates the caption and notifies on a change. Open creates the list's objects afresh and keeps
 * the topmost in list; Close destroys that one, whether after a pick, a press beside the list, a
 * second click or disabling.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

int Dropdown::Clamp(int index) const {
    // With no options the value is 0, which is not a valid index, so RefreshCaption checks the
    // range and shows an empty caption.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> values) {
    options = std::move(values);
    // The value can move here without onValueChanged: a value of 4 becomes 1 when only two options
    // remain.
    value = Clamp(value);
    RefreshCaption();
}

void Dropdown::Set(int index, bool notify) {
    int clamped = Clamp(index);
    bool changed = clamped != value;
    value = clamped;
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::SetCaption(Label* label) {
    caption.Reset(label);
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Label* label = caption.Get())
        label->SetText(value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string());
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!Interactable()) return;
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // The list hangs under the canvas or its own layer, not under this control, so it has to be
    // closed explicitly.
    Close();
}

void Dropdown::Open() {
    Close();
    UiRect* rect = UiRect::Of(Owner());
    UiCanvas* canvas = rect ? rect->Canvas() : nullptr;
    if (!rect || !canvas || options.empty()) return;
    Object* root = canvas->Owner();

    // The list hangs under the control, above everything on the screen: on a screen
    // canvas of its own, laid out as the control's canvas is, so no later canvas covers
    // it. A press beside it closes it without reaching anything below.
    Object* layer = nullptr;
    if (!canvas->IsWorld()) {
        layer = CreateObject("Dropdown Layer");
        layer->AddComponent<UiRect>();
        UiCanvas* overlay = layer->AddComponent<UiCanvas>();
        overlay->SetSortOrder(UiCanvas::OverlaySortOrder);
        overlay->SetScaleMode(canvas->GetScaleMode(), canvas->Match());
        overlay->FitToScreen();
        root = layer;
    }
    UiRect* rootRect = UiRect::Of(root);
    Object* holder = CreateObject("Dropdown List", root);
    holder->AddComponent<UiRect>()->Stretch();
    holder->AddComponent<Backdrop>()->SetColour(Color::Clear());
    holder->GetComponent<Backdrop>()->onPressed.AddCall(&Dropdown::Close, this);
    // The topmost object made is the one kept, so that Close removes the layer too when there is
    // one.
    list.Reset(layer ? layer : holder);

    // Converts the control's width into the root's units: 100 at scale 2 under a root of scale 1
    // gives 200. A mirrored control still gets a positive width.
    float width = rect->Width() * std::abs(Owner()->LossyScale().x / root->LossyScale().x);
    float rowHeight = Style::ControlHeight;
    float height = rowHeight * static_cast<float>(options.size()) + 2 * Style::Grid;
    // The control's bottom-left corner in the canvas's own units.
    auto corners = rect->CanvasCorners();
    Vector3 bottomLeft = root->InverseTransformPoint({corners[0].x, corners[0].y, root->Position().z});
    Vector3 topLeft = root->InverseTransformPoint({corners[3].x, corners[3].y, root->Position().z});
    Rect canvasRect = rootRect ? rootRect->LocalRect() : Rect{};
    float below = bottomLeft.y - canvasRect.y;
    // Opens upwards only if the list does not fit below and there is more room above. For a height
    // of 200 with 150 below, 300 above sends it up, while 100 above keeps it down.
    bool downwards = below >= height || below >= canvasRect.y + canvasRect.height - topLeft.y;

    Object* panel = Style::Panel(holder, "Options", {width, height});
    UiRect* panelRect = UiRect::Of(panel);
    // Anchored to the canvas's bottom-left corner, hence the subtraction of canvasRect's origin in
    // both positions.
    panelRect->SetAnchors({0, 0}, {0, 0});
    if (downwards) {
        panelRect->SetPivot({0, 1});
        panelRect->SetAnchoredPosition({bottomLeft.x - canvasRect.x, bottomLeft.y - canvasRect.y - 2});
    } else {
        panelRect->SetPivot({0, 0});
        panelRect->SetAnchoredPosition({topLeft.x - canvasRect.x, topLeft.y - canvasRect.y + 2});
    }
    for (size_t i = 0; i < options.size(); ++i) {
        Button* row = Style::MakeButton(panel, "Item " + std::to_string(i), options[i], {});
        UiRect* rowRect = UiRect::Of(row->Owner());
        rowRect->SetAnchors({0, 1}, {1, 1});
        rowRect->SetPivot({0.5f, 1});
        rowRect->SetSizeDelta({-2 * Style::Grid, rowHeight});
        // Row 0 starts one Grid under the panel's top and each later row one rowHeight lower; the
        // second Grid in the panel's height is the margin at the bottom.
        rowRect->SetAnchoredPosition({0, -Style::Grid - rowHeight * static_cast<float>(i)});
        if (auto* background = row->Owner()->GetComponent<Image>()) {
            bool chosen = static_cast<int>(i) == value;
            background->SetColour(chosen ? Style::SelectedColour : Color::Clear());
            background->SetOutline(Color::Clear(), 0);
        }
        if (Label* text = row->Owner()->GetComponentInChildren<Label>()) text->SetAlignment(TextAlign::Left);
        int index = static_cast<int>(i);
        row->onClick.AddListener([this, index] {
            // Closing comes first, so onValueChanged listeners run with the list already dropped.
            // Picking the current row just closes it, as Set finds no change.
            Close();
            SetValue(index);
        });
    }
}

void Dropdown::Close() {
    if (Object* holder = list.Get()) Destroy(holder);
    // Clearing the reference makes a further Close do nothing, so callers need not check whether a
    // list is open.
    list.Reset();
}

}  // namespace engine::ui
