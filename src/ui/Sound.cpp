/*
 * Loads the sound configuration into lookup tables and plays clips from them. InitSounds fills the
 * tables through LoadFromJSON: one maps a SoundID to its clip, another maps a unit type and voice
 * line to a SoundID. A unit's voice passes through both, from PlayUnitActionSound to
 * GetUnitActionSound to PlaySound, and a gap at either step means silence, not an error.
 * InitSounds has to run before a sound can be heard; PlayClickSound calls it itself.
 */
#include "ui/Sound.h"

#include <array>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "map/CommonAssets.h"
#include "ui/NotificationText.h"
#include "ui/NotificationType.h"

bool Sound::soundsLoaded = false;
std::map<SoundID, std::shared_ptr<engine::AudioClip>> Sound::soundClipsCache;
std::vector<Sound::SoundAssociation> Sound::soundIDToString;
std::map<std::pair<UnitID, UnitActionSound>, SoundID> Sound::unitActionSoundMap;

namespace {

// The flag has to fall together with the tables: if it stayed true over empty tables, InitSounds
// would return at once and nothing could be played.
const engine::StaticReset reset([] {
    Sound::soundsLoaded = false;
    Sound::soundClipsCache.clear();
    Sound::soundIDToString.clear();
    Sound::unitActionSoundMap.clear();
});

// Pairs an enumerator with its spelling, so that the configuration can refer to it by text.
template <class T>
struct Named {
    std::string_view name;
    T value;
};

// The text is made from the enumerator itself, so renaming an enumerator also changes the name the
// configuration must use.
#define TARN_NAMED(E, V) \
    Named<E> { #V, E::V }
// A SoundID missing from this table cannot be named in the configuration, and NameOf returns an
// empty view for it. AllSoundIDs returns the values in the order of these rows, so a new row
// belongs at its place by value.
constexpr std::array soundNames{
    TARN_NAMED(SoundID, SOUND_NONE),
    TARN_NAMED(SoundID, SOUND_NO_BUILDING_MATERIALS),
    TARN_NAMED(SoundID, SOUND_SPEED_UP_CLICKED),
    TARN_NAMED(SoundID, SOUND_UNIT_LOST),
    TARN_NAMED(SoundID, SOUND_UNIT_REINFORCEMENT_ONLY_IN_TOWN),
    TARN_NAMED(SoundID, UNIT_ATTACK_1),
    TARN_NAMED(SoundID, SCOUT_OK),
    TARN_NAMED(SoundID, SCOUT_NO_ATTACK),
    TARN_NAMED(SoundID, SCOUT_NEST_DESTROYED),
    TARN_NAMED(SoundID, SCOUT_GOING),
    TARN_NAMED(SoundID, SCOUT_NO_GO),
    TARN_NAMED(SoundID, SCOUT_READY),
    TARN_NAMED(SoundID, SCOUT_READY2),
    TARN_NAMED(SoundID, SCOUT_NO_ACTION_POINTS),
    TARN_NAMED(SoundID, SCOUT_NO_ACTION_POINTS2),
    TARN_NAMED(SoundID, WARIOR_OK),
    TARN_NAMED(SoundID, WARIOR_NO_ATTACK),
    TARN_NAMED(SoundID, WARIOR_ENEMY_DESTROYED),
    TARN_NAMED(SoundID, WARIOR_GOING),
    TARN_NAMED(SoundID, WARIOR_NO_GO),
    TARN_NAMED(SoundID, WARIOR_READY),
    TARN_NAMED(SoundID, WARIOR_READY2),
    TARN_NAMED(SoundID, WARIOR_NO_ACTION_POINTS),
    TARN_NAMED(SoundID, WARIOR_NO_ACTION_POINTS2),
    TARN_NAMED(SoundID, SETTLER_OK),
    TARN_NAMED(SoundID, SETTLER_NO_ATTACK),
    TARN_NAMED(SoundID, SETTLER_GOING),
    TARN_NAMED(SoundID, SETTLER_NO_GO),
    TARN_NAMED(SoundID, SETTLER_READY),
    TARN_NAMED(SoundID, SETTLER_READY2),
    TARN_NAMED(SoundID, SETTLER_NO_ACTION_POINTS),
    TARN_NAMED(SoundID, SETTLER_NO_ACTION_POINTS2),
    TARN_NAMED(SoundID, SETTLER_CITY_FOUNDED),
    TARN_NAMED(SoundID, SOUND_NO_GOLD),
    TARN_NAMED(SoundID, SOUND_NEXT_TOUR),
    TARN_NAMED(SoundID, TOWN_AMBIENT),
    TARN_NAMED(SoundID, SOUND_CANNOT_CREATE_TOWN_HERE),
    TARN_NAMED(SoundID, WARIOR_OK2),
    TARN_NAMED(SoundID, SCOUT_NO),
    TARN_NAMED(SoundID, WARIOR_NO),
    TARN_NAMED(SoundID, SETTLER_NO),
    TARN_NAMED(SoundID, Spider_Grrr),
    TARN_NAMED(SoundID, CityUnderAttack),
    TARN_NAMED(SoundID, SOUND_NEED_PEOPLES),
    TARN_NAMED(SoundID, SOUND_NO_WORKERS),
    TARN_NAMED(SoundID, SOUND_CANNOT_BUILD_FARM_TOO_MANY_TREES),
    TARN_NAMED(SoundID, SOUND_CLICK_BUTTON),
    TARN_NAMED(SoundID, WINTER_ENTER),
    TARN_NAMED(SoundID, UNIT_ATTACK_3),
    TARN_NAMED(SoundID, UNIT_CIVILIAN_OK),
    TARN_NAMED(SoundID, UNIT_CIVILIAN_YESQ),
    TARN_NAMED(SoundID, UNIT_CIVILIAN_CANT_SOUND),
    TARN_NAMED(SoundID, SOUND_NEW_DISCOVERY),
    TARN_NAMED(SoundID, SOUND_ARTILERY_SHOT),
    TARN_NAMED(SoundID, SOUND_NO_ALLOY),
    TARN_NAMED(SoundID, SOUND_ARTILERY_Certainly),
    TARN_NAMED(SoundID, SOUND_ARTILERY_readyFire),
    TARN_NAMED(SoundID, SOUND_ARTILERY_no),
    TARN_NAMED(SoundID, SOUND_ARTILERY_LAL),
    TARN_NAMED(SoundID, SOUND_ARTILERY_moving),
    TARN_NAMED(SoundID, SOUND_BUILDING_CLICKED),
    TARN_NAMED(SoundID, SOUND_SNIPER_Select1),
    TARN_NAMED(SoundID, SOUND_SNIPER_Select2),
    TARN_NAMED(SoundID, SOUND_SNIPER_OK),
    TARN_NAMED(SoundID, SOUND_SNIPER_NO),
    TARN_NAMED(SoundID, SOUND_SNIPER_Moving1),
};
// A unit type needs a row here before a voice mapping can name it; a mapping with another name is
// skipped with a warning.
constexpr std::array unitNames{
    TARN_NAMED(UnitID, UNIT_SCOUT),    TARN_NAMED(UnitID, UNIT_LIGHT_WARRIOR), TARN_NAMED(UnitID, UNIT_SETTLER),
    TARN_NAMED(UnitID, UNIT_SNIPER),   TARN_NAMED(UnitID, ENEMY_BANDIT),       TARN_NAMED(UnitID, ENEMY_SPIDER),
    TARN_NAMED(UnitID, ENEMY_SPIDER2), TARN_NAMED(UnitID, UNIT_CIVIL),         TARN_NAMED(UnitID, UNIT_ARTILERY),
    TARN_NAMED(UnitID, INVALID),
};
constexpr std::array actionNames{
    TARN_NAMED(UnitActionSound, SelectReady1),
    TARN_NAMED(UnitActionSound, SelectReady2),
    TARN_NAMED(UnitActionSound, StartMoving1),
    TARN_NAMED(UnitActionSound, StartMoving2),
    TARN_NAMED(UnitActionSound, CantMove),
    TARN_NAMED(UnitActionSound, WoundedAttack),
    TARN_NAMED(UnitActionSound, NoActionPoints1),
    TARN_NAMED(UnitActionSound, NoActionPoints2),
    TARN_NAMED(UnitActionSound, Ok1),
    TARN_NAMED(UnitActionSound, Ok2),
    TARN_NAMED(UnitActionSound, CantDo),
    TARN_NAMED(UnitActionSound, NestDestroyed),
};
#undef TARN_NAMED

// A linear search for an exact match. An unknown name gives nullopt, not a default value, so the
// loader can tell a misspelling from a real entry such as SOUND_NONE.
template <class T, size_t N>
std::optional<T> FromName(const std::array<Named<T>, N>& names, std::string_view name) {
    for (const auto& n : names)
        if (n.name == name) return n.value;
    return std::nullopt;
}

// A member that must be a text when present; absent reads as empty.
std::string TextMember(const nlohmann::json& entry, const char* key) {
    // The exception ends the whole load, since LoadFromJSON catches it outside its loops; an
    // unknown name costs only its own entry.
    if (!entry.is_object()) throw std::runtime_error("entry is not an object");
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return {};
    // Throws when the member is present but not a string, for example a number.
    return it->get<std::string>();
}

// A missing array reads as empty.
const nlohmann::json& ArrayMember(const nlohmann::json& root, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string(key) + " is not an array");
    return *it;
}

}  // namespace

