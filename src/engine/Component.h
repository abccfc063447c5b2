#pragma once

#include <cstdint>

namespace engine {

class Object;
struct PointerEvent;

// Behaviour attached to an Object. The engine calls the hooks:
//  OnCreated   once, when the component is added (inside Instantiate or a scene build,
//              after the whole object tree is made);
//  OnEnabled   whenever it becomes enabled and active in hierarchy;
//  OnStart     once, just before its first OnFrame;
//  OnFrame     every frame while enabled and active in hierarchy;
//  OnDisabled  when it stops being enabled and active in hierarchy;
//  OnDestroyed once, when its object is destroyed or its scene unloaded.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* Owner() const { return owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsAlive() const { return !dead; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Pointer hooks, sent by the pointer system to components whose
    // ReceivesPointerEvents() answers true.
    virtual bool ReceivesPointerEvents() const { return false; }
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

    // Frame hooks run in ascending FrameOrder, then in creation order.
    virtual int FrameOrder() const { return 0; }

    // True for the components the UI layout reads (rectangles, lists, canvases): changes
    // to their objects tell the layout pass that it has work.
    virtual bool AffectsLayout() const { return false; }

protected:
    // Components that never need OnStart/OnFrame (renderers, shapes) switch this off in
    // their constructor so the frame loop does not visit them.
    bool runsEachFrame = true;
    // Joins or leaves the frame loop later, for components that only have work now and
    // then (a held press): their place in creation order is kept.
    void SetRunsEachFrame(bool value);

private:
    friend class Object;
    friend class World;
    Object* owner = nullptr;
    uint64_t sequence = 0;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enableNotified = false;
    bool dead = false;
    bool inFrameList = false;
};

}  // namespace engine
