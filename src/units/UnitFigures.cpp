// A unit's figures on the map: which show for its strength, the selection marker and
// the select voice, the figures' animations and facing.
#include <string>

#include "core/Game.h"
#include "core/Player.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "ui/NotificationText.h"
#include "ui/Sound.h"
#include "units/Unit.h"
#include "units/UnitScript.h"

namespace {
// Children looked up in the unit's object; a name that isn't there is skipped. CheckRendererRatio
// hides from the front, so the order decides which figures go first.
const char* const FigureNames[] = {"unit", "unit (1)", "unit (2)", "unit (3)", "unit (4)", "unit (5)", "unit (6)"};
}

// Rebuilds the handles from the current visibleUnit. It has to run again when that object is
// replaced. Without an object the lists stay empty and the other methods here do nothing to the
// figures.
void Unit::GatherFigures() {
    spriteRenderers.clear();
    unitsObjects.clear();
    mUnitScripts.clear();
    figureBaseFlip.clear();
    SelectedMarker.Reset();
    engine::Object* root = visibleUnit.Get();
    if (!root) return;

    for (UnitScript* script : root->GetComponentsInChildren<UnitScript>(true)) mUnitScripts.emplace_back(script);
    for (const char* name : FigureNames)
        if (engine::Object* figure = root->FindChild(name)) unitsObjects.emplace_back(figure);
    engine::Object* marker = root->FindChild("Select");
    SelectedMarker.Reset(marker);
    const engine::SpriteRenderer* markerRenderer = marker ? marker->GetComponent<engine::SpriteRenderer>() : nullptr;
    for (engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The marker is no figure: in the list it would count towards the strength display and be
        // hidden or mirrored with the others.
        if (renderer == markerRenderer) continue;
        spriteRenderers.emplace_back(renderer);
        // Stored at the renderer's own index, because MirrorFigures reads the two lists side by
        // side.
        figureBaseFlip.push_back(renderer->FlipX());
    }
}

// The bounds belong to the step above: 22 of 25 men (0.88) show 4 figures, 23 (0.92) show all.
// Even a nearly empty unit shows one.
int Unit::FiguresForRatio(float ratio, int figureCount) {
    if (ratio < 0.1f) return 1;
    if (ratio < 0.3f) return 2;
    if (ratio < 0.7f) return 3;
    if (ratio < 0.9f) return 4;
    return figureCount;
}

// Switches everything on first, so a unit that has regained men gets back its hidden figures, then
// hides the surplus. Entry i of both lists is taken as the same figure, so their order has to
// match.
void Unit::UpdateUnitSizeSprite() {
    for (size_t i = 0; i < spriteRenderers.size(); ++i) {
        if (i < unitsObjects.size())
            if (engine::Object* figure = unitsObjects[i].Get()) figure->SetActive(true);
        if (engine::SpriteRenderer* renderer = spriteRenderers[i].Get()) renderer->SetEnabled(true);
    }
    // A unit without a size shows whole rather than dividing by zero.
    const float ratio =
        UnitMaxCount > 0 ? static_cast<float>(UnitCount) / static_cast<float>(UnitMaxCount) : 1.0f;
    CheckRendererRatio(FiguresForRatio(ratio, static_cast<int>(spriteRenderers.size())));
}

// step is the number of figures to leave visible. With 7 renderers and step 3, the entries 0 to 3
// are hidden and the last three stay. With fewer renderers than step nothing is hidden.
void Unit::CheckRendererRatio(int step) {
    const int hidden = static_cast<int>(spriteRenderers.size()) - step;
    for (int i = 0; i < hidden; ++i) {
        if (engine::SpriteRenderer* renderer = spriteRenderers[static_cast<size_t>(i)].Get())
            renderer->SetEnabled(false);
        if (i < static_cast<int>(unitsObjects.size()))
            if (engine::Object* figure = unitsObjects[static_cast<size_t>(i)].Get()) figure->SetActive(false);
    }
}

void Unit::UpdateSelectSprite() {
    if (engine::Object* marker = SelectedMarker.Get()) marker->SetActive(mSelected);
}

void Unit::Select(bool select) {
    if (select) PlaySelectSound();
    mSelected = select;
    UpdateSelectSprite();
}

// The human player's unit without action points gives a notice instead of its voice; another
// player's unit speaks whatever its points.
void Unit::PlaySelectSound() {
    const bool human = Game::myPlayer && PlayerOwner == Game::myPlayer.get();
    if (human && ActionPoints <= 0) {
        NotificationText::InformUser(NotificationType::INFO_UNIT_NO_ACTION_POINTS, unitType);
        return;
    }
    Sound::PlayUnitSelectSound(unitType);
}

// Unlike Select, this makes no sound and gives no notice.
void Unit::ToggleSelection() {
    mSelected = !mSelected;
    UpdateSelectSprite();
}

void Unit::SetUnitRef(Unit* refUnit) {
    for (const auto& handle : mUnitScripts)
        if (UnitScript* script = handle.Get()) script->SetUnit(refUnit);
}

void Unit::SetFiguresRunning(bool running) {
    for (const auto& handle : mUnitScripts)
        if (UnitScript* script = handle.Get()) script->SetRunning(running);
}

void Unit::SetFightingInScript(bool fighting, Unit* other) {
    for (const auto& handle : mUnitScripts)
        if (UnitScript* script = handle.Get()) script->SetFighting(fighting);
    // Without another unit the facing stays as it is, so ending a fight does not turn the figures.
    if (other) MirrorFigures(GetFlipStateTowardUnit(other));
}

void Unit::MirrorFigures(bool mirrored) {
    // Mirrored means turned from the drawing's own facing.
    for (size_t i = 0; i < spriteRenderers.size(); ++i)
        if (engine::SpriteRenderer* renderer = spriteRenderers[i].Get())
            renderer->SetFlipX(mirrored != (i < figureBaseFlip.size() && figureBaseFlip[i]));
}
