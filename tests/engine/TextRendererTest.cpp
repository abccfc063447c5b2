/*
 * Checks text layout and drawing through two renderers: NullTextRenderer, which gives predictable
 * sizes and no images, and SdlTextRenderer, which makes and caches font images. Layout cases hold
 * the split lines against the measured size, and the cache tests compare returned image pointers.
 * The last test goes a level up, to the bounds a TextLabel derives from its measured text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/backend/NullTextRenderer.h"
#include "engine/backend/SdlTextRenderer.h"

using namespace engine;

class TextRendererTest : public EngineTest {
protected:
    // The current renderer is static, while the renderers made in the test bodies are locals that
    // are gone by now. Clearing it keeps one test's renderer from reaching the next.
    void TearDown() override {
        TextRenderer::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(TextRendererTest, HeadlessLayoutMeasuresByCodePointsAndWrapsAtSpaces) {
    NullTextRenderer text;
    struct Case {
        const char* text;
        float size;
        float wrap;
        std::vector<std::string> lines;
        float width, height;
    };
    const Case cases[] = {
        {"", 20, 0, {}, 0, 0},
        {"abc", 20, 0, {"abc"}, 33, 24},
        {"Zażółć", 10, 0, {"Zażółć"}, 33, 12},  // six code points, ten bytes
        {"one\ntwo three", 10, 0, {"one", "two three"}, 49.5f, 24},
        {"aa bb cc", 10, 30, {"aa bb", "cc"}, 27.5f, 24},
        {"aa bb cc", 10, 12, {"aa", "bb", "cc"}, 11, 36},
        {"unbreakable x", 10, 20, {"unbreakable", "x"}, 60.5f, 24},  // a long word keeps its line
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = c.size;
        style.wrapWidth = c.wrap;
        EXPECT_EQ(text.Lines(c.text, c.size, false, c.wrap), c.lines) << c.text;
        Vector2 size = text.Measure(c.text, style);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.text;
        EXPECT_FLOAT_EQ(size.y, c.height) << c.text;
    }
    // Headless text can be measured but has no image, so null is the expected answer even for text
    // that is not empty.
    EXPECT_EQ(text.Render("abc", {}), nullptr);
}

TEST_F(TextRendererTest, FontImagesAreCachedAndMatchTheirMeasure) {
    SdlTextRenderer text;
    ASSERT_TRUE(text.IsReady()) << "DejaVu Sans is needed (fonts-dejavu-core)";
    EXPECT_NE(text.FontFile(false).find("DejaVuSans"), std::string::npos);
    TextStyle style;
    style.pixelSize = 22;
    style.colour = {0.93f, 0.9f, 0.84f, 1};
    style.wrapWidth = 120;
    const char* sample = "Food production grows in summer";
    auto first = text.Render(sample, style);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->surface, nullptr);
    Vector2 measured = text.Measure(sample, style);
    EXPECT_FLOAT_EQ(first->widthUnits, measured.x);
    EXPECT_FLOAT_EQ(first->heightUnits, measured.y);
    EXPECT_LE(first->widthUnits, 120.0f);
    EXPECT_GT(text.Lines(sample, 22, false, 120).size(), 1u);

    // The same text, size and colour is the same image; alpha alone does not make a new one.
    EXPECT_EQ(text.Render(sample, style), first);
    style.colour.a = 0.25f;
    EXPECT_EQ(text.Render(sample, style), first);
    style.colour = {1, 0, 0, 1};
    EXPECT_NE(text.Render(sample, style), first);
    style.bold = true;
    auto bold = text.Render(sample, style);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, first);
    // Empty text has no image, so null here does not mean that the font failed.
    EXPECT_EQ(text.Render("", style), nullptr);
}

TEST_F(TextRendererTest, ImageCacheStaysBounded) {
    SdlTextRenderer text;
    ASSERT_TRUE(text.IsReady());
    TextStyle style;
    style.pixelSize = 12;
    // Each number is a new text, so 1500 different images pass through the cache; the newest must
    // still render afterwards.
    for (int i = 0; i < 1500; ++i) text.Render(std::to_string(i), style);
    EXPECT_LE(text.CachedImageCount(), SdlTextRenderer::MaxCachedImages);
    EXPECT_NE(text.Render("1499", style), nullptr);
}

TEST_F(TextRendererTest, LabelBoundsFollowAlignment) {
    // Headless: "abcd" at 1 world unit is 2.2 wide and 1.2 high.
    struct Case {
        TextAlign align;
        float left;
    };
    // The object's x is the centre, left edge or right edge of the text: 2.2 wide at x = 10, it
    // starts at 8.9, 10 or 7.8.
    const Case cases[] = {{TextAlign::Centre, 10 - 1.1f}, {TextAlign::Left, 10}, {TextAlign::Right, 10 - 2.2f}};
    for (const Case& c : cases) {
        Object* o = CreateObject("Label");
        o->SetLocalPosition({10, 5, 0});
        auto* label = o->AddComponent<TextLabel>("abcd", 1.0f);
        label->SetAlignment(c.align);
        Vector2 size = label->WorldSize();
        EXPECT_NEAR(size.x, 2.2f, 1e-4f);
        EXPECT_NEAR(size.y, 1.2f, 1e-4f);
        Rect bounds;
        ASSERT_TRUE(label->BoundsAt(label->CurrentPose(), bounds));
        float margin = 0.12f;
        // The margin is added on both sides: centred text starts at 8.9 - 0.12 = 8.78, and the
        // width is 2.44 for every alignment.
        EXPECT_NEAR(bounds.x, c.left - margin, 1e-4f);
        EXPECT_NEAR(bounds.width, 2.2f + 2 * margin, 1e-4f);
        EXPECT_NEAR(bounds.y + bounds.height / 2, 5, 1e-4f);
        label->SetText("");
        EXPECT_FALSE(label->BoundsAt(label->CurrentPose(), bounds));
    }
}
