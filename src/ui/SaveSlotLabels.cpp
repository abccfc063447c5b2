/*
 * Turns the state of the save slots into label texts and colours; both loops skip a label whose
 * handle yields nothing, so a menu may lack some of them.
 */
#include "ui/SaveSlotLabels.h"

#include "core/Game.h"

std::string SaveSlotLabels::LabelText(int slot, const std::string& timeStamp) {
    // Slots count from 0 but are shown from 1: slot 0 without a stamp reads "Save 1: (empty)".
    return "Save " + std::to_string(slot + 1) + ": " + (timeStamp.empty() ? std::string("(empty)") : timeStamp);
}

void SaveSlotLabels::Update(const std::array<engine::Handle<engine::ui::Label>, SlotCount>& labels) {
    for (int i = 0; i < SlotCount; ++i) {
        const std::string stamp = Game::SaveLoad.GetSaveTimestamp(Game::SaveName(i));
        if (engine::ui::Label* label = labels[static_cast<size_t>(i)].Get()) label->SetText(LabelText(i, stamp));
    }
}

void SaveSlotLabels::Mark(const std::array<engine::Handle<engine::ui::Label>, SlotCount>& labels, int id) {
    for (int i = 0; i < SlotCount; ++i)
        if (engine::ui::Label* label = labels[static_cast<size_t>(i)].Get())
            label->SetColour(i == id ? Chosen : Normal);
}
