#include "game/presentation/GameTheme.h"

#include "engine/storage/PlayerPrefs.h"

void GameTheme::SetAsActiveTheme() const {
    engine::PlayerPrefs::SetString(activeThemeKey, name);
}
