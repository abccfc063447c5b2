#pragma once

#include "cities/Technology.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// One technology row of the technology panel: it shows one technology and, when its
// button is pressed, makes it the current research.
class TechnologyEntry : public engine::Component {
public:
    Technology techID = Technology::None;
    engine::Handle<engine::Object> progressSlider;
    engine::Handle<engine::Object> title;
    engine::Handle<engine::Object> description;
    engine::Handle<engine::Object> progress;
    engine::Handle<engine::Object> techCost;
    engine::Handle<engine::Object> UnlockDescription;
    engine::Handle<engine::Object> selectGraphicsImage;
    engine::Handle<engine::Object> LockedTech;
    float progressSliserStartX = -1.0f;
    float progressSliserEndX = -1.0f;

    void Init();
    void UpdateState();
    // The highlight: white when selected, black otherwise; shown in both cases.
    void SetGUISelected(bool select);
    // The button: a technology that is developed or locked ignores the press.
    void SelectTechnology();
};
