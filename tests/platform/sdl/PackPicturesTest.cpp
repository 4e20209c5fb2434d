// The parts of the ingredient packs and the seasons name their SVG files directly; each must draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/StackingExtras.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/WalletData.h"
#include "game/stacking/IngredientPack.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/PictureLibrary.h"

// Gathers part templates from the packs of the wallet's owned items and from the seasonal
// intervals, builds each in a scene and asks one PictureLibrary for its picture at the sprite's
// size. A part passes when no earlier part used its style name and the library returns a texture.
// The log is captured over the whole loop and must stay empty, so a picture that draws but logs a
// complaint fails too.
TEST(PackPictures, EveryPackAndSeasonalPartDrawsItsOwnPicture) {
    const auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(wallet);
    const StackingExtras extras = StackingExtras::Load(ContentDataDir(), ContentArtDir(), &*wallet);
    std::vector<SandwichStackPartTemplate> parts;
    for (const auto& item : wallet->ownedItems)
        if (auto pack = wallet->Pack(item->name)) parts.insert(parts.end(), pack->ingredients.begin(), pack->ingredients.end());
    for (const auto& interval : extras.seasonal)
        parts.insert(parts.end(), interval.sandwichParts.begin(), interval.sandwichParts.end());
    // Without a lower bound the loop below would pass over an empty list and prove nothing.
    ASSERT_GE(parts.size(), 8u);

    platform::OffscreenTarget target(64, 64);
    ASSERT_NE(target.renderer(), nullptr);
    platform::PictureLibrary pictures(target.renderer(), ContentArtDir(), LoadArtCatalog(ContentArtDir()));
    engine::Engine engine;
    engine::LogCapture log;
    std::vector<std::string> seen;
    for (const SandwichStackPartTemplate& part : parts) {
        engine::GameObject* built = engine.activeScene().Instantiate(part.recipe(), {}, 0);
        const auto* sprite = built->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        SCOPED_TRACE(sprite->styleName);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), sprite->styleName), 0) << "each part has a picture of its own";
        seen.push_back(sprite->styleName);
        // A hundred pixels to the unit: a sprite 1.8 wide is asked for at 180 pixels.
        const platform::Picture& picture = pictures.Get(sprite->styleName, sprite->size.x * 100, sprite->size.y * 100);
        EXPECT_NE(picture.texture, nullptr);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}
