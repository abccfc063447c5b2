#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class NotifyMe;

// The click forwarder on a unit-panel action button's child: a click is passed to the
// listener with the action and the unit's index, unless a panel blocks the game.
class UnitActionScript : public engine::Component {
public:
    UnitActionScript() { runsEachFrame = false; }

    bool OnEnter = true;
    bool OnExit = true;
    int param1 = -1;  // the action
    int param2 = -1;  // the unit's index in the human player's unit list
    engine::Handle<engine::Object> OnMouseOverObject;
    // The listener is the unit panel's one instance, which outlives every button.
    NotifyMe* mObject = nullptr;

    void SetNotyfier(NotifyMe* obj, int p1);
    void SetUnitId(int id) { param2 = id; }
    void SetOnEnterLeaveEvent(engine::Object* obj, bool onEnter, bool onExit);

    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerClick(const engine::PointerEvent& e) override;
    // The click itself, as a pointer click delivers it (tests, keyboard shortcuts).
    void Click();
};