// The three lookups differ only in the table they search; nullopt means the name has no row there.
std::optional<SoundID> Sound::SoundIDFromName(std::string_view name) { return FromName(soundNames, name); }
std::optional<UnitID> Sound::UnitIDFromName(std::string_view name) { return FromName(unitNames, name); }
std::optional<UnitActionSound> Sound::UnitActionSoundFromName(std::string_view name) {
    return FromName(actionNames, name);
}

std::string_view Sound::NameOf(SoundID soundID) {
    for (const auto& n : soundNames)
        if (n.value == soundID) return n.name;
    return {};
}

std::vector<SoundID> Sound::AllSoundIDs() {
    std::vector<SoundID> all;
    for (const auto& n : soundNames) all.push_back(n.value);
    return all;
}

// Cheap to call again: after the first call it returns at the flag, whether or not that load
// succeeded.
void Sound::InitSounds() {
    if (soundsLoaded) return;
    // Set first, so that a failed load is not tried again in this run.
    soundsLoaded = true;
    if (!LoadFromJSON()) engine::Log::Warning("Fallback: Using CommonAssets for sound initialization");
}

// Returns false when the text is missing, the root is unusable or an exception is thrown. Unknown
// names and missing clips only cost their own entry and a warning. An exception in the middle of a
// loop leaves the entries read before it in the tables.
bool Sound::LoadFromJSON() {
    try {
        std::optional<std::string> text = engine::Resources::LoadText("Audio/SoundConfig");
        if (!text) {
            engine::Log::Warning("SoundConfig.json not found in Resources/Audio/ - using fallback");
            return false;
        }
        // The last argument turns parse exceptions off, so malformed text comes back as a
        // discarded value and is tested on the next line.
        nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            engine::Log::Warning("Failed to parse SoundConfig.json - using fallback");
            return false;
        }

        // Cleared only after the root has proved usable, so a missing or malformed configuration
        // leaves the earlier tables as they were.
        soundIDToString.clear();
        soundClipsCache.clear();
        for (const auto& entry : ArrayMember(root, "soundAssociations")) {
            std::string idName = TextMember(entry, "soundID");
            std::string clipPath = TextMember(entry, "clipPath");
            std::optional<SoundID> id = SoundIDFromName(idName);
            if (!id) {
                engine::Log::Warning("Unknown SoundID: " + idName);
                continue;
            }
            // SOUND_NONE needs no clip path. It goes into the list with a null clip but not into
            // the cache, so PlaySound finds nothing for it.
            if (*id == SoundID::SOUND_NONE) {
                soundIDToString.push_back({SoundID::SOUND_NONE, nullptr});
                continue;
            }
            std::shared_ptr<engine::AudioClip> clip = engine::Resources::LoadClip(clipPath);
            if (!clip) {
                engine::Log::Warning("AudioClip not found at path '" + clipPath + "' for SoundID '" + idName + "'");
                continue;
            }
            // The list and the cache share one clip. If an ID appears twice, the list holds both
            // entries, while the cache, which playback uses, keeps the later clip.
            soundIDToString.push_back({*id, clip});
            soundClipsCache[*id] = clip;
        }

        // The mappings do not depend on the clips: a pair may point to a SoundID whose clip failed
        // to load, and PlaySound then stays silent.
        unitActionSoundMap.clear();
        for (const auto& entry : ArrayMember(root, "unitActionMappings")) {
            std::string unitName = TextMember(entry, "unitType");
            std::string actionName = TextMember(entry, "actionType");
            std::string idName = TextMember(entry, "soundID");
            auto unit = UnitIDFromName(unitName);
            auto action = UnitActionSoundFromName(actionName);
            auto id = SoundIDFromName(idName);
            // All three names must be known; a later entry for the same unit and action replaces
            // the earlier one.
            if (unit && action && id) {
                unitActionSoundMap[{*unit, *action}] = *id;
            } else {
                engine::Log::Warning("Failed to parse mapping: unitType='" + unitName + "', actionType='" + actionName +
                                     "', soundID='" + idName + "'");
            }
        }

        // The first number counts list entries, so it includes SOUND_NONE and repeated IDs and can
        // exceed the size of the cache.
        engine::Log::Info("✓ Loaded " + std::to_string(soundIDToString.size()) + " sound associations and " +
                          std::to_string(unitActionSoundMap.size()) + " unit action mappings from SoundConfig.json");
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception loading SoundConfig.json: ") + e.what());
        return false;
    }
}

