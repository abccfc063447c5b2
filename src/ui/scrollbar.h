#pragma once

#include "engine/Component.h"

// The scroll control's handler: scrolling itself is the scroll view's work.
class scrollbar : public engine::Component {
public:
    scrollbar() { runsEachFrame = false; }
    void OnScroll() {}
};
