#pragma once

#include <array>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Label.h"

// The four save-slot labels both menus show: "Save 1: " followed by the save's time
// stamp or "(empty)", white, the chosen one yellow.
class SaveSlotLabels {
public:
    static constexpr int SlotCount = 4;
    static constexpr engine::Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Chosen{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // The label text of slot i (0 to 3) for a time stamp (empty: no save).
    static std::string LabelText(int slot, const std::string& timeStamp);
    // Writes every label from the saves named PlayerSaveName + slot number.
    static void Update(const std::array<engine::Handle<engine::ui::Label>, SlotCount>& labels);
    // All white; the label of slot id (0 to 3) yellow, none for other ids.
    static void Mark(const std::array<engine::Handle<engine::ui::Label>, SlotCount>& labels, int id);
};
