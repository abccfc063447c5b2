/*
 * Puts large figures into the main bar's labels at several window sizes, saves a picture of each,
 * and measures whether the text fits its room and stays right of its icon. Each size gets its own
 * world and platform, which are torn down at the end of the pass so that the next can start.
 */
#include <gtest/gtest.h>

#include <string>

#include "OffscreenGameScene.h"
#include "ScreenshotSupport.h"
#include "engine/Format.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "ui/MainBar.h"

// Large stocks ("100000.00") fit their chips in the main bar, beside their icons, at the game's sizes:
// the figures are written as the bar writes them.
TEST(MainBarStocksTest, LargeStocksStayClearOfTheirIcons) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1024, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width));
        ASSERT_NO_FATAL_FAILURE(StartOffscreenSmallWorld(0, size.width, size.height));
        TapWelcomeButton();
        MainBar::LoadAssets();
        const std::string big = engine::Format::Fixed(100000.0f, 2);
        struct Figure {
            engine::Handle<engine::ui::Label>* label;
            std::string text;
        };
        // Each entry points at the bar's handle rather than at the label, so the label is looked
        // up only when it is used.
        const Figure figures[] = {{&MainBar::m_BuildingMats, big},
                                  {&MainBar::m_Alloys, big},
                                  {&MainBar::m_Gold, MainBar::GoldText(100000.0f, 1000.0f)},
                                  {&MainBar::m_TechPoints, engine::Format::Fixed(250.0f, 0)},
                                  {&MainBar::m_CulturePoints, engine::Format::General(10000.0f)},
                                  {&MainBar::m_PopulationText, "1000"}};
        // The alloys entry is switched on so that its label is drawn and measured like the rest.
        if (engine::Object* alloys = MainBar::Alloys.Get()) alloys->SetActive(true);
        for (const Figure& f : figures) {
            ASSERT_NE(f.label->Get(), nullptr) << f.text;
            f.label->Get()->SetText(f.text);
        }
        ASSERT_NO_FATAL_FAILURE(DrawAndSave("main-bar-large-stocks-" + std::to_string(size.width) + ".png"));
        for (const Figure& f : figures) {
            engine::ui::Label* label = f.label->Get();
            engine::Object* o = label->Owner();
            auto* rect = engine::ui::UiRect::Of(o);
            engine::ui::UiCanvas* canvas = rect->Canvas();
            // Converts the room's width to canvas units: 120 wide at scale 0.5 under a canvas at
            // scale 0.25 gives 240.
            const float width = rect->Width() * std::abs(o->LossyScale().x / canvas->Owner()->LossyScale().x);
            EXPECT_LE(label->PreferredSize().x, width + 0.5f) << "\"" << f.text << "\" runs past its room";
            // The room for the number starts right of the icon.
            engine::Object* icon = o->Parent()->FindChild("Icon");
            ASSERT_NE(icon, nullptr);
            const engine::Rect iconRect = ScreenRectOf(icon), textRect = ScreenRectOf(o);
            // An icon at x 10 and 32 wide ends at 42, so the number may start at 41.5 or later;
            // the half pixel allows for rounding.
            EXPECT_GE(textRect.x, iconRect.x + iconRect.width - 0.5f) << f.text;
        }
        engine::SceneManager::UnloadEverything();
        engine::Platform::Shutdown();
        engine::App::ResetForTests();
    }
}
