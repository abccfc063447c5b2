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
        shownPosition = at;
        obj->SetActive(Visible);
    }
}

float CloudSettings::DistanceToEnd() {
    if (!(distanceFrom == position)) {
        distanceFrom = position;
        distanceToEnd = Distance(position, endPoint);
    }
    return distanceToEnd;
}

void CloudSettings::Step(float dt) {
    const float d = DistanceToEnd();

    float a;
    if (time < FadeTime) {
        enterPoint = time;
        a = time / FadeTime;
    } else if (d > fullVisibleDistance) {
        // The first step after the fade-in marks how far from the end the fade-out begins:
        // as far as the cloud travelled while fading in.
        if (fullVisibleDistance == 0.0f) fullVisibleDistance = maxDistance - d;
        enterPoint = time;
        a = 1.0f;
    } else {
        a = 1.0f - (time - enterPoint) / FadeTime;
    }
    // A fade-out that runs longer than its three seconds goes below zero: keep it at
    // nothing rather than hand the renderer an alpha no sprite has.
    alpha = std::clamp(a, 0.0f, maxAlpha);

    const engine::Vector3 moved{position.x + speed * dt, position.y, position.z};
    const float movedDistance = Distance(moved, endPoint);
    position = moved;
    distanceFrom = moved;
    distanceToEnd = movedDistance;
    time += dt;

    // Past the point of its row nearest the end: the next run starts with the fade-in.
    if (movedDistance > d) {
        time = 0.0f;
        fullVisibleDistance = 0.0f;
        enterPoint = 0.0f;
        position = startPoint;
        LastDist = maxDistance + 1.0f;
    }
}
