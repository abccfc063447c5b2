/*
 * Turns each frame's mouse and touch state into enter, exit, down, up and click calls on
 * components. Update handles the mouse, then the touch pointer. Both find the hit object, bring
 * the hover chain up to date, and only then deliver presses and releases, so an object is entered
 * before it is pressed. Hits follow the parent links up to the first object with a receiving
 * component. Chains and presses live in one shared state between frames and hold objects by
 * Handle, which is resolved again at each use.
 */
#include "engine/PointerSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/HitShape.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/StaticState.h"

namespace engine {

namespace {
using Hook = void (Component::*)(const PointerEvent&);

// An inactive Press means that the button went down on nothing that listens, was cancelled, or is
// up; its release is then ignored.
struct Press {
    bool active = false;
    Handle<Object> handler;
    Vector2 position;
};

// What one pointer hovers: the hit object and its ancestors, innermost first.
using HoverChain = std::vector<Handle<Object>>;

struct SystemState {
    std::function<bool(Vector2)> uiHitTest;
    std::function<Vector2(Vector2)> screenToWorld;

    HoverChain mouseHover;
    std::array<Press, 3> mousePress;

    bool touchActive = false;  // a finger is the pointer
    // Set while the owning finger is still down but its press was cancelled. touchActive stays
    // true, so no other finger can take over until this one lifts.
    bool touchCancelled = false;
    int touchId = 0;
    HoverChain touchHover;
    Press touchPress;
    // Tells a finger that lifts after being held from one that tapped within a single frame, which
    // shows up already Ended.
    std::vector<int> knownTouches;  // unfinished touches seen last frame
};

SystemState& State() {
    return ProcessWide<SystemState>();
}

// Assigning a fresh state drops hovers and presses without sending exits, and also forgets the UI
// test and the screen conversion.
const StaticReset resetPointers([] { State() = SystemState(); });
// The comma expression exists for its side effect: initialising this constant installs the pointer
// stage during static initialisation.
const bool installed = (PointerSystem::Install(), true);

bool Alive(const Object* o) { return o && o->IsAlive(); }

bool HasReceivers(const Object* o) {
    for (const auto& c : o->Components())
        if (c->IsActiveAndEnabled() && c->ReceivesPointerEvents()) return true;
    return false;
}

// Walks up from the hit, so a child with a shape but no listening component passes its events to
// the closest ancestor that has one.
Object* HandlerOf(Object* hit) {
    for (Object* o = Alive(hit) ? hit : nullptr; o; o = o->Parent())
        if (HasReceivers(o)) return o;
    return nullptr;
}

void Send(Object* target, Hook hook, const PointerEvent& e) {
    if (!Alive(target)) return;
    // Handlers may add, remove or destroy while we deliver.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->Components())
        if (c->IsActiveAndEnabled() && c->ReceivesPointerEvents()) receivers.emplace_back(c.get());
    // Each handle is resolved and its enabled state checked again just before the call, because an
    // earlier receiver's hook may have destroyed or disabled this one.
    for (const auto& r : receivers)
        if (Component* c = r.Get())
            if (c->IsActiveAndEnabled()) (c->*hook)(e);
}

// Compares the old and new ancestor chains and notifies only the difference. Moving from child B
// to child C of the same parent A sends exit to B and enter to C, while A hears nothing. A null
// hit exits the whole chain.
void UpdateHover(HoverChain& chain, Object* hit, const PointerEvent& e) {
    std::vector<Object*> before;
    for (const auto& h : chain)
        if (Object* o = h.Get()) before.push_back(o);
    std::vector<Object*> after;
    for (Object* o = Alive(hit) ? hit : nullptr; o; o = o->Parent()) after.push_back(o);

    // The stored chain is replaced before any hook runs, so a hook that asks for the hovered
    // object or cancels presses already works on the new chain.
    chain.clear();
    for (Object* o : after) chain.emplace_back(o);

    auto contains = [](const std::vector<Object*>& list, Object* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    for (Object* o : before)
        if (!contains(after, o)) Send(o, &Component::OnPointerExit, e);
    // Enters run from the outermost ancestor inwards, the reverse of the exits above, so a parent
    // is entered before its child.
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (!contains(before, *it)) Send(*it, &Component::OnPointerEnter, e);
}

// A point over the UI yields no hit, which ends world hover and leaves a new press without a
// handler.
Object* CurrentHit(Vector2 screenPos) {
    if (PointerSystem::IsOverUi(screenPos)) return nullptr;
    return PointerSystem::HitTest(screenPos);
}

PointerEvent MakeEvent(Vector2 position, Object* hit, int pointerId, bool isTouch) {
    PointerEvent e;
    e.position = position;
    e.worldPosition = PointerSystem::ScreenToWorld(position);
    // Stands in for the press position until a release overwrites it with the stored one.
    e.pressPosition = position;
    e.pointerId = pointerId;
    e.isTouch = isTouch;
    e.currentHit = Alive(hit) ? hit : nullptr;
    return e;
}

void UpdateMouse() {
    SystemState& s = State();
    if (!Input::MousePresent()) return;
    Vector2 position = Input::MousePosition();
    Object* hit = CurrentHit(position);
    PointerEvent e = MakeEvent(position, hit, PointerEvent::MouseId, false);
    UpdateHover(s.mouseHover, hit, e);

    auto press = [&](int b) {
        Object* handler = HandlerOf(hit);
        // Recorded before the down hook runs, so that hook can already see the press through
        // MousePressed or end it through CancelPresses.
        s.mousePress[b] = Press{handler != nullptr, handler, position};
        if (!handler) return;
        PointerEvent down = e;
        down.button = b;
        down.currentHit = Alive(hit) ? hit : nullptr;
        Send(handler, &Component::OnPointerDown, down);
    };
    auto release = [&](int b) {
        if (!s.mousePress[b].active) return;
        Press held = s.mousePress[b];
        // Cleared before the hooks run, so a CancelPresses call from the up hook finds no press
        // left for this button.
        s.mousePress[b] = Press();
        Object* handler = held.handler.Get();
        if (!handler) return;
        PointerEvent up = e;
        up.button = b;
        up.pressPosition = held.position;
        up.currentHit = Alive(hit) ? hit : nullptr;
        Send(handler, &Component::OnPointerUp, up);
        // Compares handlers, not hits: pressing one child and releasing over a sibling still
        // clicks if both lead to the same handler. The lookup follows the up hook, so a handler
        // that stopped receiving there gets no click.
        if (HandlerOf(hit) == handler) Send(handler, &Component::OnPointerClick, up);
    };
    for (int b = 0; b < 3; ++b) {
        const auto button = static_cast<MouseButton>(b);
        // The end of an earlier press (the first half of a quick double click) comes
        // before the new one.
        if (Input::MouseReleasedThenPressed(button)) {
            release(b);
            press(b);
            continue;
        }
        // Press comes before release, so a click that fits inside one frame gives down, up and
        // click in that order.
        if (Input::MousePressed(button)) press(b);
        if (Input::MouseReleased(button)) release(b);
    }
}

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

bool Known(int id) {
    const auto& known = State().knownTouches;
    return std::find(known.begin(), known.end(), id) != known.end();
}

// Down now, or landed and lifted within this one frame.
bool LandedThisFrame(const Touch& t) { return t.phase == TouchPhase::Began || (Finished(t.phase) && !Known(t.id)); }

// Leaves touchActive alone: the finger stays the pointer, now silent, until UpdateTouch sees it
// lift or vanish.
void CancelTouch(Vector2 position) {
    SystemState& s = State();
    s.touchCancelled = true;
    s.touchPress = Press();
    PointerEvent e = MakeEvent(position, nullptr, s.touchId, true);
    UpdateHover(s.touchHover, nullptr, e);
}

void ReleaseTouch(Vector2 position, Object* hit) {
    SystemState& s = State();
    PointerEvent e = MakeEvent(position, hit, s.touchId, true);
    Press press = s.touchPress;
    s.touchPress = Press();
    if (Object* handler = press.handler.Get()) {
        e.pressPosition = press.position;
        Send(handler, &Component::OnPointerUp, e);
        if (HandlerOf(hit) == handler) Send(handler, &Component::OnPointerClick, e);
    }
    e.currentHit = Alive(hit) ? hit : nullptr;
    // A lifted finger hovers nothing, so the whole chain is exited, after up and click.
    UpdateHover(s.touchHover, nullptr, e);
}

// First advances or ends the finger that is already the pointer, then looks for a new one. Both
// steps run in the same frame, so a finger landing just as the old one lifts can take over at
// once, though the old press is cancelled.
void UpdateTouch() {
    SystemState& s = State();
    const std::vector<Touch>& touches = Input::Touches();

    if (s.touchActive) {
        const Touch* own = Input::FindTouch(s.touchId);
        // Counts fingers still down as well as those that tapped within this frame; either one
        // cancels the press.
        bool otherDown = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.id != s.touchId && (!Finished(t.phase) || LandedThisFrame(t));
        });
        if (!s.touchCancelled) {
            if (!own || own->phase == TouchPhase::Cancelled || otherDown) {
                CancelTouch(own ? own->position : Vector2());
            } else {
                Object* hit = CurrentHit(own->position);
                PointerEvent e = MakeEvent(own->position, hit, s.touchId, true);
                UpdateHover(s.touchHover, hit, e);
                if (own->phase == TouchPhase::Ended) ReleaseTouch(own->position, hit);
            }
        }
        if (!own || Finished(own->phase)) {
            s.touchActive = false;
            s.touchCancelled = false;
            s.touchHover.clear();
            s.touchPress = Press();
        }
    }

