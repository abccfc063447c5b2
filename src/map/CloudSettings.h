#pragma once

#include <algorithm>
#include <limits>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

// The motion and fade of one winter cloud: it drifts along +x from startPoint, fades in
// over 3 s, fades out over 3 s once it nears endPoint, and starts over from startPoint.
class CloudSettings {
public:
    float time = 0.0f;  // seconds since the run started (may start above 0)
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    float speed = 0.0f;  // distance per second along +x
    float maxAlpha = 0.0f;
    float maxDistance = 0.0f;          // from startPoint to endPoint
    float fullVisibleDistance = 0.0f;  // 0 until the first step after the fade-in
    float LastDist = 0.0f;
    float enterPoint = 0.0f;  // time mark the fade-out counts from
    engine::Handle<engine::Object> cloudObj;

    // Where the cloud is and the alpha it takes. The step runs on these without touching
    // the object; Clouds writes them to the object when it can be seen.
    engine::Vector3 position;
    float alpha = 0.0f;
    // Made with an object (a missing template leaves a cloud without one).
    bool hasObject = false;
    // The alpha Clouds last gave the object (none yet: NaN equals nothing). Only Clouds
    // colours a cloud, so an unchanged alpha needs no look at the renderer.
    float shownAlpha = std::numeric_limits<float>::quiet_NaN();
    // Where Clouds last put the object (nothing else moves a cloud or its cell), so an
    // unmoved cloud costs no walk up its parents' transforms.
    engine::Vector3 shownPosition;

    CloudSettings(float t, engine::Vector3 at, engine::Vector3 sp, engine::Vector3 ep, float s, float ma,
                  engine::Object* obj, bool Visible);

    void SetTime(float v) { time = v; }

    // One frame step of the motion and the fade (no object is touched): alpha and
    // position become this frame's, and a cloud past its end point starts over.
    void Step(float dt);

    static constexpr float FadeTime = 3.0f;

private:
    // How far position is from endPoint, kept from the step before: the distance after a
    // move is the next step's distance before it. distanceFrom is the position it was
    // measured at.
    engine::Vector3 distanceFrom;
    float distanceToEnd = 0.0f;
    float DistanceToEnd();
};

inline float CloudSettings::DistanceToEnd() {
    if (!(distanceFrom == position)) {
        distanceFrom = position;
        distanceToEnd = (position - endPoint).Length();
    }
    return distanceToEnd;
}

inline void CloudSettings::Step(float dt) {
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
    const float movedDistance = (moved - endPoint).Length();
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
