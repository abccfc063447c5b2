#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace Tarnhollow {

// Zooms the panel it sits on with the mouse wheel, within its limits, and lays out the
// panel's list again at once so the entries follow the new scale.
class ZoomAndPan : public engine::Component {
public:
    float zoomSpeed = 0.1f;
    float minZoom = 1.0f;
    float maxZoom = 5.0f;
    engine::Handle<engine::Object> layoutGroup;

    void OnFrame() override;
};

}  // namespace Tarnhollow
