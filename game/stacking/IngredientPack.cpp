/*
 * Keeps one shared list of loaded packs and mirrors each pack's switch in the preference store.
 * OnEnable joins the list and reads the switch, SetEnabled writes it, and OnDisable leaves the
 * list.
 */
#include "game/stacking/IngredientPack.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"

namespace {
std::vector<IngredientPack*>& LoadedPacks() {
    static std::vector<IngredientPack*> packs;
    return packs;
}
}  // namespace

const std::vector<IngredientPack*>& IngredientPack::ingredientPacks() {
    return LoadedPacks();
}

IngredientPack::~IngredientPack() {
    // Covers a pack destroyed without being unloaded, which would otherwise leave a dangling
    // pointer in the list.
    OnDisable();
}

void IngredientPack::OnEnable() {
    if (!IsLoaded()) LoadedPacks().push_back(this);
    enabled = engine::PlayerPrefs::GetInt(name, 0) == 1;
}

void IngredientPack::OnDisable() {
    auto& packs = LoadedPacks();
    packs.erase(std::remove(packs.begin(), packs.end(), this), packs.end());
}

bool IngredientPack::IsLoaded() const {
    const auto& packs = LoadedPacks();
    return std::find(packs.begin(), packs.end(), this) != packs.end();
}

void IngredientPack::SetEnabled(bool on) {
    enabled = on;
    engine::PlayerPrefs::SetInt(name, on ? 1 : 0);
}
