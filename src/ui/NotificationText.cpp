/*
 * Shows one notice at a time for a set time and plays the sound that goes with it. Init finds the
 * panel and fills the table, and has to run before InformUser can find texts there. InformUser
 * looks up the event and passes its text to SetText, which stores it and shows the panel. Update,
 * which needs calling with the time passed, writes the label and hides the panel when the time is
 * up. A new text replaces the one on show; there is no queue.
 */
#include "ui/NotificationText.h"

#include <optional>

#include "engine/StaticState.h"
#include "ui/Localization.h"
#include "ui/Sound.h"

engine::Handle<engine::Object> NotificationText::panel;
engine::Handle<engine::Object> NotificationText::panelObj;
engine::Handle<engine::ui::Label> NotificationText::uiText;
std::vector<MsgMap> NotificationText::mMap;
// Waits here between SetText and the next Update, which puts it on the label.
std::string NotificationText::currentText;
float NotificationText::displayTime = 0.0f;
// Zero also means that the label has not been written yet for the current notice.
float NotificationText::timeElapsed = 0.0f;
bool NotificationText::isDisplaying = false;

namespace {

// Puts each static back to its initial value; a static added to the class belongs in this list
// too.
const engine::StaticReset reset([] {
    NotificationText::panel.Reset();
    NotificationText::panelObj.Reset();
    NotificationText::uiText.Reset();
    NotificationText::mMap.clear();
    NotificationText::currentText.clear();
    NotificationText::displayTime = 0.0f;
    NotificationText::timeElapsed = 0.0f;
    NotificationText::isDisplaying = false;
});

void ShowPanel(bool show) {
    if (engine::Object* area = NotificationText::panel.Get()) area->SetActive(show);
}

MsgMap Entry(NotificationType type, std::string text, SoundID sound) { return {type, std::move(text), sound}; }

MsgMap Silent(NotificationType type, SoundID sound) { return {type, std::nullopt, sound}; }

}  // namespace

void NotificationText::Init() {
    // The area may be missing from a scene; then notices only sound.
    engine::Object* area = engine::Find("InformationText");
    panel.Reset(area);
    // The handles are taken in a chain of panel, text object and label, so a missing link leaves
    // the later ones empty.
    panelObj.Reset(area ? area->FindChild("txt") : nullptr);
    uiText.Reset(panelObj.Get() ? panelObj.Get()->GetComponent<engine::ui::Label>() : nullptr);
    ShowPanel(false);
    RefreshMap();
}

// Texts are looked up now and stored in the table, so a change of language reaches the notices
// only after another call.
void NotificationText::RefreshMap() {
    using T = NotificationType;
    using S = SoundID;
    // InformUser takes the first row with a matching id, so a second one for the same event would
    // not be used. Rows made by Silent carry no text and leave a notice on show alone.
    std::vector<MsgMap> table{
        Entry(T::ERROR_TOO_MANY_TREES_FOR_FARM,
              Localization::Get("NOTIF_ERROR_TOO_MANY_TREES_FOR_FARM",
                                "Too many trees to build a farm, cut town at least 50% of trees."),
              S::SOUND_CANNOT_BUILD_FARM_TOO_MANY_TREES),
        Entry(T::INFO_NO_MATERIALS,
              Localization::Get("NOTIF_INFO_NO_MATERIALS", "Not enough materials, cut off trees to gain more."),
              S::SOUND_NO_BUILDING_MATERIALS),
        Entry(T::INFO_NO_GOLD, Localization::Get("NOTIF_INFO_NO_GOLD", "Not enough gold."), S::SOUND_NO_GOLD),
        Entry(T::INFO_NO_ALLOYS, Localization::Get("NOTIF_INFO_NO_ALLOYS", "Not enough alloys."), S::SOUND_NO_ALLOY),
        Entry(T::INFO_SPEEDUP_POP_HAPPINESS_PENALTY,
              Localization::Get("NOTIF_INFO_SPEEDUP_POP_HAPPINESS_PENALTY",
                                "Speeding up production, decreases population happiness."),
              S::SOUND_SPEED_UP_CLICKED),
        Entry(T::INFO_UNIT_LOST_IN_BATTLE, Localization::Get("NOTIF_INFO_UNIT_LOST_IN_BATTLE", "Unit lost."),
              S::SOUND_UNIT_LOST),
        Silent(T::UNIT_ATTACK_SOUND, S::UNIT_ATTACK_1),
        Silent(T::UNIT_ATTACK_SOUND_3, S::UNIT_ATTACK_3),
        Entry(T::TOO_WOUNDED_TO_ATTACK,
              Localization::Get("NOTIF_TOO_WOUNDED_TO_ATTACK", "Unit is too wounded to attack."), S::SOUND_NONE),
        Silent(T::INFO_UNIT_WAITING, S::SOUND_NONE),
        Silent(T::INFO_UNIT_SAY_NO, S::SOUND_NONE),
        Entry(T::INFO_UNIT_NO_ACTION_POINTS,
              Localization::Get("NOTIF_INFO_UNIT_NO_ACTION_POINTS", "Unit has no action points left."), S::SOUND_NONE),
        Entry(T::INFO_NEW_CITY_FOUNDED,
              Localization::Get("NOTIF_INFO_NEW_CITY_FOUNDED", "A new city has been founded!"),
              S::SETTLER_CITY_FOUNDED),
        Silent(T::UNIT_STARTED_MOVING, S::SOUND_NONE),
        Entry(T::NOT_ENOUGHT_PEOPLES, Localization::Get("NOTIF_NOT_ENOUGH_PEOPLES", "Not enough free peoples."),
              S::SOUND_NEED_PEOPLES),
        Entry(T::BUILDING_HAS_NO_WORKERS,
              Localization::Get("NOTIF_BUILDING_HAS_NO_WORKERS", "Building has no workers."), S::SOUND_NO_WORKERS),
        Entry(T::CANT_FOUND_CITY_ON_DESERT,
              Localization::Get("NOTIF_CANT_FOUND_CITY_ON_DESERT", "Can't build a city on a desert."), S::SOUND_NONE),
        Entry(T::CANT_FOUND_CITY_ON_MOUNTAIN,
              Localization::Get("NOTIF_CANT_FOUND_CITY_ON_MOUNTAIN", "Can't build a city on a mountain."),
              S::SOUND_NONE),
        Entry(T::CANT_FOUND_CITY_TOO_CLOSE_TO_ANOTHER_CITY,
              Localization::Get("NOTIF_CANT_FOUND_CITY_TOO_CLOSE_TO_ANOTHER_CITY",
                                "Can't build a city, too close to another city."),
              S::SOUND_NONE),
        // A new technology has its own dialog; the notice only sounds and clears the line.
        MsgMap{T::NEW_TECH, std::string(), S::SOUND_NEW_DISCOVERY},
        Entry(T::NEW_UNIT_CREATED, Localization::Get("NEW_UNIT_CREATED", "New unit created."), S::SOUND_NONE),
        Entry(T::UNIT_ATTACKING_FROM_DISTANCE_TOO_FAR,
              Localization::Get("UNIT_ATTACKING_FROM_DISTANCE_TOO_FAR", "Unit is attacking from too far away."),
              S::SOUND_NONE),
    };
    mMap = std::move(table);
}

