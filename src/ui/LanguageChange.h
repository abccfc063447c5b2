#pragma once

#include "engine/Component.h"

// The language selector of the main menu; its drop-down calls ChangeLanguage with the
// chosen option's index.
class LanguageChange : public engine::Component {
public:
    static void ChangeLanguage(int id);
    // Index of the selected locale among the available ones, or -1.
    static int GetCurrentLanguage();
};