// Tries the first source before the second, so the second is used only while the first is playing
// or absent. Null tells PlaySound to drop the sound; there is no queue.
engine::AudioSource* Sound::GetAvailableAudioSource() {
    for (const auto* handle : {&CommonAssets::audioSource, &CommonAssets::audioSource2})
        if (engine::AudioSource* source = handle->Get(); source && !source->IsPlaying()) return source;
    return nullptr;
}

void Sound::PlaySound(SoundID soundID, int separateSource) {
    // While a panel blocks the game the sound is dropped, not postponed. This also covers the unit
    // voices and the in-game click, which come through here.
    if (Game::IsGameBlockedByPanel()) return;
    auto it = soundClipsCache.find(soundID);
    // An ID without a clip ends here, before any volume is touched.
    if (it == soundClipsCache.end() || !it->second) return;

    // Sets the volume on all four sources, not only on the one chosen below.
    for (const auto* handle : {&CommonAssets::audioSource, &CommonAssets::audioSource2, &CommonAssets::audioSource3,
                               &CommonAssets::audioSource4})
        if (engine::AudioSource* source = handle->Get()) source->SetVolume(CommonAssets::GAME_VOLUME);

    // The two dedicated sources are taken without asking whether they are playing; only the
    // default path looks for a free one.
    engine::AudioSource* source = nullptr;
    if (separateSource == 2)
        source = CommonAssets::audioSource4.Get();
    else if (separateSource == 1)
        source = CommonAssets::audioSource3.Get();
    else
        source = GetAvailableAudioSource();
    if (source) source->PlayOneShot(it->second);
}

