/*
 * Feeds hand-made SDL events to SdlWindowBackend::FeedInput and reads the result back from the
 * static Input state. No window is opened: the helpers fill in just the event fields a test needs,
 * and Feed adds a fixed geometry. Since Input is shared, each test starts on a new input frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Input.h"
#include "engine/backend/SdlWindowBackend.h"

using namespace engine;

// SDL's events as the window pump turns them into input: a 640×360-point window drawn
// at 1280×720 pixels (a high-density display), y turned to point up.
class WindowEventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::BeginFrame();
    }
    static void Feed(const SDL_Event& e) {
        // Pixels come first, then window points; their ratio of 2 is what scales mouse positions.
        SdlWindowBackend::EventGeometry g{1280, 720, 640, 360};
        SdlWindowBackend::FeedInput(e, g);
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        // SDL_Event is a union, so it is zeroed first and then only the members belonging to this
        // event type are written.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event KeyEvent(SDL_Keycode code, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(WindowEventTest, MousePositionsBecomePixelsFromTheBottomLeft) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 60));
    EXPECT_TRUE(Input::MousePressed());
    // Point (100, 60) doubles to pixel (200, 120) from the top, which is 720 - 120 = 600 from the
    // bottom.
    EXPECT_EQ(Input::MousePosition(), (Vector2{200, 720 - 120}));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports the opposite sign, so 1.5 has to arrive as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(wheel);
    EXPECT_FLOAT_EQ(Input::Wheel(), -1.5f);
}

TEST_F(WindowEventTest, TouchesAreNotMiceAndFingersComeInPixels) {
    // What SDL would make up from a finger is dropped.
    Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::MouseHeld());
    // Finger positions are fractions of the window, not points: 0.25 × 1280 = 320, and 0.25 from
    // the top is 0.75 × 720 = 540 from the bottom.
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    ASSERT_EQ(Input::TouchCount(), 1);
    const Touch& t = Input::Touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 320);
    EXPECT_FLOAT_EQ(t.position.y, 540);
    EXPECT_FALSE(Input::MouseHeld());
}

TEST_F(WindowEventTest, BackKeyCountsAsEscape) {
    Feed(KeyEvent(SDLK_AC_BACK));
    EXPECT_TRUE(Input::EscapePressed());
    Feed(KeyEvent(SDLK_AC_BACK, false));
    // The back key is released and a new frame begun before the real Escape key is fed; otherwise
    // the last check could pass on what the back key left.
    Input::BeginFrame();
    EXPECT_FALSE(Input::EscapePressed());
    Feed(KeyEvent(SDLK_ESCAPE));
    EXPECT_TRUE(Input::EscapePressed());
    Feed(KeyEvent(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::BackspacePressed());
}
