#pragma once

#include <memory>
#include <string>

#include "cities/TechManager.h"
#include "content/GamePanels.h"
#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "map/CommonAssets.h"
#include "map/MapFixture.h"
#include "map/MapTileFactory.h"
#include "ui/InfoPanelHelper.h"
#include "ui/InfoPanelScript.h"

// The game scene's panels (main bar, technology button and panel, dialog) over a small
// grass map, found and hidden as the game's start-up finds them, with a human player.
class PanelsFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        BuildGamePanels();
        BuildUniformMap(4, 4, MapTileFactory::Grass);  // loads the registry: the dialog is found and hidden
        TechManager::Init();
        Game::myPlayer = std::make_shared<Player>();
        InfoPanelHelper::PrepareGameStartPanel(false);
    }

    static engine::Object* Dialog() { return CommonAssets::InfoPanel.Get(); }
    static InfoPanelScript& Script() { return *Dialog()->GetComponent<InfoPanelScript>(); }
    static engine::Object* DialogPart(const std::string& path) { return Dialog()->FindChild(path); }
    static std::string TextOf(engine::Object* o) {
        auto* label = o ? o->GetComponentInChildren<engine::ui::Label>(true) : nullptr;
        return label ? label->Text() : std::string("<no label>");
    }
    static std::string SpriteOf(engine::Object* o) {
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->path : std::string();
    }
    static TechnologyDeveloped& Record(Technology id) {
        for (auto& record : TechManager::currentTechDevelop)
            if (record.techId == id) return record;
        throw std::logic_error("no record");
    }
};
