#pragma once

#include <string>

#include "engine/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

// A text in its rectangle: UTF-8, "\n" line breaks, wrapping at the rectangle's width,
// horizontal and vertical alignment, and the rich-text tags of RichText. Sizes are in
// canvas units (reference pixels on a screen canvas) and drawn at the screen's scale.
// On a world canvas a label never takes presses, so floating texts do not block the map.
class Label : public Graphic {
public:
    enum class VerticalAlign { Top, Middle, Bottom };

    Label();
    explicit Label(std::string text, float fontSize = 22.0f, Color colour = Color::White());

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    bool Bold() const { return bold; }
    void SetBold(bool value);
    TextAlign Alignment() const { return align; }
    void SetAlignment(TextAlign value);
    VerticalAlign GetVerticalAlign() const { return verticalAlign; }
    void SetVerticalAlign(VerticalAlign value);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    bool RichTextEnabled() const { return rich; }
    void SetRichText(bool value);

    // The size the text needs in canvas units (wrapped at the rectangle's width when
    // wrapping), measured by the current text renderer.
    Vector2 PreferredSize() const;
    // The laid-out lines in canvas units (what is drawn, before scaling to the screen).
    RichText::Block LayoutBlock() const { return LayoutAt(1.0f); }

    bool CountsForRaycast() const override;
    void Draw(const UiDrawContext& context) const override;

private:
    RichText::Block LayoutAt(float scale) const;
    void Changed();

    std::string text;
    float fontSize = 22.0f;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool rich = true;

    // The last layout, kept while nothing it depends on changes.
    struct Cache {
        bool valid = false;
        float scale = 0, wrapWidth = 0;
        Color colour;
        void* renderer = nullptr;
        RichText::Block block;
    };
    mutable Cache cache;
};

}  // namespace engine::ui
