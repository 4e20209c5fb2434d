#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/stacking/AddIngredientsBetweenDates.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class IngredientPack;
class PartSpawner;
struct WalletData;

// What the stacking scenes add to the spawner beyond their own parts: the parts of the ingredient packs, the
// seasonal parts and the wind. Read once at start:
//   packs/<pack name>.json   {"ingredients": [<ingredient>, ...]} for each pack the wallet holds;
//   seasonal-ingredients.json {"intervals": [{"name": "...", "window": <date window>,
//                                             "ingredients": [<ingredient>, ...]}, ...]};
//   wind.json                {"<scene name>": {"windStrength": n}, ...}.
// An ingredient is one as stacking.json writes it, with "picture": an SVG file under the art folder.
// A pack file that is missing, not JSON, or names a picture that does not exist is skipped with one
// error naming the file; that pack then adds nothing (it is not loaded).
struct StackingExtras {
    std::vector<AddIngredientsBetweenDates::IngredientInterval> seasonal;
    std::map<std::string, float, std::less<>> windByScene;

    // Loads the packs of `wallet` (when there is one) with their parts, and reads the rest.
    static StackingExtras Load(const std::filesystem::path& dataDir, const std::filesystem::path& artDir,
                               const WalletData* wallet);
    // Reads one pack file into the pack's parts and loads the pack; false (the pack left unloaded) with
    // one error naming the file when the file cannot be used.
    static bool LoadPack(IngredientPack& pack, const std::filesystem::path& file, const std::filesystem::path& artDir);
};

// The pack loader, the seasonal parts and, when the scene has any, its wind, all aimed at `spawner`; a wind
// is shown on `canvas` with its direction, so the player can aim against it.
void AddStackingExtras(engine::Scene& s, PartSpawner& spawner, const StackingExtras& extras, engine::Transform* canvas);
