#include "ui/UnitActionScript.h"

#include "core/Game.h"
#include "ui/NotifyMe.h"

void UnitActionScript::SetNotyfier(NotifyMe* obj, int p1) {
    mObject = obj;
    param1 = p1;
}

void UnitActionScript::SetOnEnterLeaveEvent(engine::Object* obj, bool onEnter, bool onExit) {
    OnMouseOverObject.Reset(obj);
    if (obj) obj->SetActive(false);
    OnEnter = onEnter;
    OnExit = onExit;
}

void UnitActionScript::OnPointerClick(const engine::PointerEvent&) { Click(); }

void UnitActionScript::Click() {
    // A dialog or the in-game menu stands the game: the panel under it must not act.
    if (Game::IsGameBlockedByPanel()) return;
    if (mObject) mObject->OnNotify(NotifyMe::NotifyType::Clicked, param1, param2);
}
