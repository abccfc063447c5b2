#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/FocusHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Image;
class Label;

// One line of text the player types while the field has the focus (a press on it). The
// change event runs on every change of the text, typed or set by code; the end-of-edit
// event runs when the editing ends (enter, a press elsewhere, the field hidden). The
// character limit counts code points, so "ż" is one character. Works on a world canvas too
// (the city's name).
class InputField : public Selectable, public FocusHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    // Cut to the character limit.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // 0: no limit. A shorter limit cuts the text (without notifying).
    size_t CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(size_t limit);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value) { contentType = value; }

    void SetTextLabel(Label* label);
    void SetPlaceholder(Label* label);
    void SetCaret(Image* image);
    Label* TextLabel() const { return textLabel.Get(); }

    bool IsFocused() const;
    // Gives or takes the keyboard, as a press would.
    void Focus();
    void EndEdit();

    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnFocusedFrame() override;
    void OnFrame() override;
    void OnCreated() override { Refresh(); }

private:
    bool Set(std::string value, bool notify);
    std::string Accept(const std::string& typed) const;
    void Refresh();

    std::string text;
    size_t characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Handle<Label> textLabel;
    Handle<Label> placeholder;
    Handle<Image> caret;
    bool editing = false;
};

}  // namespace engine::ui
