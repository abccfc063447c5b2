/*
 * Builds ready-styled UI objects by creating a small tree, adding components and wiring the parts
 * into the control that drives them. Most builders start from Group, which gives a centred
 * rectangle, and then use RectOf to lay out the parts. Decorative images and captions have their
 * raycast target switched off, so that the control's own face takes the pointer. Parts are
 * attached to a control before its starting value is set, so the value shows at once.
 */
#include "engine/ui/Style.h"

#include "engine/Object.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"

namespace engine::ui {

// Adds a rectangle where the object has none, so callers can chain layout calls on the result
// without a null check.
UiRect* Style::RectOf(Object* object) {
    UiRect* rect = UiRect::Of(object);
    return rect ? rect : object->AddComponent<UiRect>();
}

Object* Style::Canvas(const std::string& name, int sortOrder) {
    Object* o = CreateObject(name);
    o->AddComponent<UiRect>();
    o->AddComponent<UiCanvas>()->SetSortOrder(sortOrder);
    o->GetComponent<UiCanvas>()->FitToScreen();
    return o;
}

Object* Style::WorldCanvas(const std::string& name, Object* parent, Vector3 position, Vector2 size,
                           float worldPerUnit) {
    Object* o = CreateObject(name, parent);
    o->SetLocalPosition(position);
    // At 0.01 world units per canvas unit, a canvas 200 units wide spans 2 world units; z is left
    // unscaled.
    o->SetLocalScale({worldPerUnit, worldPerUnit, 1});
    UiRect* rect = o->AddComponent<UiRect>();
    // With World passed to the constructor, FitToScreen leaves this canvas alone from the start;
    // SetMode then marks the layout changed and makes sure that the drawable exists.
    o->AddComponent<UiCanvas>(UiCanvas::Mode::World)->SetMode(UiCanvas::Mode::World);
    rect->Place({0.5f, 0.5f}, {0, 0}, size);
    // The canvas's own local position is its place in the world, not an anchored offset.
    o->SetLocalPosition(position);
    return o;
}

Object* Style::Group(Object* parent, const std::string& name, Vector2 size) {
    Object* o = CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, size);
    return o;
}

Object* Style::Panel(Object* parent, const std::string& name, Vector2 size) {
    Object* o = Group(parent, name, size);
    o->AddComponent<Image>(PanelColour)->SetOutline(BorderColour, BorderWidth);
    return o;
}

Backdrop* Style::MakeBackdrop(Object* panel) {
    Object* o = CreateObject("Backdrop", panel);
    // Index 0 puts the veil behind children the panel already has, not only behind those added
    // later.
    o->SetSiblingIndex(0);
    o->AddComponent<UiRect>()->Stretch();
    return o->AddComponent<Backdrop>();
}

Object* Style::ModalPanel(Object* parent, const std::string& name, Vector2 size) {
    Object* panel = Group(parent, name, size);
    MakeBackdrop(panel);
    // The frame is a child so that it draws over the veil, not under it.
    Object* frame = CreateObject("Frame", panel);
    frame->AddComponent<UiRect>()->Stretch();
    frame->AddComponent<Image>(PanelColour)->SetOutline(BorderColour, BorderWidth);
    return panel;
}

Label* Style::Text(Object* parent, const std::string& name, const std::string& text, float size, Color colour,
                   TextAlign align) {
    // The height follows the type size: 22 gives a box 33 units high. The width of 320 is a
    // starting size that callers often replace by stretching.
    Object* o = Group(parent, name, {320, size * 1.5f});
    Label* label = o->AddComponent<Label>(text, size, colour);
    label->SetAlignment(align);
    return label;
}

Label* Style::Title(Object* parent, const std::string& name, const std::string& text) {
    Label* label = Text(parent, name, text, TitleSize, HighlightColour, TextAlign::Left);
    label->SetBold(true);
    // The title size of 30 would give a height of 45; this raises it to the 48 of the other
    // controls.
    RectOf(label->Owner())->SetHeight(ControlHeight);
    return label;
}

Button* Style::MakeButton(Object* parent, const std::string& name, const std::string& caption,
                          std::function<void()> onClick) {
    Object* o = Group(parent, name, {240, ControlHeight});
    Image* face = o->AddComponent<Image>(ControlColour);
    face->SetOutline(BorderColour, BorderWidth);
    Button* button = o->AddComponent<Button>();
    button->SetTargetGraphic(face);
    // An empty function is left out, since calling one throws std::bad_function_call.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    Label* text = Text(o, "Text", caption, BodySize, TextColour, TextAlign::Centre);
    text->SetRaycastTarget(false);
    // Insets of 16 on the left and right leave 208 units for the caption in a button 240 wide.
    RectOf(text->Owner())->Stretch(Grid * 2, 0, Grid * 2, 0);
    return button;
}

