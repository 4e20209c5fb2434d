/*
 * Loads the optional parts of the stacking game from designer files and adds them to a scene.
 * StackingExtras::Load fills the wallet's packs in place and returns the seasonal intervals and
 * the wind strengths, which AddStackingExtras later hands to components working on the part
 * spawner. Packs and seasonal intervals share ReadIngredients, so pictures are checked alike for
 * both. A bad file is logged and costs only its own content, so the game can still start.
 */
#include "content/StackingExtras.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include "content/IngredientTemplates.h"
#include "content/StackingTuning.h"
#include "content/UiBuilders.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DesignerObject.h"
#include "engine/storage/Json.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/WalletData.h"
#include "game/stacking/IngredientPack.h"
#include "game/stacking/IngredientPackLoader.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/WindManager.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kMaxFileBytes = 1 << 20;

// The file's JSON object, or nullopt with `why` saying what is wrong with it.
std::optional<engine::Json> ReadObject(const fs::path& file, std::string& why) {
    // The reason is worded to follow the file's name, since each caller builds its own log line
    // around it; it is written only on failure.
    const auto text = engine::AtomicFile::Read(file, kMaxFileBytes);
    if (!text) {
        why = "cannot be read";
        return std::nullopt;
    }
    std::optional<engine::Json> root = engine::ParseJson(*text);
    if (!root || !root->is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    return root;
}

// A picture named by a designer file: an SVG file inside the art folder. Its picture name is the path
// without ".svg", which the renderer finds in the art folder as it is.
std::optional<std::string> PictureName(const std::string& picture, const fs::path& artDir) {
    // Accepts "toppings/egg.svg" as "toppings/egg" and "egg.svg" as "egg". An absolute path,
    // another extension, ".SVG" in capitals or a bare ".svg", which has no extension, is refused.
    const fs::path relative(picture);
    if (picture.empty() || relative.is_absolute() || relative.extension() != ".svg") return std::nullopt;
    // A ".." anywhere in the path could lead out of the art folder, so it is refused even where
    // the path would come back in.
    for (const fs::path& piece : relative)
        if (piece == "..") return std::nullopt;
    // With an error code the check gives false when the file cannot be examined, where the other
    // overload would throw.
    std::error_code error;
    if (!fs::is_regular_file(artDir / relative, error)) return std::nullopt;
    // The name uses forward slashes on every platform, so the same designer file gives the same
    // picture name.
    return relative.parent_path().empty() ? relative.stem().string()
                                          : (relative.parent_path() / relative.stem()).generic_string();
}

// The templates of a list of ingredients, or nullopt with `why` when one names a picture that is not there.
std::optional<std::vector<SandwichStackPartTemplate>> ReadIngredients(const engine::DesignerObject& owner,
                                                                      const fs::path& artDir, std::string& why) {
    std::vector<SandwichStackPartTemplate> parts;
    for (const engine::DesignerObject& entry : owner.Objects("ingredients")) {
        std::optional<IngredientDesign> design = ReadIngredientDesign(entry);
        // An unusable ingredient is passed over and the rest of the list is kept; a wrong picture,
        // by contrast, gives up the whole list.
        if (!design) continue;
        const engine::Json& picture = entry.Member("picture");
        // A picture that is missing or not a string becomes empty text, which PictureName refuses,
        // so both cases end in the one message below.
        const std::string text = picture.is_string() ? picture.get<std::string>() : std::string();
        const std::optional<std::string> name = PictureName(text, artDir);
        if (!name) {
            why = entry.FieldName("picture") + " is " + engine::DesignerValueText(picture) +
                  ", not an SVG file in the art folder";
            return std::nullopt;
        }
        design->picture = *name;
        design->startPart = false;  // a game always starts on one of the scene's own parts
        parts.push_back(MakeIngredientTemplate(*design));
    }
    return parts;
}

std::vector<AddIngredientsBetweenDates::IngredientInterval> LoadSeasonal(const fs::path& file, const fs::path& artDir) {
    // Stays empty when the file cannot be used, which simply means no seasonal parts.
    std::vector<AddIngredientsBetweenDates::IngredientInterval> intervals;
    std::string why;
    const std::optional<engine::Json> root = ReadObject(file, why);
    if (!root) {
        engine::Log::Error("Seasonal ingredients: '" + file.string() + "' " + why + "; no seasonal parts");
        return intervals;
    }
    const engine::DesignerObject top(*root, file.string());
    for (const engine::DesignerObject& entry : top.Objects("intervals")) {
        AddIngredientsBetweenDates::IngredientInterval interval;
        // The conversion throws on a malformed window; catching it here loses this entry and lets
        // the following ones load.
        try {
            interval.timeInterval = entry.Member("window").get<Velmora::LiveOps::RecurringTimeInterval>();
        } catch (const std::exception& e) {
            entry.Refuse("window", std::string("is not a date window (") + e.what() + ")", "no parts from this entry");
            continue;
        }
        auto parts = ReadIngredients(entry, artDir, why);
        if (!parts) {
            engine::Log::Error("Seasonal ingredients: '" + file.string() + "': " + why + "; the entry is skipped");
            continue;
        }
        interval.sandwichParts = std::move(*parts);
        // An interval whose ingredients were all passed over would add nothing, so it is dropped.
        if (!interval.sandwichParts.empty()) intervals.push_back(std::move(interval));
    }
    return intervals;
}

std::map<std::string, float, std::less<>> LoadWind(const fs::path& file) {
    std::map<std::string, float, std::less<>> wind;
    std::string why;
    const std::optional<engine::Json> root = ReadObject(file, why);
    if (!root) {
        // A warning and not an error, unlike the other files here: playing without wind is a
        // normal state.
        engine::Log::Warning("Wind: '" + file.string() + "' " + why + "; no scene has wind");
        return wind;
    }
    const engine::DesignerObject top(*root, file.string());
    // Each key at the top of the file is a scene's name. A scene whose strength is not read
    // successfully gets no entry, which AddStackingExtras treats as no wind.
    for (const auto& [scene, settings] : root->items()) {
        float strength = 0;
        if (top.Object(scene).Read("windStrength", strength, engine::ValueRange<float>{-2000, 2000}))
            wind[scene] = strength;
    }
    return wind;
}
}  // namespace

