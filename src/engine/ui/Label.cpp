/*
 * Lays out a text through RichText and draws it piece by piece with the current text renderer.
 * Draw and PreferredSize both go through LayoutAt, which keeps one cached block: Draw asks for it
 * at the screen scale, PreferredSize at scale 1. Setters that affect the layout call Changed to
 * drop that block, while alignment is applied during drawing and just marks the scene.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/backend/RenderBackend.h"
#include "engine/backend/TextRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

Label::Label() = default;

Label::Label(std::string textValue, float size, Color colour) : text(std::move(textValue)), fontSize(size) {
    SetColour(colour);
}

// The text, font size, bold and rich flags are not part of the cache comparison in LayoutAt, so a
// setter that changes one of them must come through here or the old layout stays in use.
void Label::Changed() {
    cache.valid = false;
    MarkSceneChanged();
}

void Label::SetText(std::string value) {
    if (text == value) return;
    text = std::move(value);
    Changed();
}
void Label::SetFontSize(float value) {
    if (fontSize == value) return;
    fontSize = value;
    Changed();
}
void Label::SetBold(bool value) {
    if (bold == value) return;
    bold = value;
    Changed();
}
void Label::SetAlignment(TextAlign value) {
    align = value;
    MarkSceneChanged();
}
void Label::SetVerticalAlign(VerticalAlign value) {
    verticalAlign = value;
    MarkSceneChanged();
}
void Label::SetWrap(bool value) {
    if (wrap == value) return;
    wrap = value;
    Changed();
}
void Label::SetRichText(bool value) {
    if (rich == value) return;
    rich = value;
    Changed();
}

bool Label::CountsForRaycast() const {
    if (!Graphic::CountsForRaycast()) return false;
    UiRect* rect = GetRect();
    UiCanvas* canvas = rect ? rect->Canvas() : nullptr;
    return !(canvas && canvas->IsWorld());
}

RichText::Block Label::LayoutAt(float scale) const {
    UiRect* rect = GetRect();
    float wrapWidth = wrap && rect ? rect->Width() * scale : 0.0f;
    TextRenderer& renderer = TextRenderer::Current();
    Color colour = DrawnColour();
    // The drawn colour is compared because the colour and tint setters of the base class do not
    // invalidate this cache, yet the runs store the colour. Rectangle width and renderer can also
    // change without a call to this label.
    if (cache.valid && cache.scale == scale && cache.wrapWidth == wrapWidth && cache.colour == colour &&
        cache.renderer == &renderer)
        return cache.block;
    cache.block = RichText::Layout(RichText::Parse(text, colour, bold, fontSize, rich), renderer, scale, wrapWidth);
    cache.valid = true;
    cache.scale = scale;
    cache.wrapWidth = wrapWidth;
    cache.colour = colour;
    cache.renderer = &renderer;
    return cache.block;
}

Vector2 Label::PreferredSize() const {
    RichText::Block block = LayoutAt(1.0f);
    return {block.width, block.height};
}

void Label::Draw(const UiDrawContext& context) const {
    UiRect* rect = GetRect();
    if (!rect || !context.backend || text.empty()) return;
    Object* owner = Owner();
    float scale = std::abs(owner->LossyScale().y) * context.pixelsPerCanvasUnit;
    if (scale <= 0.0f) return;
    // Lay out at the drawn size, so the real font's widths decide the breaks.
    RichText::Block block = LayoutAt(scale);
    engine::Rect box = context.ToScreen(rect->CanvasBounds());
    float top = box.y + box.height;
    // Y grows upwards here and top is the upper edge of the first line. For a box from 100 to 160
    // and a block 20 high, Middle gives 160 - 20 = 140, and Bottom gives 120.
    if (verticalAlign == VerticalAlign::Middle) top -= (box.height - block.height) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top = box.y + block.height;

    TextRenderer& renderer = TextRenderer::Current();
    float lineTop = top;
    for (const RichText::Line& line : block.lines) {
        float bottom = lineTop - line.height;
        float left = box.x;
        if (align == TextAlign::Centre) left += (box.width - line.width) * 0.5f;
        if (align == TextAlign::Right) left += box.width - line.width;
        for (const RichText::Piece& piece : line.pieces) {
            TextStyle style;
            style.pixelSize = piece.run.size * scale;
            style.colour = piece.run.colour;
            style.bold = piece.run.bold;
            style.align = TextAlign::Left;
            std::shared_ptr<Sprite> image = renderer.Render(piece.run.text, style);
            if (!image || piece.run.colour.a <= 0.0f) continue;
            // Rounded to whole pixels, since the layout can place a piece at a fractional
            // position.
            Vector2 at{std::round(left + piece.x), std::round(bottom)};
            context.backend->DrawText(*image, at, Color(1, 1, 1, piece.run.colour.a));
        }
        lineTop = bottom;
    }
}

}  // namespace engine::ui
