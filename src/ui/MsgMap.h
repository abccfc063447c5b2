#pragma once

#include <optional>
#include <string>

#include "ui/NotificationType.h"
#include "ui/SoundID.h"

// One entry of the notice table: the event, its text (none: nothing is shown; an empty
// text is shown) and its sound.
struct MsgMap {
    NotificationType id = NotificationType::INFO_NEW_UNIT_AVAILABLE;
    std::optional<std::string> msg;
    SoundID soundID = SoundID::SOUND_NONE;
};
