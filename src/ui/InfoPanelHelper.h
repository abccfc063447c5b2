#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cities/Technology.h"
#include "ui/InfoPanelGeneral.h"

// Composes the game's three dialogs for the model: the welcome of a new game, the offer
// of survivors found by a unit, and the news of a new technology.
class InfoPanelHelper {
public:
    struct DataForAddCivilians {
        int toHexId = -1;
    };

    static const std::string entryTextBackap;
    // The offer waiting for an answer (the last one asked: there is no queue).
    static std::optional<DataForAddCivilians> AddCivilians;
    static std::shared_ptr<InfoPanelGeneral> infoPanel;

    // Makes the receiver of this game scene and, for a new world, opens the welcome.
    static std::shared_ptr<InfoPanelGeneral> PrepareGameStartPanel(bool showNewGame);
    static void AskForAddCivilians(int InHexId);
    static void AddCiviliansConfirmedOk();
    static void InformAboutNewTechnology(Technology id);

private:
    static InfoPanelGeneral& Receiver();
};
