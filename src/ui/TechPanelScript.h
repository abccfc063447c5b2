#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

// On the always-visible technology button: it blinks red and white while a research is
// to be chosen, shows the current research's progress as a vertical bar, and opens and
// closes the technology panel.
class TechPanelScript : public engine::Component {
public:
    engine::Handle<engine::Object> bcg;
    engine::Handle<engine::Object> ProgressBcg;
    engine::Handle<engine::Object> ProgressCenter;
    float blinkStartTime = 0.0f;
    bool blinkingToRed = false;

    void OpenPenelClicked();
    void ClosePenelClicked();

    void OnFrame() override;

    // The background's colour t seconds into a blink cycle (scaled by 0.3): red to white
    // in the first half, back to red in the second.
    static engine::Color BlinkColour(float t);
    // The bar's fill colour at a fraction f of the cost: blue when empty, green when full.
    static engine::Color FillColour(float f);

private:
    void BlinkStep(float now);
    void UpdateProgressBar();
};
