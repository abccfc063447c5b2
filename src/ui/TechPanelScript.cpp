/*
 * Drives the technology button from TechManager's state, which it polls each frame. OnFrame first
 * handles the blinking, with blinkingToRed marking a blink in progress and blinkStartTime its
 * current cycle, and then redraws the progress bar. Both parts tolerate missing objects by leaving
 * the drawing out.
 */
#include "ui/TechPanelScript.h"

#include <algorithm>

#include "cities/TechManager.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/TechnologyEntry.h"

namespace {

// Cycles per second: one full cycle takes 1 / 0.3, about 3.3 seconds.
constexpr float BlinkSpeed = 0.3f;

engine::ui::Image* ImageOf(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.Get();
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void TechPanelScript::OpenPenelClicked() { TechManager::OpenTechPanelClicked(); }

void TechPanelScript::ClosePenelClicked() { TechManager::CloseTechPanelClicked(); }

// Green and blue move together while red stays full: t = 0.25 and t = 0.75 both give {1, 0.5, 0.5,
// 1}.
engine::Color TechPanelScript::BlinkColour(float t) {
    if (t < 0.5f) {
        const float s = std::clamp(2.0f * t, 0.0f, 1.0f);
        return {1.0f, s, s, 1.0f};
    }
    const float s = std::clamp(2.0f * (t - 0.5f), 0.0f, 1.0f);
    return {1.0f, 1.0f - s, 1.0f - s, 1.0f};
}

engine::Color TechPanelScript::FillColour(float f) { return {0.0f, f, 1.0f - f, 1.0f}; }

void TechPanelScript::OnFrame() {
    const float now = static_cast<float>(engine::Time::RunningTime());
    if (TechManager::PlayerShouldChooseTechnology()) {
        // The start time is taken only on entering the blink; taking it each frame would hold t at
        // 0 and the colour at red.
        if (!blinkingToRed) {
            blinkingToRed = true;
            blinkStartTime = now;
        }
        BlinkStep(now);
    } else if (blinkingToRed) {
        if (engine::ui::Image* background = ImageOf(bcg)) {
            background->SetColour(engine::Color::White());
            // Cleared only once the white was set, so a missing image is tried again in the next
            // frame.
            blinkingToRed = false;
        }
    }
    UpdateProgressBar();
}

void TechPanelScript::BlinkStep(float now) {
    engine::ui::Image* background = ImageOf(bcg);
    if (!background) return;
    const float t = (now - blinkStartTime) * BlinkSpeed;
    if (t >= 1.0f) {
        // The cycle starts again at red in the next frame.
        blinkStartTime = now;
        return;
    }
    background->SetColour(BlinkColour(t));
}

void TechPanelScript::UpdateProgressBar() {
    engine::ui::UiRect* fill = engine::ui::UiRect::Of(ProgressCenter.Get());
    const TechnologyEntry* selected = TechManager::mCurrentSelectedEntry.Get();
    if (!selected) {
        // With no research selected the bar is emptied, even if the frame object is missing.
        if (fill) fill->SetHeight(0.0f);
        return;
    }
    engine::ui::UiRect* frame = engine::ui::UiRect::Of(ProgressBcg.Get());
    if (!fill || !frame) return;

    const float cost = TechManager::GetTechCost(selected->techID);
    // A cost of zero or less counts as no progress, which avoids the division; progress beyond the
    // cost still fills the bar exactly.
    const float f = cost > 0.0f ? std::clamp(TechManager::GetTechProgress(selected->techID) / cost, 0.0f, 1.0f) : 0.0f;
    const float h = frame->Height();
    fill->SetHeight(f * h);
    engine::Object* center = fill->Owner();
    // With h = 200 and f = 0.25 the fill is 50 high and its centre lies at y = -75, so it spans
    // -100 to -50. Only y changes.
    const engine::Vector3 local = center->LocalPosition();
    // Grows upward from the frame's bottom edge.
    center->SetLocalPosition({local.x, f * h * 0.5f - h * 0.5f, local.z});
    if (auto* image = center->GetComponent<engine::ui::Image>()) image->SetColour(FillColour(f));
}
