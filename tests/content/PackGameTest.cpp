/*
 * Checks which parts a game can hand out, depending on the packs the player has switched on and on
 * the date. Each look at the candidates starts a new engine, loads the real scene and runs one
 * frame, while the content and its wallet live on in the fixture. A change to a pack or to the
 * clock therefore shows in the next game started, as it does for a player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/ReceiveDateTime.h"
#include "game/stacking/IngredientPack.h"
#include "game/stacking/PartSpawner.h"

using Velmora::LiveOps::ReceiveDateTime;

namespace {
// The real stacking scene and content; the date is one without seasonal parts unless a case sets another.
class PackGameTest : public ::testing::Test {
protected:
    // Runs after the content member has been registered but before a scene is loaded, and the
    // scene is where the date takes effect.
    void SetUp() override { SetDate(engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc)); }
    // The clock is static and would carry over into the next test, so the override is removed and
    // the remembered time forgotten.
    void TearDown() override {
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        ReceiveDateTime::ForgetInitialiseTime();
    }
    // A remembered time is dropped as well, so that a test can change the date between two games.
    static void SetDate(engine::DateTime utc) {
        ReceiveDateTime::ForgetInitialiseTime();
        ReceiveDateTime::SetDeviceClock(utc);
    }

    // The names of the spawner's candidates once the scene has run its first frame.
    std::vector<std::string> Candidates(const char* scene = "StackingGame") {
        // Local to the call, so the scene ends with it; the names are returned as copies and
        // outlive the parts.
        engine::Engine engine;
        engine.LoadSceneNow(scene);
        engine.Frame();
        std::vector<std::string> names;
        for (engine::GameObject* o : engine.activeScene().AllObjects())
            if (auto* spawner = o->GetComponent<PartSpawner>())
                for (const auto& part : spawner->allSandwichParts) names.push_back(part.recipe().name());
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Declared before the content, so the temporary folder exists when the content registers and
    // is removed after it.
    engine::test::TempDataFolder data;
    const GameContent content = RegisterGameContent(Sound::Off);
};
}  // namespace

TEST_F(PackGameTest, AnOwnedPackSwitchedOnAddsItsPartsToTheNextGameAndSwitchedOffTakesThemAway) {
    ASSERT_TRUE(content.wallet);
    const auto breakfast = content.wallet->Pack("BreakfastPack");
    ASSERT_TRUE(breakfast);
    // The size of the tuning's own list is enough for the base, because the fixture's June date
    // adds no seasonal parts.
    const size_t base = content.tuning->ingredients.size();
    EXPECT_EQ(Candidates().size(), base);

    breakfast->PurchaseTrue();
    breakfast->SetEnabled(true);
    const auto with = Candidates();
    // The exact sum shows that the pack's parts join the base ones without replacing any.
    EXPECT_EQ(with.size(), base + breakfast->ingredients.size());
    for (const char* part : {"BaconStrip", "Pancake", "HashBrown"}) EXPECT_TRUE(Has(with, part)) << part;
    EXPECT_FALSE(Has(with, "CakeSlice")) << "the dessert pack is not owned";

    // The pack is still owned here, so ownership alone does not bring its parts in.
    breakfast->SetEnabled(false);
    EXPECT_EQ(Candidates().size(), base);
}

TEST_F(PackGameTest, TheDateBringsItsSeasonalPartsIntoBothStackingScenes) {
    struct Case {
        engine::DateTime utc;
        bool pumpkin, gingerbread;
    };
    // The March case comes last and expects neither part, which shows that seasonal parts leave
    // again once their date has passed.
    for (const Case& c : {Case{engine::DateTime(2026, 10, 25, 12, 0, 0, engine::DateTimeKind::Utc), true, false},
                          Case{engine::DateTime(2026, 12, 24, 12, 0, 0, engine::DateTimeKind::Utc), false, true},
                          Case{engine::DateTime(2027, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc), false, false}}) {
        SCOPED_TRACE(c.utc.ToString());
        SetDate(c.utc);
        for (const char* scene : {"StackingGame", "HalloweenStackingGame"}) {
            SCOPED_TRACE(scene);
            const auto names = Candidates(scene);
            EXPECT_EQ(Has(names, "PumpkinSlice"), c.pumpkin);
            EXPECT_EQ(Has(names, "GingerbreadSlice"), c.gingerbread);
        }
    }
}
