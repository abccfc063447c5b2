#pragma once

#include "ui/EventParam.h"
#include "ui/InfoType.h"

// Listener base through which a dialog reports which of its buttons was pressed.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    virtual void OnNotify(EventParam param, InfoType type) {}
};
