#pragma once

namespace engine::ui {

// Implemented by UI components that take the keyboard while focused (input fields). A
// press on the component gives it the focus; a press anywhere else, or its object going
// inactive, takes it away.
class FocusHandler {
public:
    virtual ~FocusHandler() = default;
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    // Once a frame while focused, after the pointer events.
    virtual void OnFocusedFrame() {}
};

}  // namespace engine::ui