void Sound::PlayClickSound(bool fromMenu) {
    // Loads on demand, so a click can be heard even if nothing has called InitSounds yet.
    InitSounds();
    if (!fromMenu) {
        // In the game a click competes for the first two sources and is lost when both are busy.
        PlaySound(SoundID::SOUND_CLICK_BUTTON, 0);
        return;
    }
    // The main menu has no blocking panels and only the camera's own source.
    engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the object is looked up by name; if that fails too, the source stays
    // null and the click is silent.
    engine::Object* cameraObject = camera ? camera->Owner() : engine::Find("Main Camera");
    engine::AudioSource* source = cameraObject ? cameraObject->GetComponent<engine::AudioSource>() : nullptr;
    auto it = soundClipsCache.find(SoundID::SOUND_CLICK_BUTTON);
    // This path does not use PlaySound, so it repeats the clip check and sets the volume itself.
    if (!source || it == soundClipsCache.end() || !it->second) return;
    source->SetVolume(CommonAssets::GAME_VOLUME);
    source->PlayOneShot(it->second);
}

// There is no music: with the theme muted (as it starts) this returns at once, and
// without the mute it has nothing to play either.
void Sound::PlayTheme() {
    if (CommonAssets::MUTE_THEME) return;
}

// SOUND_NONE stands for "no voice line mapped"; a pair mapped to SOUND_NONE in the configuration
// gives the same answer.
SoundID Sound::GetUnitActionSound(UnitID unitType, UnitActionSound action) {
    auto it = unitActionSoundMap.find({unitType, action});
    return it == unitActionSoundMap.end() ? SoundID::SOUND_NONE : it->second;
}

