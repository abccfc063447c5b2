#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/App.h"

int main(int argc, char** argv) {
    // Headless unless the caller chose other drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    engine::App::Shutdown();
    return result;
}
