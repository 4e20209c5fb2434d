/*
 * Checks how a theme picks its background and side pieces, using templates with empty builders so
 * that a piece is known by its name alone. Old-style bands are looked up by layer number and wrap
 * around their pieces, while the new-style sets are looked up by piece index. A random band has to
 * leave the rules' random state as it was, and activating a theme stores its name in the
 * preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "game/presentation/GameTheme.h"

using engine::Template;

namespace {
std::vector<Template> Pieces(const std::string& prefix, int count) {
    std::vector<Template> pieces;
    for (int i = 0; i < count; ++i)
        pieces.emplace_back(prefix + std::to_string(i), [](engine::GameObject&) {});
    return pieces;
}

// Band a begins at layer 1 and band b at layer 4, and neither is random. Layers below the first
// band fall to the base piece.
GameTheme TwoBands() {
    GameTheme theme;
    theme.baseBackgroundSprite = Template("base", [](engine::GameObject&) {});
    theme.backgroundThemeOptionsOld = {{Pieces("a", 3), 1, false}, {Pieces("b", 3), 4, false}};
    return theme;
}
}  // namespace

TEST(GameTheme, OldStyleLayersCycleThroughTheBandThatCoversThem) {
    const GameTheme theme = TwoBands();
    struct Case {
        int layer;
        const char* piece;
    };
    // Layer 7 is 3 past the start of band b, and 3 % 3 gives b0 again. Layer 40 is 36 past it,
    // also b0, so the last band has no upper end.
    for (const Case c : {Case{0, "base"}, Case{1, "a0"}, Case{2, "a1"}, Case{3, "a2"}, Case{4, "b0"},
                         Case{5, "b1"}, Case{6, "b2"}, Case{7, "b0"}, Case{40, "b0"}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(theme.GetBackgroundLayerSpriteOld(c.layer).name(), c.piece);
    }
}

TEST(GameTheme, WithoutBandsEveryLayerIsTheBasePiece) {
    GameTheme theme = TwoBands();
    theme.backgroundThemeOptionsOld.clear();
    for (int layer : {0, 1, 9}) EXPECT_EQ(theme.GetBackgroundLayerSpriteOld(layer).name(), "base");
}

TEST(GameTheme, ARandomBandDrawsEachOfItsPiecesFromThePresentationStream) {
    GameTheme theme = TwoBands();
    theme.backgroundThemeOptionsOld[1].random = true;
    engine::Random::InitState(5);
    // Taken after seeding and before the draws, so even one draw from this stream would show in
    // the comparison below.
    const engine::Random::State rules = engine::Random::GetState();
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        const std::string piece = theme.GetBackgroundLayerSpriteOld(5).name();
        ASSERT_EQ(piece.front(), 'b');
        if (std::find(seen.begin(), seen.end(), piece) == seen.end()) seen.push_back(piece);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The rules' stream is untouched: a background never changes which part comes next.
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(rules.s), std::end(rules.s), std::begin(after.s)));
}

TEST(GameTheme, SidePiecesComeFromTheFirstSetByIndex) {
    GameTheme theme;
    EXPECT_FALSE(theme.SidePieces());
    EXPECT_FALSE(theme.GetLeftSideSprite(0));
    // The second set is there to be ignored: a name starting with x or y would mean the wrong set
    // was read.
    theme.backgroundThemeOptionsNew = {{Pieces("L", 4), Pieces("R", 4)}, {Pieces("x", 4), Pieces("y", 4)}};
    EXPECT_TRUE(theme.SidePieces());
    EXPECT_EQ(theme.GetLeftSideSprite(2).name(), "L2");
    EXPECT_EQ(theme.GetRightSideSprite(3).name(), "R3");
    EXPECT_FALSE(theme.GetRightSideSprite(4));  // past the end: nothing rather than a crash
}

TEST(GameTheme, ActivatingStoresItsNameOnly) {
    engine::test::TempDataFolder data;
    GameTheme theme;
    theme.name = "Forest";
    theme.SetAsActiveTheme();
    // A theme manager reads this same key when it chooses, so the two must change together.
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Forest");
}
