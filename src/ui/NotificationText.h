#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "ui/MsgMap.h"
#include "ui/NotificationType.h"
#include "units/UnitID.h"

// The one way the model tells the player about an event that needs no answer: a line in
// the notice area "InformationText", a sound, and for some unit events the unit's voice.
// There is one notice at a time; a new one replaces it.
class NotificationText {
public:
    static engine::Handle<engine::Object> panel;
    static engine::Handle<engine::Object> panelObj;
    static engine::Handle<engine::ui::Label> uiText;  // the rich-text label on panelObj
    static std::vector<MsgMap> mMap;
    static std::string currentText;
    static float displayTime;
    static float timeElapsed;
    static bool isDisplaying;

    // Once when the game scene starts: finds and hides the notice area, builds the table.
    static void Init();
    // Builds the table anew, with the texts of the locale selected now.
    static void RefreshMap();
    // unit: the unit type concerned, or UnitID::INVALID.
    static void InformUser(NotificationType iType, UnitID unit);
    static void SetText(const std::string& text, float time);
    static void ClearText();
    // With the time the game controller passes each frame its logic runs.
    static void Update(float dt);

    // Seconds a notice stays.
    static constexpr float NoticeTime = 5.0f;
};
