#pragma once

// The kind of the dialog now shown; InfoPanelGeneral names it InfoPanelGeneral::InfoType.
enum class InfoType : int {
    GENERAL = 0,
    ADD_CIVIL_UNITS = 1,
    NEW_TECH = 2,
};
