#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "ui/EventReceiver.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// On the dialog object "InformationPanel": finds the dialog's parts and hands the two
// button presses to its receiver.
class InfoPanelScript : public engine::Component {
public:
    std::shared_ptr<EventReceiver> eventReceiver;
    engine::Handle<engine::Object> button1;
    engine::Handle<engine::Object> button2;
    engine::Handle<engine::Object> buttonText1;
    engine::Handle<engine::Object> buttonText2;
    engine::Handle<engine::ui::Label> mainText;
    engine::Handle<engine::ui::Label> titleText;
    engine::Handle<engine::ui::Image> mainImage;
    InfoType Tyepe = InfoType::GENERAL;

    // Looks the parts up: "Canvas/Button1", "Canvas/Button2" (each with "ButtonText"),
    // "MainText", "Title" and the picture "Panel".
    void InitPanel();
    // The picture from a sprite resource; a missing sprite keeps the picture shown.
    void SetSprite(const std::string& path);
    void SetButtonsState(bool state1, bool state2);
    // idx 0 is the first button, 1 the second.
    void SetButtonText(int idx, const std::string& text);
    void SetEventReceiver(std::shared_ptr<EventReceiver> receiver);
    void Button1Clicked();
    void Button2Clicked();

    void SetMainText(const std::string& text);
    void SetTitleText(const std::string& text);

private:
    void Answer(EventParam param);
};
