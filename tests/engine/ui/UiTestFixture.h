#pragma once

#include "EngineTest.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

// A screen at the reference size, so screen pixels and canvas units coincide.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
    }

    engine::Object* MakeCanvas() { return engine::ui::Style::Canvas(); }

    // A plain rectangle pinned at a point of its parent.
    static engine::Object* Box(engine::Object* parent, const char* name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
        engine::Object* o = engine::ui::Style::Group(parent, name, size);
        engine::ui::UiRect::Of(o)->Place(anchor, position, size);
        return o;
    }

    static engine::Vector2 Centre(engine::Object* o) {
        engine::Rect r = engine::ui::UiRect::Of(o)->CanvasBounds();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};