void Sound::PlayUnitActionSound(UnitID unitType, UnitActionSound action) {
    SoundID s = GetUnitActionSound(unitType, action);
    // Voices use the shared sources, so a line is skipped when both are busy.
    if (s != SoundID::SOUND_NONE) PlaySound(s, 0);
}

void Sound::PlayUnitSelectSound(UnitID unitType) {
    // Both spider types share one fixed sound and return before the draw, so select mappings in
    // the configuration have no effect on them.
    if (unitType == UnitID::ENEMY_SPIDER || unitType == UnitID::ENEMY_SPIDER2) {
        PlaySound(SoundID::Spider_Grrr, 0);
        return;
    }
    // Draws of 0, 1 and 2 choose SelectReady2, a 3 chooses SelectReady1. A unit with only one of
    // the two lines mapped stays silent when the draw picks the other.
    int r = engine::Random::Range(0, 4);
    PlayUnitActionSound(unitType, r < 3 ? UnitActionSound::SelectReady2 : UnitActionSound::SelectReady1);
}

void Sound::PlayUnitStartMoveSound(UnitID unitType) {
    // Draws of 0 to 2 choose StartMoving1, 3 and above StartMoving2.
    int r = engine::Random::Range(0, 6);
    PlayUnitActionSound(unitType, r >= 3 ? UnitActionSound::StartMoving2 : UnitActionSound::StartMoving1);
}

void Sound::PlayUnitCantMoveSound(UnitID unitType) { PlayUnitActionSound(unitType, UnitActionSound::CantMove); }

void Sound::PlayUnitNestDestroykSound(UnitID unitType) {
    PlayUnitActionSound(unitType, UnitActionSound::NestDestroyed);
}

void Sound::PlayUnitCantDo(UnitID unitType) { PlayUnitActionSound(unitType, UnitActionSound::CantDo); }

void Sound::PlayUnitNoActionPointsSound(UnitID unitType) {
    // A draw of 1 picks the first line, anything else the second; both need a mapping if the unit
    // is to answer each time.
    int r = engine::Random::Range(0, 2);
    PlayUnitActionSound(unitType, r == 1 ? UnitActionSound::NoActionPoints1 : UnitActionSound::NoActionPoints2);
}

void Sound::PlaUnitOKSound(UnitID unitType) {
    // Drawn afresh on each call, so the same line can come several times in a row.
    int r = engine::Random::Range(0, 2);
    PlayUnitActionSound(unitType, r == 1 ? UnitActionSound::Ok1 : UnitActionSound::Ok2);
}

// Plays no clip directly but raises the city notice, so the caller also gets its text line.
// INVALID is passed because no unit type is concerned.
void Sound::PlayNewCityFoundedSound() {
    NotificationText::InformUser(NotificationType::INFO_NEW_CITY_FOUNDED, UnitID::INVALID);
}
