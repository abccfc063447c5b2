#pragma once

// A listener for the presses of small controls (the map-building menu's options, the
// unit panel's action buttons): one call per press.
class NotifyMe {
public:
    enum class NotifyType { NoChange = 0, Clicked = 1, OnEnter = 2 };

    NotifyMe() = default;
    virtual ~NotifyMe() = default;
    NotifyMe(const NotifyMe&) = delete;
    NotifyMe& operator=(const NotifyMe&) = delete;

    virtual void OnNotify(NotifyType type, int param1, int param2) {
        (void)type;
        (void)param1;
        (void)param2;
    }
};
