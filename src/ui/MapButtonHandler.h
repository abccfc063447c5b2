#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class NotifyMe;

// An option of the map-building menu: a press on it is reported to its listener, and a
// hover object lights up while the pointer is over it.
class MapButtonHandler : public engine::Component {
public:
    MapButtonHandler() { runsEachFrame = false; }

    int param1 = -1;
    int param2 = -1;
    engine::Handle<engine::Object> OnMouseOverObject;
    // The listener outlives none of its buttons' presses: it clears itself when it goes.
    NotifyMe* mObject = nullptr;

    void SetOnMouseOver(engine::Object* obj);
    void SetNotyfier(NotifyMe* obj, int p1, int p2);

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent&) override {}
};
