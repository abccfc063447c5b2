#pragma once

#include <memory>
#include <string>

#include "ui/EventReceiver.h"

class InfoPanelScript;

// The receiver of every dialog: it fills the one dialog object of the scene, opens it
// (blocking the game) and closes it again on either answer.
class InfoPanelGeneral : public EventReceiver, public std::enable_shared_from_this<InfoPanelGeneral> {
public:
    using InfoType = ::InfoType;

    // One button; its caption is left to the caller except for news of a technology ("OK").
    void ShowGeneralInfo(const std::string& txt, InfoType type);
    // Two buttons, "Yes" and "No".
    void ShowYesNoInfo(const std::string& txt, InfoType type);
    void OnNotify(EventParam param, InfoType type) override;
    // The component of the dialog object, or nullptr when the scene has none.
    InfoPanelScript* GetScript() const;
    void SetTitle(const std::string& v);

private:
    // Shows the dialog and makes this the receiver; nullptr when there is no dialog to show.
    InfoPanelScript* Open(const std::string& txt, InfoType type, bool twoButtons);
};
