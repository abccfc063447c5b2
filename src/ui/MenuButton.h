#pragma once

#include "engine/Component.h"

// The control on the game screen that opens and closes the in-game menu.
class MenuButton : public engine::Component {
public:
    void OnStart() override;
    void MenuClicked();
};
