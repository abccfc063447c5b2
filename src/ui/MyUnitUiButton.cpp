/*
 * Binds one unit action to a button in the scene and keeps handles to its parts. The constructor
 * runs Load, which makes or finds the button and hands the action to the scripts on its ActionItem
 * and Select children. If Load finds no button, the handles stay empty and the methods that use
 * them do nothing.
 */
#include "ui/MyUnitUiButton.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UiRect.h"
#include "ui/UnitActionScript.h"
#include "ui/UnitPanel.h"

MyUnitUiButton::MyUnitUiButton(std::string iPath, engine::Object* iParent, UnitActions iAction, bool iUsePrefab)
    : path(std::move(iPath)), mParent(iParent), mAction(iAction), UsePrefab(iUsePrefab) {
    Load();
}

void MyUnitUiButton::Load() {
    engine::Object* parent = mParent.Get();
    if (!parent) return;
    engine::Object* button = nullptr;
    if (UsePrefab) {
        // The path is looked up among the templates only until it is found once; an unknown
        // template falls through to the warning below.
        if (mPrefab.empty() && engine::Resources::HasTemplate(path)) mPrefab = path;
        if (!mPrefab.empty()) button = engine::Resources::Instantiate(mPrefab, {}, parent);
        if (button)
            if (auto* rect = engine::ui::UiRect::Of(button)) {
                // The copy fills its holder.
                rect->Stretch();
                rect->SetAnchoredPosition({0.0f, 0.0f});
            }
    } else {
        button = parent->FindChild(path);
    }
    if (!button) {
        engine::Log::Warning("Unit panel: no action button " + path);
        return;
    }
    mButton.Reset(button);

    engine::Object* item = button->FindChild("ActionItem");
    engine::Object* select = button->FindChild("Select");
    mSelect.Reset(select);
    const int action = static_cast<int>(mAction);
    if (auto* script = item ? item->GetComponent<UnitActionScript>() : nullptr) {
        action1.Reset(script);
        // MyInstance is read here, so the panel must have set it before its buttons are made.
        script->SetNotyfier(UnitPanel::MyInstance, action);
        script->SetOnEnterLeaveEvent(select, true, false);
    }
    if (auto* script = select ? select->GetComponent<UnitActionScript>() : nullptr) {
        action2.Reset(script);
        script->SetNotyfier(UnitPanel::MyInstance, action);
        script->SetOnEnterLeaveEvent(select, false, true);
    }
}

bool MyUnitUiButton::IsShown() const {
    engine::Object* button = mButton.Get();
    return button && button->ActiveInHierarchy();
}

void MyUnitUiButton::SetActive(bool active) {
    engine::Object* button = mButton.Get();
    if (button && button->ActiveInHierarchy() != active) button->SetActive(active);
}

void MyUnitUiButton::Deselect() {
    if (engine::Object* select = mSelect.Get()) select->SetActive(false);
}

void MyUnitUiButton::Destroy() {
    if (engine::Object* button = mButton.Get()) {
        button->SetActive(false);
        // Only a button made from a template is destroyed; one found in the panel is just hidden.
        // The path and parent stay, so Load can run again.
        if (UsePrefab) engine::Destroy(button);
    }
    mButton.Reset();
    mSelect.Reset();
    action1.Reset();
    action2.Reset();
}

// Both scripts need the id, as either may report to the panel.
void MyUnitUiButton::SetUintID(int id) {
    if (UnitActionScript* script = action1.Get()) script->SetUnitId(id);
    if (UnitActionScript* script = action2.Get()) script->SetUnitId(id);
}