Toggle* Style::MakeToggle(Object* parent, const std::string& name, const std::string& caption, bool isOn) {
    Object* o = Group(parent, name, {320, ControlHeight});
    // The whole row takes the click, not only the box.
    o->AddComponent<Image>(Color::Clear());
    Toggle* toggle = o->AddComponent<Toggle>();

    Object* box = Group(o, "Background", {32, 32});
    // Anchor and pivot both at the left middle keep the box against the row's left edge, centred
    // in height, whatever size the row is given later.
    RectOf(box)->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {32, 32});
    Image* boxImage = box->AddComponent<Image>(WellColour);
    boxImage->SetOutline(BorderColour, BorderWidth);
    toggle->SetTargetGraphic(boxImage);

    Object* check = Group(box, "Checkmark", {16, 16});
    Image* checkImage = check->AddComponent<Image>(HighlightColour);
    checkImage->SetRaycastTarget(false);
    toggle->SetCheckGraphic(checkImage);

    Label* label = Text(o, "Label", caption);
    label->SetRaycastTarget(false);
    // The caption starts 48 units in: the 32 of the box and a gap of 16.
    RectOf(label->Owner())->Stretch(32 + Grid * 2, 0, 0, 0);
    // Comes after SetCheckGraphic, so the refresh inside it already has a check mark to show or
    // hide.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* Style::MakeSlider(Object* parent, const std::string& name, float min, float max, float value) {
    Object* o = Group(parent, name, {320, ControlHeight});
    o->AddComponent<Image>(Color::Clear());  // the whole height takes presses
    Slider* slider = o->AddComponent<Slider>();

    Object* track = Group(o, "Background", {0, 8});
    RectOf(track)->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The width is relative to the parent: a slider 320 wide gets a track of 296, inset by 12 at
    // each end. The fill area below uses the same numbers so that the two lie on top of each
    // other.
    RectOf(track)->SetSizeDelta({-24, 8});
    track->AddComponent<Image>(WellColour)->SetRaycastTarget(false);

    Object* fillArea = Group(o, "Fill Area", {0, 8});
    RectOf(fillArea)->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(fillArea)->SetSizeDelta({-24, 8});
    Object* fill = Group(fillArea, "Fill", {0, 0});
    // The slider sets the fill's width through its anchors alone; a size delta other than zero
    // would be added to that width and put the fill's end off the value.
    RectOf(fill)->SetSizeDelta({0, 0});
    fill->AddComponent<Image>(HighlightColour)->SetRaycastTarget(false);
    slider->SetFillRect(RectOf(fill));

    Object* handleArea = Group(o, "Handle Slide Area", {0, 0});
    // The inset of 12 is half the handle's width, so the knob's centre travels exactly the length
    // of the track and the knob stays inside the slider at both ends.
    RectOf(handleArea)->Stretch(12, 0, 12, 0);
    Object* handle = Group(handleArea, "Handle", {24, 0});
    // The slider later replaces only the x anchors and keeps these y anchors, so the knob stays
    // centred in height. As the y anchors coincide, the 32 set below is its real height.
    RectOf(handle)->SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(handle)->SetSizeDelta({24, 32});
    Image* knob = handle->AddComponent<Image>(TextColour);
    knob->SetOutline(BorderColour, BorderWidth);
    knob->SetRaycastTarget(false);
    slider->SetTargetGraphic(knob);
    slider->SetHandleRect(RectOf(handle));

    // The range must come before the value, which is clamped to the range in force: with the
    // default range of 0 to 1, a starting value of 5 would be cut to 1.
    slider->SetRange(min, max);
    slider->SetValueWithoutNotify(value);
    return slider;
}

