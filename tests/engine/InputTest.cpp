/*
 * Drives Input through ScriptedInput and checks what a game frame would see. A script is queued
 * with Frame and the feeding calls, then Play delivers it, and the test reads the static Input
 * state afterwards. Held buttons and live touches carry over between frames, while presses,
 * releases, wheel movement and typed text last for one frame. The local helpers turn that state
 * into short strings so that a whole frame compares at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/ScriptedInput.h"

using namespace engine;

namespace {
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    return "?";
}

// "id:Phase(x,y)+(dx,dy)" for each touch, in order.
std::string Touches() {
    std::string out;
    for (const Touch& t : Input::Touches()) {
        if (!out.empty()) out += " ";
        // The cast drops fractions, so the scripts use whole coordinates.
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        out += std::to_string(t.id) + ":" + PhaseName(t.phase) + "(" + n(t.position.x) + "," + n(t.position.y) + ")+(" +
               n(t.delta.x) + "," + n(t.delta.y) + ")";
    }
    return out;
}

std::string Mouse() {
    std::string out;
    out += Input::MouseHeld() ? "held " : "";
    out += Input::MousePressed() ? "pressed " : "";
    out += Input::MouseReleased() ? "released " : "";
    out += Input::MousePressed(MouseButton::Right) ? "right " : "";
    // to_string writes six decimals and the first four characters are kept: 1.25 gives 1.250000,
    // then 1.25. This fits values from zero to below ten.
    return out + "wheel " + std::to_string(Input::Wheel()).substr(0, 4);
}
}  // namespace

class InputTest : public EngineTest {};

TEST_F(InputTest, FrameEdges) {
    struct Step {
        std::function<void(ScriptedInput&)> feed;
        std::string mouse;
        std::string touches;
    };
    // The steps form one continuous story, so their order matters: each starts from the state the
    // previous one left. Wheel amounts within a frame add up, 0.5 and 0.75 giving 1.25, and a
    // press with its release in the same frame shows both edges but no hold. Two moves merge into
    // one delta from the previous frame: from (10,20) through (12,21) to (15,25) is (5,5). An
    // ended touch is gone in the next frame, and its id returns at the end of the list.
    const std::vector<Step> steps = {
        {[](ScriptedInput& in) {
             in.PressAt({5, 5}).Wheel(0.5f).Wheel(0.75f);
         },
         "held pressed wheel 1.25", ""},
        {[](ScriptedInput&) {}, "held wheel 0.00", ""},
        {[](ScriptedInput& in) { in.Release().Press(MouseButton::Right); }, "released right wheel 0.00", ""},
        {[](ScriptedInput& in) {
             in.Press().Release().TouchDown(4, {10, 20});
         },
         "pressed released wheel 0.00", "4:Began(10,20)+(0,0)"},
        {[](ScriptedInput& in) {
             in.TouchDown(2, {50, 50});
         },
         "wheel 0.00", "4:Stationary(10,20)+(0,0) 2:Began(50,50)+(0,0)"},
        {[](ScriptedInput& in) {
             in.TouchMove(4, {12, 21}).TouchMove(4, {15, 25});
         },
         "wheel 0.00", "4:Moved(15,25)+(5,5) 2:Stationary(50,50)+(0,0)"},
        {[](ScriptedInput& in) {
             in.TouchUp(4, {16, 25});
         },
         "wheel 0.00", "4:Ended(16,25)+(1,0) 2:Stationary(50,50)+(0,0)"},
        {[](ScriptedInput& in) {
             in.TouchDown(4, {1, 1});
         },
         "wheel 0.00", "2:Stationary(50,50)+(0,0) 4:Began(1,1)+(0,0)"},
        {[](ScriptedInput& in) { in.FocusLost(); }, "wheel 0.00", "2:Cancelled(50,50)+(0,0) 4:Cancelled(1,1)+(0,0)"},
        {[](ScriptedInput& in) {
             in.TouchMove(2, {60, 60});
         },
         "wheel 0.00", ""},
    };
    ScriptedInput input;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Frame opens the new frame before the step feeds its events; Play must run before the
        // state is read.
        input.Frame();
        steps[i].feed(input);
        input.Play();
        EXPECT_EQ(Mouse(), steps[i].mouse) << "frame " << i;
        EXPECT_EQ(Touches(), steps[i].touches) << "frame " << i;
    }
}

TEST_F(InputTest, KeysAndText) {
    ScriptedInput input;
    input.Frame().Tap(Key::Back).Type("Ł").Type("ódź");
    input.Play();
    EXPECT_TRUE(Input::EscapePressed());  // the Android back key counts as escape
    EXPECT_EQ(Input::TextTyped(), "Łódź");
    // Do feeds a repeat of the key that is already down, so the one frame counts two presses.
    input.Frame().KeyDown(Key::Backspace).Do([] { Input::FeedKey(Key::Backspace, true, true); });
    input.Play();
    EXPECT_FALSE(Input::EscapePressed());
    EXPECT_EQ(Input::TextTyped(), "");
    EXPECT_EQ(Input::KeyPressCount(Key::Backspace), 2);  // a key repeat deletes again
    // An empty frame clears the press edge but not the hold, since no key up has arrived.
    input.Frame();
    input.Play();
    EXPECT_TRUE(Input::KeyHeld(Key::Backspace));
    EXPECT_FALSE(Input::BackspacePressed());
    input.Frame().KeyUp(Key::Backspace).Tap(Key::Enter);
    input.Play();
    EXPECT_FALSE(Input::KeyHeld(Key::Backspace));
    EXPECT_TRUE(Input::EnterPressed());
}

TEST_F(InputTest, DeviceSettingsAndReset) {
    EXPECT_EQ(Input::TouchSlotCount(), 10);
    Input::SetTouchSlotCount(2);
    Input::SetExtendedMultiTouch(true);
    EXPECT_EQ(Input::TouchSlotCount(), 2);
    EXPECT_TRUE(Input::ExtendedMultiTouch());
    // The reset must bring the device settings back to their defaults, or they would leak into
    // later tests.
    App::ResetForTests();
    EXPECT_EQ(Input::TouchSlotCount(), 10);
    EXPECT_FALSE(Input::ExtendedMultiTouch());
}
