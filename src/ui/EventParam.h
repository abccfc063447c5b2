#pragma once

// Which button of a dialog was pressed.
enum class EventParam : int {
    ClickedLeft = 0,   // the first button
    ClickedRight = 1,  // the second button
};