Dropdown* Style::MakeDropdown(Object* parent, const std::string& name, const std::vector<std::string>& options,
                              int value) {
    Object* o = Group(parent, name, {320, ControlHeight});
    Image* face = o->AddComponent<Image>(ControlColour);
    face->SetOutline(BorderColour, BorderWidth);
    Dropdown* dropdown = o->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(face);

    Label* caption = Text(o, "Label", "");
    caption->SetRaycastTarget(false);
    // The right inset of 48 clears the arrow, which reaches from 16 to 40 units off the right
    // edge, and leaves a gap of 8.
    RectOf(caption->Owner())->Stretch(Grid * 2, 0, 40 + Grid, 0);
    dropdown->SetCaption(caption);

    // The arrow: a small gold bar over a smaller one reads as a chevron at this size.
    Object* arrow = Group(o, "Arrow", {16, 16});
    // Replaces the size given to Group, so the arrow's rectangle is 24 by 32, not 16 by 16.
    RectOf(arrow)->Place({1, 0.5f}, {1, 0.5f}, {-Grid * 2, 0}, {24, 32});
    Label* glyph = arrow->AddComponent<Label>("\u25BE", BodySize, HighlightColour);
    glyph->SetAlignment(TextAlign::Centre);
    glyph->SetRaycastTarget(false);

    dropdown->SetOptions(options);
    dropdown->SetValueWithoutNotify(value);
    return dropdown;
}

InputField* Style::MakeInputField(Object* parent, const std::string& name, const std::string& placeholder) {
    Object* o = Group(parent, name, {320, ControlHeight});
    Image* well = o->AddComponent<Image>(WellColour);
    well->SetOutline(BorderColour, BorderWidth);
    InputField* field = o->AddComponent<InputField>();
    field->SetTargetGraphic(well);

    Object* area = Group(o, "Text Area", {0, 0});
    // The hint and the text both fill this inset area, so typed text begins just where the
    // placeholder did.
    RectOf(area)->Stretch(Grid * 2, 0, Grid * 2, 0);
    Label* hint = Text(area, "Placeholder", placeholder, BodySize, MutedTextColour);
    hint->SetRaycastTarget(false);
    hint->SetWrap(false);
    RectOf(hint->Owner())->Stretch();
    Label* text = Text(area, "Text", "");
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    RectOf(text->Owner())->Stretch();

    // The caret hangs under the text's own object, so its position is relative to the text
    // rectangle.
    Object* caret = Group(text->Owner(), "Caret", {2, 28});
    Image* caretImage = caret->AddComponent<Image>(HighlightColour);
    caretImage->SetRaycastTarget(false);

    field->SetTextLabel(text);
    field->SetPlaceholder(hint);
    field->SetCaret(caretImage);
    return field;
}

ScrollView* Style::MakeScrollView(Object* parent, const std::string& name, Vector2 size, const std::string& contentName) {
    Object* o = Group(parent, name, size);
    o->AddComponent<Image>(WellColour)->SetColour({WellColour.r, WellColour.g, WellColour.b, 0.6f});
    ScrollView* view = o->AddComponent<ScrollView>();

    Object* viewport = Group(o, "Viewport", {0, 0});
    // The wider right inset of 24 keeps the content clear of the bar, which takes the strip from 6
    // to 12 units off the right edge.
    RectOf(viewport)->Stretch(Grid, Grid, Grid * 3, Grid);
    viewport->AddComponent<RectClip>();
    view->SetViewport(RectOf(viewport));

    Object* content = Group(viewport, contentName, {0, 0});
    UiRect* contentRect = RectOf(content);
    // Hung from the top edge with the pivot at the top, the content shows its start at y 0, and a
    // positive y moves it up. ScrollView depends on this, since it uses y directly as its offset:
    // at y 50 the first 50 units are above the viewport.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // The width follows the viewport through the anchors, while the height starts at 0.
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
    VerticalList* list = content->AddComponent<VerticalList>();
    list->SetControlsChildWidth(true);
    list->SetSpacing(Grid);
    view->SetContent(contentRect);

    Object* track = Group(o, "Scrollbar", {0, 0});
    UiRect* trackRect = RectOf(track);
    trackRect->SetAnchors({1, 0}, {1, 1});
    trackRect->SetPivot({1, 0.5f});
    // The track is 16 shorter than the view: 384 units in a view 400 high.
    trackRect->SetSizeDelta({6, -Grid * 2});
    trackRect->SetAnchoredPosition({-Grid / 2 - 2, 0});
    Object* thumb = Group(track, "Thumb", {0, 0});
    thumb->AddComponent<Image>(BorderColour)->SetRaycastTarget(false);
    // Attached after the viewport and the content, because the thumb refresh it triggers returns
    // early unless all three are set. The thumb needs no size here, as that refresh sets its
    // anchors.
    view->SetScrollbarThumb(RectOf(thumb));
    return view;
}

}  // namespace engine::ui
