/*
 * Connects the dialog's scene objects to code. InitPanel must run before the setters, which write
 * through the handles it fills and skip parts that were not found. A button press goes through
 * Answer to the stored receiver together with the current Tyepe, so the receiver can tell which
 * question was answered.
 */
#include "ui/InfoPanelScript.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

// Passes a null object through as nullptr, so a failed FindChild can be handed in unchecked.
template <class T>
T* ComponentOn(engine::Object* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void InfoPanelScript::InitPanel() {
    engine::Object* self = Owner();
    if (!self) return;
    button1.Reset(self->FindChild("Canvas/Button1"));
    button2.Reset(self->FindChild("Canvas/Button2"));
    // Each caption is searched below its own button, since both children are called ButtonText; no
    // button means no caption.
    buttonText1.Reset(button1 ? button1.Get()->FindChild("ButtonText") : nullptr);
    buttonText2.Reset(button2 ? button2.Get()->FindChild("ButtonText") : nullptr);
    mainText.Reset(ComponentOn<engine::ui::Label>(self->FindChild("MainText")));
    titleText.Reset(ComponentOn<engine::ui::Label>(self->FindChild("Title")));
    mainImage.Reset(ComponentOn<engine::ui::Image>(self->FindChild("Panel")));
}

void InfoPanelScript::SetSprite(const std::string& path) {
    engine::ui::Image* image = mainImage.Get();
    if (!image) return;
    if (auto sprite = engine::Resources::LoadSprite(path)) image->SetSprite(sprite);
}

void InfoPanelScript::SetButtonsState(bool state1, bool state2) {
    if (engine::Object* b = button1.Get()) b->SetActive(state1);
    if (engine::Object* b = button2.Get()) b->SetActive(state2);
}

void InfoPanelScript::SetButtonText(int idx, const std::string& text) {
    if (idx != 0 && idx != 1) {
        engine::Log::Warning("InfoPanelScript: no button " + std::to_string(idx));
        return;
    }
    engine::Object* holder = idx == 0 ? buttonText1.Get() : buttonText2.Get();
    if (auto* label = ComponentOn<engine::ui::Label>(holder)) label->SetText(text);
}

void InfoPanelScript::SetEventReceiver(std::shared_ptr<EventReceiver> receiver) { eventReceiver = std::move(receiver); }

void InfoPanelScript::Button1Clicked() { Answer(EventParam::ClickedLeft); }

void InfoPanelScript::Button2Clicked() { Answer(EventParam::ClickedRight); }

void InfoPanelScript::SetMainText(const std::string& text) {
    if (engine::ui::Label* label = mainText.Get()) label->SetText(text);
}

void InfoPanelScript::SetTitleText(const std::string& text) {
    if (engine::ui::Label* label = titleText.Get()) label->SetText(text);
}

void InfoPanelScript::Answer(EventParam param) {
    // Held here: the answer may open the next dialog, which replaces the receiver.
    std::shared_ptr<EventReceiver> receiver = eventReceiver;
    // Tyepe is passed by value, so a dialog opened inside OnNotify can change the field without
    // altering the type being handled.
    if (receiver) receiver->OnNotify(param, Tyepe);
}
