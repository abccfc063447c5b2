/*
 * Edits one line of text from the keyboard and mirrors it into a label, a placeholder and a caret
 * image. Typed and code-set text both pass through Set, which applies the character limit,
 * refreshes the visuals and notifies if asked. The editing flag follows the focus callbacks and
 * decides whether the placeholder and caret may show.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

bool InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) value = Utf8::Truncate(value, characterLimit);
    // Compared after the cut, so text that differs just beyond the limit counts as no change and
    // raises no event.
    if (value == text) return false;
    text = std::move(value);
    Refresh();
    if (notify) onValueChanged.Invoke(text);
    return true;
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::SetCharacterLimit(size_t limit) {
    characterLimit = limit;
    Set(text, false);
}

void InputField::SetTextLabel(Label* label) {
    textLabel.Reset(label);
    if (label) label->SetRichText(false);  // typed "<b>" stays text
    Refresh();
}
void InputField::SetPlaceholder(Label* label) {
    placeholder.Reset(label);
    Refresh();
}
void InputField::SetCaret(Image* image) {
    caret.Reset(image);
    Refresh();
}

bool InputField::IsFocused() const { return UiSystem::Focused() == this; }
void InputField::Focus() {
    if (Interactable()) UiSystem::SetFocus(this);
}
void InputField::EndEdit() {
    if (IsFocused()) UiSystem::SetFocus(nullptr);
}

void InputField::OnFocusGained() {
    editing = true;
    Refresh();
}

void InputField::OnFocusLost() {
    if (!editing) return;
    // Cleared before Refresh, which reads it to restore the placeholder and hide the caret; a
    // second call then returns early and does not raise the end-of-edit event again.
    editing = false;
    Refresh();
    onEndEdit.Invoke(text);
}

std::string InputField::Accept(const std::string& typed) const {
    std::string accepted;
    std::string clean = Utf8::Sanitize(typed);
    size_t count = Utf8::CodePointCount(text);
    size_t at = 0;
    while (at < clean.size()) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the step covers a whole
        // character and never splits one.
        size_t length = 1;
        while (at + length < clean.size() && (static_cast<unsigned char>(clean[at + length]) & 0xC0) == 0x80) ++length;
        std::string_view character(clean.data() + at, length);
        at += length;
        if (characterLimit > 0 && count >= characterLimit) break;
        if (contentType == ContentType::IntegerNumber) {
            bool digit = length == 1 && character[0] >= '0' && character[0] <= '9';
            // A minus sign passes just as the very first character, counting both the existing
            // text and what this call has accepted so far.
            bool sign = length == 1 && character[0] == '-' && text.empty() && accepted.empty();
            if (!digit && !sign) continue;
        }
        accepted += character;
        ++count;
    }
    return accepted;
}

void InputField::OnFocusedFrame() {
    if (!Interactable()) return;
    std::string edited = text;
    // Backspaces are applied before typing, so the room they free under the character limit is
    // available to Accept in the same frame.
    for (int i = Input::KeyPressCount(Key::Backspace); i > 0; --i) Utf8::PopBack(edited);
    if (edited != text) Set(edited, true);
    std::string typed = Accept(Input::TextTyped());
    if (!typed.empty()) Set(text + typed, true);
    // Enter is handled last, so characters typed in the same frame are in the text before the
    // focus is given up.
    if (Input::KeyPressed(Key::Enter)) EndEdit();
}

void InputField::OnFrame() {
    // The caret blinks at the end of the text while editing.
    Image* c = caret.Get();
    if (!c) return;
    bool visible = editing && std::fmod(Time::RunningTime(), 1.0) < 0.6;
    if (c->Enabled() != visible) c->SetEnabled(visible);
    Label* label = textLabel.Get();
    UiRect* caretRect = UiRect::Of(c->Owner());
    UiRect* labelRect = label ? label->GetRect() : nullptr;
    if (!visible || !caretRect || !labelRect) return;
    float width = text.empty() ? 0.0f : label->PreferredSize().x;
    Rect area = labelRect->LocalRect();
    // The caret stops at the label's right edge: in an area 200 wide, text of 50 puts it at 52 and
    // text of 250 at 202. Centred text of 50 puts it at 100 + 25 + 2 = 127.
    float x = std::min(width, area.width) + 2.0f;
    if (label->Alignment() == TextAlign::Centre) x = area.width * 0.5f + width * 0.5f + 2.0f;
    if (label->Alignment() == TextAlign::Right) x = area.width + 2.0f;
    caretRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    caretRect->SetAnchoredPosition({x, 0});
}

void InputField::Refresh() {
    if (Label* label = textLabel.Get()) label->SetText(text);
    if (Label* p = placeholder.Get()) p->SetEnabled(text.empty() && !editing);
    if (Image* c = caret.Get())
        if (!editing) c->SetEnabled(false);
}

}  // namespace engine::ui
