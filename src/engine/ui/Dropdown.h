#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Label;

// A choice among options; a click opens the list of options over everything, a pick
// closes it and sets the value. The value is always an index into the options (0 when
// there are none); listeners hear of real changes only.
class Dropdown : public Selectable {
public:
    UiEvent<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    // The value is kept inside the new options (without notifying).
    void SetOptions(std::vector<std::string> values);
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The caption showing the chosen option.
    void SetCaption(Label* label);

    bool IsOpen() const { return static_cast<bool>(list); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& e) override;
    void OnDisabled() override;
    void OnDestroyed() override { Close(); }
    void OnCreated() override { RefreshCaption(); }

private:
    int Clamp(int index) const;
    void Set(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> options;
    int value = 0;
    Handle<Label> caption;
    Handle<Object> list;
};

}  // namespace engine::ui
