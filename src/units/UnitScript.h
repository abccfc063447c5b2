#pragma once

#include <string_view>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "units/UnitRef.h"

class Unit;

// On each figure of a unit: switches the figure's animations, turns the events of its
// clips into sounds, and turns presses on the figure into a tap or a long press.
class UnitScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    UnitRef mUnit;
    float mClickDuration = 0.0f;
    bool mIsDown = false;
    engine::Handle<engine::Animator> _animator;

    // A press held longer than this is a long press (a right click on the unit's cell).
    static constexpr float LongPressTime = 0.6f;

    void SetUnit(Unit* iUnit) { mUnit.Reset(iUnit); }
    void SetRunning(bool Running);
    void SetFighting(bool IsFighting);
    // Animation events.
    void PlayAttackSound();
    void PlaySpiderSound();
    // A tap on the figure.
    void OnMyMouseDown();

    void OnAnimationEvent(std::string_view name) override;
    void OnCreated() override;
    void OnFrame() override;
    bool ReceivesPointerEvents() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    // A figure hidden while pressed (its unit weakened, or gone into the fog) gets no
    // exit or release: the press ends here, or it would fire as a long press once the
    // figure shows again.
    void OnDisabled() override;
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    // The press on this figure is over: the hovered cell it held goes.
    static void ReleaseHover();
};
