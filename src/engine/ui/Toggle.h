#pragma once

#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

// An on/off switch; a click flips it. Listeners hear of real changes only, and a listener
// may set this or another toggle from inside its own notification.
class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // The check mark, shown while on.
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent& e) override;
    void OnCreated() override { RefreshCheck(); }

private:
    void RefreshCheck();

    bool isOn = false;
    Handle<Graphic> check;
};

}  // namespace engine::ui
