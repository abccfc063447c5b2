#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Cuts what lies below this object to its rectangle, in drawing and in the raycast (a
// scroll view's viewport): rows scrolled out of view are neither seen nor pressed.
class RectClip : public Component {
public:
    RectClip() { runsEachFrame = false; }
};

}  // namespace engine::ui
