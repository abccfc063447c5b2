#include <gtest/gtest.h>

#include "engine/App.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    engine::App::Shutdown();
    return result;
}
