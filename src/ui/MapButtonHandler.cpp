/*
 * Forwards a press, with the two numbers given to SetNotyfier, to the listener, and shows or hides
 * the hover object as the pointer enters and leaves.
 */
#include "ui/MapButtonHandler.h"

#include "ui/NotifyMe.h"

void MapButtonHandler::SetOnMouseOver(engine::Object* obj) {
    OnMouseOverObject.Reset(obj);
    // Starts hidden, since no enter event has come yet.
    if (obj) obj->SetActive(false);
}

void MapButtonHandler::SetNotyfier(NotifyMe* obj, int p1, int p2) {
    mObject = obj;
    param1 = p1;
    param2 = p2;
}

void MapButtonHandler::OnPointerDown(const engine::PointerEvent&) {
    if (mObject) mObject->OnNotify(NotifyMe::NotifyType::Clicked, param1, param2);
}

void MapButtonHandler::OnPointerEnter(const engine::PointerEvent&) {
    if (engine::Object* o = OnMouseOverObject.Get()) o->SetActive(true);
}

void MapButtonHandler::OnPointerExit(const engine::PointerEvent&) {
    if (engine::Object* o = OnMouseOverObject.Get()) o->SetActive(false);
}
