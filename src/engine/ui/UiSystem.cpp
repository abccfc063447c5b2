/*
 * Runs the UI from three hooks that Install hands to the app, the pointer system and the renderer.
 * Update lays out the canvases when something has changed, then takes the mouse and the touches
 * through hover, press, drag and release, with the keyboard focus checked before and after. A
 * raycast finds the topmost graphic by walking the tree in the order DrawTree paints it and
 * reversing the result; events then go to the nearest suitable object from there upwards. State
 * between frames lives in one SystemState, which refers to scene objects by handle because
 * callbacks may destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>

#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/PointerSystem.h"
#include "engine/Screen.h"
#include "engine/Renderer.h"
#include "engine/StaticState.h"
#include "engine/backend/RenderBackend.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/FocusHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalList.h"

namespace engine::ui {

namespace {
using Hook = void (Component::*)(const PointerEvent&);

struct PointerState {
    bool isTouch = false;
    Vector2 position;
    Vector2 pressPosition;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<Object> pressed;       // the handler that took the down
    Handle<Component> dragTarget;  // a component that is also a DragHandler
    std::vector<Handle<Object>> hover;  // the hovered object and its ancestors, innermost first
};

struct SystemState {
    PointerState mouse;
    std::map<int, PointerState> touches;
    Handle<Component> focusedComponent;
    // Valid just as long as focusedComponent still resolves; the two are set and cleared together.
    FocusHandler* focused = nullptr;
    std::function<void(bool)> textInputHook;
    // What the last layout pass started from.
    bool laidOut = false;
    uint64_t laidOutRevision = 0;
    int laidOutWidth = 0, laidOutHeight = 0;
};

SystemState& State() {
    return ProcessWide<SystemState>();
}

const StaticReset reset([] {
    // Moved out first, because the assignment replaces the whole state. The fresh state has
    // laidOut false, so the next Update lays out anew.
    std::function<void(bool)> hook = std::move(State().textInputHook);
    State() = SystemState();
    State().textInputHook = std::move(hook);  // wiring of the platform, not state
});
const bool installed = (UiSystem::Install(), true);

// A canvas whose parent has a rectangle belongs to that parent's tree and is walked with it;
// counting it as a root as well would draw and hit it twice.
bool IsRootCanvas(const UiCanvas* canvas) {
    Object* owner = canvas->Owner();
    return owner && owner->IsAlive() && owner->ActiveInHierarchy() && canvas->IsActiveAndEnabled() &&
           !(owner->Parent() && UiRect::Of(owner->Parent()));
}

// Root canvases in drawing order: screen canvases by sort order (then creation order).
std::vector<UiCanvas*> ScreenCanvases() {
    std::vector<UiCanvas*> list;
    for (UiCanvas* c : UiCanvas::All())
        if (!c->IsWorld() && IsRootCanvas(c)) list.push_back(c);
    std::stable_sort(list.begin(), list.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->SortOrder() < b->SortOrder(); });
    return list;
}

// World canvases, nearest (most negative z) first.
std::vector<UiCanvas*> WorldCanvases() {
    std::vector<UiCanvas*> list;
    for (UiCanvas* c : UiCanvas::All())
        if (c->IsWorld() && IsRootCanvas(c)) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->Owner()->Position().z < b->Owner()->Position().z;
    });
    return list;
}

// The rectangle is part of the test because it is the clip area: callers use UiRect::Of(o) without
// a null check after this returns true.
bool ClipsHere(const Object* o) {
    RectClip* clip = o->GetComponent<RectClip>();
    return clip && clip->Enabled() && UiRect::Of(o);
}

// A backdrop lies behind its parent's own picture (it veils the screen, not the panel).
bool IsBackdrop(const Graphic* g) { return dynamic_cast<const Backdrop*>(g) != nullptr; }

// The object's graphics; with backdrops true only the backdrops of its children.
template <class F>
void ForGraphics(Object* o, bool backdrops, F&& f) {
    // Callers run this with true and then with false, so a child's backdrop comes just before its
    // parent's own graphics and outside the parent's clip. The child's own turn skips it.
    if (backdrops) {
        for (Object* child : o->Children())
            if (child->IsAlive() && child->ActiveInHierarchy())
                for (const auto& c : child->Components())
                    if (auto* g = dynamic_cast<Graphic*>(c.get()))
                        if (g->IsAlive() && IsBackdrop(g)) f(g);
        return;
    }
    for (const auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            if (g->IsAlive() && !IsBackdrop(g)) f(g);
}

// Gathers hits in painting order, back to front, so the caller has to reverse them. The order of
// steps must stay the same as in DrawTree, or the graphic hit would not be the one seen on top.
void CollectHits(Object* o, Vector2 point, std::vector<Graphic*>& hits) {
    if (!o->ActiveInHierarchy() || !o->IsAlive()) return;
    auto take = [&](Graphic* g) {
        if (g->CountsForRaycast() && g->HitTest(point)) hits.push_back(g);
    };
    ForGraphics(o, true, take);
    ForGraphics(o, false, take);
    // A clip limits the children, not the object's own graphics, hence the test in this place.
    if (ClipsHere(o) && !UiRect::Of(o)->ContainsCanvasPoint(point)) return;
    for (Object* child : o->Children()) CollectHits(child, point, hits);
}

bool HasReceivers(const Object* o) {
    for (const auto& c : o->Components())
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->ReceivesPointerEvents()) return true;
    return false;
}

// The object's UI ancestors (itself first), up to and including its canvas's root.
std::vector<Object*> UiChain(Object* o) {
    std::vector<Object*> chain;
    for (; o && o->IsAlive(); o = o->Parent()) {
        if (!UiRect::Of(o)) break;
        chain.push_back(o);
        if (UiCanvas* c = o->GetComponent<UiCanvas>(); c && IsRootCanvas(c)) break;
    }
    return chain;
}

Object* HandlerOf(Object* hit) {
    for (Object* o : UiChain(hit))
        if (HasReceivers(o)) return o;
    return nullptr;
}

template <class Interface>
Component* NearestWith(Object* hit) {
    for (Object* o : UiChain(hit))
        for (const auto& c : o->Components())
            if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Interface*>(c.get())) return c.get();
    return nullptr;
}

void Send(Object* target, Hook hook, const PointerEvent& e) {
    if (!target || !target->IsAlive()) return;
    // The receivers are collected as handles first: a callback may add, remove or destroy
    // components, which would upset a loop over the live list.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->Components())
        if (c->IsActiveAndEnabled() && c->ReceivesPointerEvents()) receivers.emplace_back(c.get());
    for (const auto& r : receivers)
        if (Component* c = r.Get())
            if (c->IsActiveAndEnabled()) (c->*hook)(e);
}

PointerEvent MakeEvent(const PointerState& p, int id, Object* hit) {
    PointerEvent e;
    e.position = p.position;
    e.worldPosition = PointerSystem::ScreenToWorld(p.position);
    // Release builds its event before clearing down, so the up and click events still carry the
    // press position.
    e.pressPosition = p.down ? p.pressPosition : p.position;
    e.button = 0;
    e.pointerId = id;
    e.isTouch = p.isTouch;
    e.currentHit = hit && hit->IsAlive() ? hit : nullptr;
    return e;
}

Object* TopObject(Vector2 position) {
    Graphic* g = UiSystem::Raycast(position);
    return g ? g->Owner() : nullptr;
}

// Compares the old and new chains, so an object in both gets nothing. Going from a button's label
// to its icon sends an exit to the label and an enter to the icon while the button stays hovered.
// Exits run innermost first, enters outermost first.
void UpdateHover(PointerState& p, int id, Object* hit) {
    std::vector<Object*> before;
    for (const auto& h : p.hover)
        if (Object* o = h.Get()) before.push_back(o);
    std::vector<Object*> after = hit ? UiChain(hit) : std::vector<Object*>();
    p.hover.clear();
    for (Object* o : after) p.hover.emplace_back(o);
    PointerEvent e = MakeEvent(p, id, hit);
    auto contains = [](const std::vector<Object*>& list, Object* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    for (Object* o : before)
        if (!contains(after, o)) Send(o, &Component::OnPointerExit, e);
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (!contains(before, *it)) Send(*it, &Component::OnPointerEnter, e);
}

void Press(PointerState& p, int id, Object* hit) {
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    Object* handler = hit ? HandlerOf(hit) : nullptr;
    p.pressed.Reset(handler);
    p.dragTarget.Reset(hit ? NearestWith<DragHandler>(hit) : nullptr);

    // A press moves the keyboard focus: to the pressed field, or away from any.
    Component* focus = hit ? NearestWith<FocusHandler>(hit) : nullptr;
    UiSystem::SetFocus(focus ? dynamic_cast<FocusHandler*>(focus) : nullptr);

    if (handler) Send(handler, &Component::OnPointerDown, MakeEvent(p, id, hit));
}

void Move(PointerState& p, int id, Vector2 previous, Object* hit) {
    if (!p.down) return;
    Component* target = p.dragTarget.Get();
    if (!target) return;
    auto* drag = dynamic_cast<DragHandler*>(target);
    PointerEvent e = MakeEvent(p, id, hit);
    if (!p.dragging) {
        if ((p.position - p.pressPosition).Length() < UiSystem::DragThreshold) return;
        p.dragging = true;
        // A drag taken by something else (a scroll view under a button) ends the press.
        Object* pressed = p.pressed.Get();
        // When the pressed object is itself the drag target's owner it keeps the press, and a
        // release over it still counts as a click.
        if (pressed && pressed != target->Owner()) {
            Send(pressed, &Component::OnPointerUp, e);
            p.pressed.Reset();
            p.eligibleForClick = false;
        }
        drag->OnBeginDrag(e);
        // OnBeginDrag may have destroyed the target; the handle tells before drag is used again.
        if (!p.dragTarget.Get()) return;
        // The movement up to the threshold counts too.
        previous = p.pressPosition;
    }
    // Pressed at x 100 and passing the threshold at 112, the first delta is 12, even if the last
    // frame was at 104. A pointer at rest sends no OnDrag.
    if (p.position != previous) drag->OnDrag(e, p.position - previous);
}

void Release(PointerState& p, int id, Object* hit, bool cancelled) {
    PointerEvent e = MakeEvent(p, id, hit);
    Object* pressed = p.pressed.Get();
    // The release must land on something with the same handler, so another plain child of the
    // pressed button will do. Once a drag has taken over the press, pressed is empty, and neither
    // an up nor a click follows.
    bool click = !cancelled && p.eligibleForClick && pressed && HandlerOf(hit) == pressed;
    bool wasDragging = p.dragging;
    Component* target = p.dragTarget.Get();
    p.down = false;
    p.dragging = false;
    p.pressed.Reset();
    p.dragTarget.Reset();
    if (pressed) {
        Send(pressed, &Component::OnPointerUp, e);
        if (click) Send(pressed, &Component::OnPointerClick, e);
    }
    if (wasDragging && target && target->IsAlive()) dynamic_cast<DragHandler*>(target)->OnEndDrag(e);
}

void UpdateMouse() {
    PointerState& p = State().mouse;
    if (!Input::MousePresent()) return;
    Vector2 previous = p.position;
    p.position = Input::MousePosition();
    Object* hit = TopObject(p.position);
    UpdateHover(p, PointerEvent::MouseId, hit);
    // The first of two quick clicks ends before the second begins.
    if (Input::MouseReleasedThenPressed(MouseButton::Left) && p.down) Release(p, PointerEvent::MouseId, hit, false);
    // A press and a release within one frame both run below, so a quick click is not lost.
    if (Input::MousePressed(MouseButton::Left) && !p.down) Press(p, PointerEvent::MouseId, hit);
    Move(p, PointerEvent::MouseId, previous, hit);
    // The hit is looked up again, as the callbacks above may have changed what lies under the
    // pointer.
    if (Input::MouseReleased(MouseButton::Left) && p.down) Release(p, PointerEvent::MouseId, TopObject(p.position), false);
    float wheel = Input::Wheel();
    if (wheel != 0.0f && hit)
        if (Component* c = NearestWith<ScrollHandler>(hit))
            dynamic_cast<ScrollHandler*>(c)->OnScroll(MakeEvent(p, PointerEvent::MouseId, hit), wheel);
}

void UpdateTouches() {
    auto& touches = State().touches;
    for (const Touch& t : Input::Touches()) {
        bool known = touches.count(t.id) != 0;
        PointerState& p = touches[t.id];
        p.isTouch = true;
        Vector2 previous = known ? p.position : t.position;
        p.position = t.position;
        Object* hit = TopObject(t.position);
        bool finished = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        if (!known) {
            // The lookup above has already made an entry for this touch, which must go again.
            if (t.phase == TouchPhase::Cancelled) {
                touches.erase(t.id);
                continue;
            }
            UpdateHover(p, t.id, hit);
            Press(p, t.id, hit);
        } else {
            UpdateHover(p, t.id, hit);
            Move(p, t.id, previous, hit);
        }
        // A touch first seen as already ended was pressed just above, so a tap shorter than a
        // frame still clicks.
        if (finished) {
            Release(p, t.id, hit, t.phase == TouchPhase::Cancelled);
            UpdateHover(p, t.id, nullptr);  // a lifted finger hovers nothing
            touches.erase(t.id);
        }
    }
    // Touches gone without an end (focus loss) are cancelled.
    for (auto it = touches.begin(); it != touches.end();) {
        if (Input::FindTouch(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, it->first, nullptr, true);
        UpdateHover(it->second, it->first, nullptr);
        it = touches.erase(it);
    }
}

void CheckFocus() {
    SystemState& s = State();
    if (!s.focused) return;
    Component* c = s.focusedComponent.Get();
    // The field is gone and cannot be told. SetFocus(nullptr) would not do here: Focused() already
    // yields null, so it would return early and the hook would not learn that the focus ended.
    if (!c) {
        s.focused = nullptr;
        s.focusedComponent.Reset();
        if (s.textInputHook) s.textInputHook(false);
        return;
    }
    if (!c->IsActiveAndEnabled()) UiSystem::SetFocus(nullptr);
}
}  // namespace

void UiSystem::Install() {
    App::SetUiStage(&UiSystem::Update);
    PointerSystem::SetUiHitTest(&UiSystem::IsPointerOverUi);
    Renderer::SetOverlayDraw(&UiSystem::Draw);
}

void UiSystem::LayoutNow() {
    std::vector<UiCanvas*> canvases = ScreenCanvases();
    for (UiCanvas* c : WorldCanvases()) canvases.push_back(c);
    for (UiCanvas* canvas : canvases) {
        canvas->FitToScreen();
        Object* root = canvas->Owner();
        std::vector<VerticalList*> lists = root->GetComponentsInChildren<VerticalList>();
        // Reversed pre-order: inner lists are done before the lists holding them.
        for (auto it = lists.rbegin(); it != lists.rend(); ++it) (*it)->LayOutChildren();
        // Positions come last, from the sizes the steps above have left.
        UiRect::ApplyTree(root);
    }
}

void UiSystem::Update() {
    // The layout is redone only when something it reads has changed since the last pass
    // began; a pass that itself moved something is followed by one more.
    SystemState& s = State();
    const int width = Screen::Width(), height = Screen::Height();
    if (!s.laidOut || s.laidOutRevision != LayoutRevision() || s.laidOutWidth != width || s.laidOutHeight != height) {
        s.laidOut = true;
        // A pass begun at revision 7 that raises it to 9 leaves 7 stored, so the next Update runs
        // another; if that one changes nothing, 9 matches 9 and the layout rests.
        s.laidOutRevision = LayoutRevision();
        s.laidOutWidth = width;
        s.laidOutHeight = height;
        LayoutNow();
    }
    CheckFocus();
    UpdateMouse();
    UpdateTouches();
    // Checked again because the input callbacks may have removed or disabled the focused field,
    // which must not get this frame's call.
    CheckFocus();
    if (FocusHandler* f = State().focused) f->OnFocusedFrame();
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<Graphic*> hits;
    std::vector<UiCanvas*> screens = ScreenCanvases();
    // From the last drawn canvas to the first, with the hits of each reversed too, so the list
    // runs front to back; world canvases follow after the screen ones.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        std::vector<Graphic*> own;
        CollectHits((*it)->Owner(), screenPosition, own);
        hits.insert(hits.end(), own.rbegin(), own.rend());
    }
    std::vector<UiCanvas*> worlds = WorldCanvases();
    if (!worlds.empty()) {
        Vector2 world = PointerSystem::ScreenToWorld(screenPosition);
        for (UiCanvas* canvas : worlds) {
            std::vector<Graphic*> own;
            CollectHits(canvas->Owner(), world, own);
            hits.insert(hits.end(), own.rbegin(), own.rend());
        }
    }
    return hits;
}

Graphic* UiSystem::Raycast(Vector2 screenPosition) {
    std::vector<Graphic*> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsPointerOverUi(Vector2 screenPosition) { return Raycast(screenPosition) != nullptr; }

Vector2 UiSystem::ScreenToCanvas(const UiCanvas* canvas, Vector2 screenPosition) {
    if (canvas && canvas->IsWorld()) return PointerSystem::ScreenToWorld(screenPosition);
    return screenPosition;
}

Vector2 UiSystem::ScreenToLocal(const UiRect& rect, Vector2 screenPosition) {
    Object* owner = rect.Owner();
    if (!owner) return {};
    Vector2 p = ScreenToCanvas(rect.Canvas(), screenPosition);
    // The result has the pivot at the origin, so it can be compared with rect.LocalRect().
    Vector3 local = owner->InverseTransformPoint({p.x, p.y, owner->Position().z});
    return {local.x, local.y};
}

FocusHandler* UiSystem::Focused() {
    SystemState& s = State();
    return s.focusedComponent.Get() ? s.focused : nullptr;
}

void UiSystem::SetFocus(FocusHandler* handler) {
    SystemState& s = State();
    FocusHandler* old = Focused();
    if (old == handler) return;
    // Cleared before OnFocusLost, so a SetFocus made from inside it sees no old field and does not
    // notify it twice.
    s.focused = nullptr;
    s.focusedComponent.Reset();
    // The old field's end of edit may itself move the focus; the newest wish wins.
    if (old) old->OnFocusLost();
    if (Focused()) return;
    auto* component = dynamic_cast<Component*>(handler);
    if (handler && component && component->IsAlive()) {
        s.focused = handler;
        s.focusedComponent.Reset(component);
        handler->OnFocusGained();
    }
    // Told just when focus appears or disappears: a move from one field to another has true on
    // both sides and is silent. Focused() is read afresh because OnFocusGained may have moved the
    // focus.
    if (s.textInputHook && (old != nullptr) != (Focused() != nullptr)) s.textInputHook(Focused() != nullptr);
}

void UiSystem::SetTextInputHook(std::function<void(bool)> hook) { State().textInputHook = std::move(hook); }

void UiSystem::DrawTree(Object* o, const UiDrawContext& context) {
    if (!o || !o->IsAlive() || !o->ActiveInHierarchy()) return;
    auto draw = [&](Graphic* g) {
        if (g->IsActiveAndEnabled()) g->Draw(context);
    };
    ForGraphics(o, true, draw);
    ForGraphics(o, false, draw);
    if (o->Children().empty()) return;
    bool clip = ClipsHere(o) && context.backend;
    // The clip is an upright screen box, so a turned rectangle clips to the bounds around it. Push
    // and pop stay paired through nested clips.
    if (clip) context.backend->PushClipRect(context.ToScreen(UiRect::Of(o)->CanvasBounds()));
    for (Object* child : o->Children()) DrawTree(child, context);
    if (clip) context.backend->PopClipRect();
}

void UiSystem::Draw(RenderBackend& backend) {
    // Laid out without the check in Update, so changes made since then show in this frame.
    LayoutNow();
    // toScreen stays empty, since a screen canvas is already in screen pixels.
    UiDrawContext context;
    context.backend = &backend;
    for (UiCanvas* canvas : ScreenCanvases()) DrawTree(canvas->Owner(), context);
}

}  // namespace engine::ui
