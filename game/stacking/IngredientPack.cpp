#include "game/stacking/IngredientPack.h"

#include "engine/storage/PlayerPrefs.h"

bool IngredientPack::Enabled() const {
    return engine::PlayerPrefs::GetInt(name, 0) == 1;
}

void IngredientPack::SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(name, on ? 1 : 0);
}
