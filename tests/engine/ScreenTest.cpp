/*
 * Checks Screen::SetResolution with and without an installed applier. Without one, the requested
 * size and mode are taken as they are and a zero width is refused; with one, the applier decides
 * and reports the real size through SetSize.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Log.h"
#include "engine/Screen.h"

using namespace engine;

class ScreenTest : public EngineTest {};

TEST_F(ScreenTest, HeadlessResolutionTakesTheValuesAndModes) {
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::DefaultHeight);
    EXPECT_FALSE(Screen::IsFullScreen());
    struct Case {
        int width, height;
        FullScreenMode mode;
        bool fullScreen;
    };
    const Case cases[] = {
        {1920, 1080, FullScreenMode::FullScreenWindow, true},
        {1280, 720, FullScreenMode::ExclusiveFullScreen, true},
        {1024, 768, FullScreenMode::Windowed, false},
        {800, 600, FullScreenMode::MaximizedWindow, false},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height, c.mode);
        EXPECT_EQ(Screen::Width(), c.width);
        EXPECT_EQ(Screen::Height(), c.height);
        EXPECT_EQ(Screen::IsFullScreen(), c.fullScreen) << FullScreenModeName(c.mode);
        EXPECT_EQ(Screen::Mode(), c.mode);
    }
    LogCapture log;
    // The refused call logs one error and leaves the width at 800 from the last case.
    Screen::SetResolution(0, 600, FullScreenMode::Windowed);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_STREQ(FullScreenModeName(FullScreenMode::FullScreenWindow), "FullScreenWindow");
}

TEST_F(ScreenTest, BackEndAppliesTheResolutionWhenInstalled) {
    int calls = 0;
    // The size kept is the one the applier sets, not the one asked for: 1920 × 1080 becomes 960 ×
    // 540.
    Screen::SetResolutionApplier([&](int w, int h, FullScreenMode) {
        ++calls;
        Screen::SetSize(w / 2, h / 2);  // a desktop too small for the request
    });
    Screen::SetResolution(1920, 1080, FullScreenMode::Windowed);
    // The applier holds a reference to the local calls, so it must be removed before the test
    // returns.
    Screen::SetResolutionApplier({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
}
