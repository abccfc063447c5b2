/*
 * Prepares the sounds at start, so a click can play one before calling ShowGameMenu.
 */
#include "ui/MenuButton.h"

#include "core/Game.h"
#include "ui/Sound.h"

void MenuButton::OnStart() { Sound::InitSounds(); }

void MenuButton::MenuClicked() {
    Sound::PlayClickSound(false);
    Game::ShowGameMenu();
}
