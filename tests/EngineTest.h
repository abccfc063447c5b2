#pragma once

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Resources.h"

// Every test starts from a clean engine: no objects, clock at zero, statics as in a
// fresh process.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::App::ResetForTests(); }
    void TearDown() override {
        engine::App::ResetForTests();
        engine::Resources::UnhideAllForTests();
    }
};