void NotificationText::InformUser(NotificationType iType, UnitID unit) {
    // An event without a row keeps these defaults: no text and no table sound.
    MsgMap entry{iType, std::nullopt, SoundID::SOUND_NONE};
    for (const MsgMap& m : mMap)
        if (m.id == iType) {
            entry = m;
            break;
        }
    if (entry.soundID != SoundID::SOUND_NONE) Sound::PlaySound(entry.soundID, 0);
    // The test is for a text being present, not for its being non-empty: an empty one goes on to
    // SetText, which clears the line.
    if (entry.msg) SetText(*entry.msg, NoticeTime);
    // These four events have a sound that depends on the unit. Their rows carry SOUND_NONE, so no
    // table sound plays on top of it.
    switch (iType) {
        case NotificationType::INFO_UNIT_WAITING:
            Sound::PlaUnitOKSound(unit);
            break;
        case NotificationType::INFO_UNIT_SAY_NO:
            Sound::PlayUnitCantDo(unit);
            break;
        case NotificationType::INFO_UNIT_NO_ACTION_POINTS:
            Sound::PlayUnitNoActionPointsSound(unit);
            break;
        case NotificationType::UNIT_STARTED_MOVING:
            Sound::PlayUnitStartMoveSound(unit);
            break;
        default:
            break;
    }
}

void NotificationText::SetText(const std::string& text, float time) {
    // An empty line says nothing: it ends the notice on show instead of opening an empty bar.
    if (text.empty()) {
        ClearText();
        return;
    }
    currentText = text;
    // Back to zero so that the next Update writes the new text, even when another notice is still
    // running.
    timeElapsed = 0.0f;
    displayTime = time;
    isDisplaying = true;
    ShowPanel(true);
}

void NotificationText::ClearText() {
    currentText.clear();
    isDisplaying = false;
    timeElapsed = 0.0f;
    ShowPanel(false);
}

void NotificationText::Update(float dt) {
    if (!isDisplaying) return;
    // The first update of a notice writes it; the label keeps its text while hidden.
    if (timeElapsed < 0.1f) {
        // Moving on to 0.1 makes this branch run once per notice. It also counts toward the time:
        // with displayTime 2 and steps of 0.05, the first call ends at 0.15 and the notice lasts
        // about 1.9 in all.
        timeElapsed = 0.1f;
        if (engine::ui::Label* label = uiText.Get()) label->SetText(currentText);
    }
    timeElapsed += dt;
    // A displayTime of 0.1 or less ends the notice in its first update.
    if (timeElapsed >= displayTime) {
        currentText.clear();
        isDisplaying = false;
        timeElapsed = 0.0f;
        ShowPanel(false);
    }
}
