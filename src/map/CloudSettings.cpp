/*
 * Sets up a cloud's run and, when it has an object, places and shows or hides that object.
 */
#include "map/CloudSettings.h"

#include <algorithm>

namespace {
float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).Length(); }
}  // namespace

CloudSettings::CloudSettings(float t, engine::Vector3 at, engine::Vector3 sp, engine::Vector3 ep, float s, float ma,
                             engine::Object* obj, bool Visible)
    : time(t),
      startPoint(sp),
      endPoint(ep),
      speed(s),
      maxAlpha(ma),
      maxDistance(Distance(sp, ep)),
      cloudObj(obj),
      position(at),
      hasObject(obj != nullptr),
      distanceFrom(at),
      distanceToEnd(Distance(at, ep)) {
    if (obj) {
        obj->SetPosition(at);
        // Matches the object's place, so Clouds need not move it until position changes.
        shownPosition = at;
        obj->SetActive(Visible);
    }
}