    if (!s.touchActive) {
        // A finger becomes the pointer only when it lands with no other finger down.
        const Touch* candidate = nullptr;
        // With two fingers landing together, the first becomes the candidate and the second makes
        // others 1, so neither becomes the pointer.
        int others = 0;
        for (const Touch& t : touches) {
            if (LandedThisFrame(t) && t.phase != TouchPhase::Cancelled && !candidate)
                candidate = &t;
            else if (!Finished(t.phase) || LandedThisFrame(t))
                ++others;
        }
        if (candidate && others == 0) {
            // Copied so that the hooks below cannot change the values being read.
            Touch t = *candidate;
            s.touchActive = true;
            s.touchCancelled = false;
            s.touchId = t.id;
            Object* hit = CurrentHit(t.position);
            PointerEvent e = MakeEvent(t.position, hit, t.id, true);
            UpdateHover(s.touchHover, hit, e);
            Object* handler = HandlerOf(hit);
            s.touchPress = Press{handler != nullptr, handler, t.position};
            if (handler) Send(handler, &Component::OnPointerDown, e);
            // A tap that began and ended within one frame gets its whole sequence here. The hit is
            // looked up again because the down hook may have changed the scene.
            if (t.phase == TouchPhase::Ended) {
                ReleaseTouch(t.position, CurrentHit(t.position));
                s.touchActive = false;
                s.touchHover.clear();
            }
        }
    }

