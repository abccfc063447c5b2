#pragma once

#include <memory>
#include <string>

#include "EngineTest.h"
#include "core/Game.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/backend/RecordingAudioOutput.h"
#include "map/CommonAssets.h"
#include "ui/Sound.h"

// The part of the game scene that sounds: the main camera with its own audio source and
// the sources of its children "sound2".."sound4", as the shared configuration finds them.
class SoundScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = engine::CreateObject("Main Camera");
        CommonAssets::audioSource = camera->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource2 = engine::CreateObject("sound2", camera)->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource3 = engine::CreateObject("sound3", camera)->AddComponent<engine::AudioSource>();
        CommonAssets::audioSource4 = engine::CreateObject("sound4", camera)->AddComponent<engine::AudioSource>();
        Game::GAMEOver = false;
        Game::isAnyPanelVisible = false;
        CommonAssets::GAME_VOLUME = 1.0f;
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Random::SetSource(random);
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        EngineTest::TearDown();
    }

    engine::RecordingAudioOutput& Recorder() { return *engine::Audio::Recorder(); }
    // Every source quiet again, nothing recorded and no scripted draw left over.
    void Quiet() {
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Random::SetSource(random);
        for (auto* handle : {&CommonAssets::audioSource, &CommonAssets::audioSource2, &CommonAssets::audioSource3,
                             &CommonAssets::audioSource4})
            if (auto* source = handle->Get()) source->Stop();
        Recorder().Clear();
    }
    static std::string ClipOf(SoundID id) {
        auto it = Sound::soundClipsCache.find(id);
        return it == Sound::soundClipsCache.end() ? std::string() : it->second->path;
    }

    engine::Object* camera = nullptr;
    std::shared_ptr<engine::ScriptedRandom> random;
};
