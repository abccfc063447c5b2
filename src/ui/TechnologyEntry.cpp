/*
 * Draws one technology's entry in the panel from TechManager's data and passes a click on to it.
 * Init measures the slider's travel and then calls UpdateState, which can be repeated to redraw
 * everything. Within a redraw the later steps override earlier ones: developed beats selected, and
 * locked blanks the percentage.
 */
#include "ui/TechnologyEntry.h"

#include <string>

#include "cities/TechManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace {

// Goldenrod: the name and percentage of a developed technology.
constexpr engine::Color DevelopedColour{0.854902f, 0.6470588f, 0.1254902f, 1.0f};

// Null when the object is gone or carries no label; SetText then does nothing.
engine::ui::Label* LabelOf(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.Get();
    return o ? o->GetComponent<engine::ui::Label>() : nullptr;
}

void SetText(const engine::Handle<engine::Object>& object, const std::string& text) {
    if (engine::ui::Label* label = LabelOf(object)) label->SetText(text);
}

}  // namespace

void TechnologyEntry::Init() {
    // Measured once: later redraws move the slider away from its resting place.
    if (progressSliserStartX < 0.0f)
        if (engine::Object* slider = progressSlider.Get()) {
            progressSliserStartX = slider->LocalPosition().x;
            const engine::ui::UiRect* rect = engine::ui::UiRect::Of(slider);
            // The travel is 80% of the slider's width: a start of 10 and a width of 100 end at 90.
            // Without a rectangle the end equals the start and the slider stays put.
            progressSliserEndX = progressSliserStartX + 0.8f * (rect ? rect->Width() : 0.0f);
        }
    UpdateState();
}

void TechnologyEntry::UpdateState() {
    const float cost = TechManager::GetTechCost(techID);
    // A progress of 30 at a cost of 120 gives 25, shown as "25.0%"; with the travel from 10 to 90
    // the slider then stands at 30.
    const float p = cost > 0.0f ? TechManager::GetTechProgress(techID) * 100.0f / cost : 0.0f;
    SetText(progress, engine::Format::Fixed(p, 1) + "%");
    if (engine::Object* slider = progressSlider.Get()) {
        const engine::Vector3 local = slider->LocalPosition();
        slider->SetLocalPosition(
            {progressSliserStartX + (progressSliserEndX - progressSliserStartX) * p / 100.0f, local.y, local.z});
    }
    SetGUISelected(TechManager::mCurrentSelectedEntry.Get() == this);

    // Must follow the selection above, because a developed technology is never shown as selected,
    // even while it is still the current entry.
    if (TechManager::IsTechnologyDeveloped(techID)) {
        if (engine::ui::Label* label = LabelOf(progress)) label->SetColour(DevelopedColour);
        if (engine::ui::Label* label = LabelOf(title)) label->SetColour(DevelopedColour);
        SetGUISelected(false);
    }

    SetText(title, TechManager::GetTechName(techID));
    SetText(description, TechManager::GetTechDescription(techID));
    SetText(techCost, engine::Format::General(cost));
    SetText(UnlockDescription, TechManager::GetTechBonus(techID));

    // The percentage and the lock graphic exclude each other; setting both on each redraw lets an
    // entry change back once it is unlocked.
    const bool locked = TechManager::IsTechLocked(techID);
    if (locked) SetText(progress, "");
    if (engine::Object* o = progress.Get()) o->SetActive(!locked);
    if (engine::Object* o = LockedTech.Get()) o->SetActive(locked);
}

// The highlight stays active in both states: an unselected entry turns it black and does not hide
// it.
void TechnologyEntry::SetGUISelected(bool select) {
    engine::Object* highlight = selectGraphicsImage.Get();
    auto* image = highlight ? highlight->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    image->SetColour(select ? engine::Color::White() : engine::Color::Black());
    highlight->SetActive(true);
}

void TechnologyEntry::SelectTechnology() {
    // Only a technology that is unlocked and not yet developed can become the current research;
    // other clicks are ignored without a message.
    if (TechManager::IsTechnologyDeveloped(techID) || TechManager::IsTechLocked(techID)) return;
    TechManager::SetSelectWorkingOn(this, techID);
    engine::Log::Info("SelectTechnology clicked " + TechManager::TechnologyName(techID));
}