    // Rebuilt last, since LandedThisFrame above needs the previous frame's list.
    s.knownTouches.clear();
    for (const Touch& t : Input::Touches())
        if (!Finished(t.phase)) s.knownTouches.push_back(t.id);
}
}  // namespace

void PointerSystem::Install() { App::SetPointerStage(&PointerSystem::Update); }

void PointerSystem::Update() {
    UpdateMouse();
    UpdateTouch();
}

void PointerSystem::SetUiHitTest(std::function<bool(Vector2)> test) { State().uiHitTest = std::move(test); }
void PointerSystem::SetScreenToWorld(std::function<Vector2(Vector2)> convert) {
    State().screenToWorld = std::move(convert);
}

bool PointerSystem::IsOverUi(Vector2 screenPos) {
    const auto& test = State().uiHitTest;
    return test && test(screenPos);
}

Vector2 PointerSystem::ScreenToWorld(Vector2 screenPos) {
    const auto& convert = State().screenToWorld;
    if (convert) return convert(screenPos);
    // With the camera at z = -10 the depth is 10; a camera at or beyond z = 0 gives 0.
    if (const Camera* camera = Camera::Main(); camera && camera->Owner()) {
        // At the depth of the map plane (z = 0); an orthographic view ignores it.
        float depth = std::max(0.0f, -camera->Owner()->Position().z);
        Vector3 world = camera->ScreenToWorld(Vector3(screenPos.x, screenPos.y, depth));
        return Vector2(world.x, world.y);
    }
    return screenPos;
}

Object* PointerSystem::HitTest(Vector2 screenPos) {
    Vector2 world = ScreenToWorld(screenPos);
    HitShape* best = nullptr;
    float bestZ = 0.0f;
    // Only the shapes that can hold the point; the rule below picks among them.
    static std::vector<HitShape*> candidates;
    candidates.clear();
    HitShape::Candidates(world, candidates);
    for (HitShape* shape : candidates) {
        if (!shape->Counts()) continue;
        float z = shape->Owner()->Position().z;
        // Nearer (more negative z) wins; at equal depth the later-made shape, which
        // is drawn on top.
        if (best && (z > bestZ || (z == bestZ && shape->Sequence() < best->Sequence()))) continue;
        // The shape test runs last, only for shapes that would beat the current best on depth and
        // sequence.
        if (!shape->ContainsWorld(world)) continue;
        best = shape;
        bestZ = z;
    }
    return best ? best->Owner() : nullptr;
}

Object* PointerSystem::MouseHovered() {
    const auto& chain = State().mouseHover;
    return chain.empty() ? nullptr : chain.front().Get();
}

Object* PointerSystem::MousePressed(int button) {
    if (button < 0 || button >= 3) return nullptr;
    const Press& p = State().mousePress[button];
    return p.active ? p.handler.Get() : nullptr;
}

Object* PointerSystem::TouchPressed() {
    const Press& p = State().touchPress;
    return p.active ? p.handler.Get() : nullptr;
}

// Mouse hover is ended only if a live handler held a button. If the mouse is still over the
// object, the next Update enters it again, whereas a cancelled finger stays silent.
void PointerSystem::CancelPresses() {
    SystemState& s = State();
    bool mousePressed = false;
    for (Press& p : s.mousePress) {
        if (p.active && p.handler.Get()) mousePressed = true;
        p = Press();
    }
    if (mousePressed) {
        Vector2 position = Input::MousePosition();
        UpdateHover(s.mouseHover, nullptr, MakeEvent(position, nullptr, PointerEvent::MouseId, false));
    }
    if (s.touchActive && !s.touchCancelled) {
        const Touch* own = Input::FindTouch(s.touchId);
        CancelTouch(own ? own->position : Vector2());
    }
}

}  // namespace engine