// The pack is changed only once a full, non-empty list is ready, so a failed load leaves it as it
// was.
bool StackingExtras::LoadPack(IngredientPack& pack, const fs::path& file, const fs::path& artDir) {
    std::string why;
    std::optional<engine::Json> root = ReadObject(file, why);
    std::optional<std::vector<SandwichStackPartTemplate>> parts;
    if (root) parts = ReadIngredients(engine::DesignerObject(*root, file.string()), artDir, why);
    // An empty list is not a failure for ReadIngredients, so the reason has to be given here.
    if (parts && parts->empty()) why = "names no usable ingredient";
    if (!parts || parts->empty()) {
        engine::Log::Error("Ingredient pack '" + pack.name + "': '" + file.string() + "' " + why +
                           "; the pack is skipped");
        return false;
    }
    pack.ingredients = std::move(*parts);
    // Called after the ingredients are in place, so that it works on the new list.
    pack.OnEnable();
    return true;
}

StackingExtras StackingExtras::Load(const fs::path& dataDir, const fs::path& artDir, const WalletData* wallet) {
    StackingExtras extras;
    // Packs are found through the owned items, and an item without a pack is passed over. The
    // result of LoadPack is not needed, as it has logged any failure and the next pack is tried
    // regardless. Without a wallet no pack is loaded, but seasonal parts and wind still are.
    if (wallet)
        for (const auto& item : wallet->ownedItems)
            if (auto pack = wallet->Pack(item->name)) LoadPack(*pack, dataDir / "packs" / (pack->name + ".json"), artDir);
    extras.seasonal = LoadSeasonal(dataDir / "seasonal-ingredients.json", artDir);
    extras.windByScene = LoadWind(dataDir / "wind.json");
    return extras;
}

// The components keep a plain pointer to the spawner, so it has to live as long as they do.
void AddStackingExtras(engine::Scene& s, PartSpawner& spawner, const StackingExtras& extras, engine::Transform* canvas) {
    engine::GameObject* sources = s.CreateObject("IngredientSources");
    sources->AddComponent<IngredientPackLoader>()->partSpawner = &spawner;
    auto* seasonal = sources->AddComponent<AddIngredientsBetweenDates>();
    seasonal->partSpawner = &spawner;
    // The intervals are copied, so the same loaded extras can serve several scenes.
    seasonal->Ingredients() = extras.seasonal;
    const auto wind = extras.windByScene.find(s.name());
    // A scene that is not listed, or is listed with a strength of 0, gets neither a wind manager
    // nor a sign.
    if (wind == extras.windByScene.end() || wind->second == 0) return;
    auto* windManager = s.CreateObject("Wind")->AddComponent<WindManager>();
    windManager->partSpawner = &spawner;
    windManager->windStrength = wind->second;
    // The canvas is optional: without one the wind still blows, only the sign is left out. The
    // sign follows the strength's sign, so -150 points left and 150 points right.
    if (!canvas) return;
    // Under the pause button, pointing the way the parts are blown.
    engine::TextLabel* sign = UiBuilders::Label(s, "WindSign", canvas, {0, 1}, {190, 46}, {22, -116}, 34,
                                                wind->second < 0 ? "<b>\u2190 Wind</b>" : "<b>Wind \u2192</b>");
    sign->alignment = engine::TextLabel::Alignment::Left;
    sign->color = engine::Color(0.92f, 0.97f, 1, 1);
}
