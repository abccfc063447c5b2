#pragma once

#include "engine/Component.h"

// A tour control that only reports its click.
class UI_tour : public engine::Component {
public:
    void OnClick();
};
