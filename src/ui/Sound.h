#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "ui/SoundID.h"
#include "ui/UnitActionSound.h"
#include "units/UnitID.h"

namespace engine {
class AudioSource;
}

// The game's sound player. The sound configuration "Audio/SoundConfig" says which clip
// belongs to each SoundID and what each unit type says for each voice line; it is loaded
// once per run. Sounds are one-shots on the four audio sources of the main camera.
class Sound {
public:
    struct SoundAssociation {
        SoundID soundID = SoundID::SOUND_NONE;
        std::shared_ptr<engine::AudioClip> clip;
    };

    static bool soundsLoaded;
    static std::map<SoundID, std::shared_ptr<engine::AudioClip>> soundClipsCache;
    static std::vector<SoundAssociation> soundIDToString;
    static std::map<std::pair<UnitID, UnitActionSound>, SoundID> unitActionSoundMap;

    static void InitSounds();
    static bool LoadFromJSON();

    // separateSource 2: the fourth source, 1: the third (both overlap what they play);
    // anything else: the first free of the first two, or nothing when both are busy.
    static void PlaySound(SoundID soundID, int separateSource);
    static void PlayClickSound(bool fromMenu);
    static void PlayTheme();

    static SoundID GetUnitActionSound(UnitID unitType, UnitActionSound action);
    static void PlayUnitActionSound(UnitID unitType, UnitActionSound action);
    static void PlayUnitSelectSound(UnitID unitType);
    static void PlayUnitStartMoveSound(UnitID unitType);
    static void PlayUnitCantMoveSound(UnitID unitType);
    static void PlayUnitNestDestroykSound(UnitID unitType);
    static void PlayUnitCantDo(UnitID unitType);
    static void PlayUnitNoActionPointsSound(UnitID unitType);
    static void PlaUnitOKSound(UnitID unitType);
    static void PlayNewCityFoundedSound();

    // The enumeration values by their names in the configuration, case included.
    static std::optional<SoundID> SoundIDFromName(std::string_view name);
    static std::optional<UnitID> UnitIDFromName(std::string_view name);
    static std::optional<UnitActionSound> UnitActionSoundFromName(std::string_view name);
    static std::string_view NameOf(SoundID soundID);
    // Every SoundID, in value order.
    static std::vector<SoundID> AllSoundIDs();

private:
    static engine::AudioSource* GetAvailableAudioSource();
};
