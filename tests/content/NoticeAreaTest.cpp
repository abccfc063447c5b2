/*
 * Builds the notice area and checks it in two ways: that NotificationText finds, shows and hides
 * it, and that its place on the screen stays clear of the HUD at several screen shapes.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "content/GameHud.h"
#include "content/NoticeArea.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "ui/NotificationText.h"

namespace {

class NoticeAreaTest : public EngineTest {};

TEST_F(NoticeAreaTest, NotificationsFindShowAndHideIt) {
    BuildNoticeArea();
    // Has to follow BuildNoticeArea, because the panel and label handles are filled from the
    // objects built there.
    NotificationText::Init();
    engine::Object* area = NotificationText::panel.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Name(), "InformationText");
    ASSERT_NE(NotificationText::uiText.Get(), nullptr) << "a label on the child txt";
    EXPECT_FALSE(area->ActiveSelf());

    NotificationText::SetText("Unit lost.", 5.0f);
    NotificationText::Update(0.1f);
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_EQ(NotificationText::uiText.Get()->Text(), "Unit lost.");
    // Together with the 0.1 s before, 5.1 s have passed, more than the 5 s the text was given.
    NotificationText::Update(5.0f);
    EXPECT_FALSE(area->ActiveSelf());
}

// On a wide and on a 4:3 screen the notice sits at the top, right of the city panel's
// column (which ends 576 reference pixels from the left) and left of the technology
// control (which begins 172 from the right), clear of every HUD piece.
TEST_F(NoticeAreaTest, AtTheTopBetweenTheCityPanelAndTheTechnologyControl) {
    BuildGameHud();
    BuildNoticeArea();
    engine::Object* area = engine::Find("InformationText");
    ASSERT_NE(area, nullptr);
    for (const auto& size : {engine::Vector2{1920, 1080}, engine::Vector2{1024, 768}, engine::Vector2{2400, 1080}}) {
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The HUD and the notice lie on separate canvases. Both are fitted before their rectangles
        // are applied, since the bounds compared below depend on the canvas size.
        for (const char* root : {"HudCanvas", "NoticeCanvas"}) {
            engine::Object* canvas = engine::Find(root);
            ASSERT_NE(canvas, nullptr) << root;
            canvas->GetComponent<engine::ui::UiCanvas>()->FitToScreen();
            engine::ui::UiRect::ApplyTree(canvas);
        }
        const engine::Rect notice = engine::ui::UiRect::Of(area)->CanvasBounds();
        // Turns reference pixels into pixels of the current screen, so the column limits hold at
        // every size.
        const float scale =
            engine::ui::UiCanvas::ScaleFor(size, engine::ui::UiCanvas::ScaleMode::Expand, 0.5f);
        EXPECT_GE(notice.x, 576.0f * scale);
        EXPECT_LE(notice.x + notice.width, size.x - 172.0f * scale);
        EXPECT_LE(notice.y + notice.height, size.y);
        // Here y grows upwards: at a height of 1080 the notice must begin above 864.
        EXPECT_GT(notice.y, size.y * 0.8f);
        engine::Object* panel = engine::Find("InGamePanel");
        ASSERT_NE(panel, nullptr);
        for (engine::Object* piece : panel->Children()) {
            const engine::ui::UiRect* rect = engine::ui::UiRect::Of(piece);
            // A child without a rectangle has no bounds to compare.
            if (!rect) continue;
            EXPECT_FALSE(rect->CanvasBounds().Overlaps(notice)) << piece->Name() << " at " << size.x << "x" << size.y;
        }
    }
}

}  // namespace
