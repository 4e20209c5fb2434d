/*
 * Checks that composing and inverting affine maps agrees with applying them one after another.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Affine.h"

using engine::Vector2;

namespace platform {

TEST(Affine, MapsComposeAndInvert) {
    const Affine turn{{3, 4}, {0, 2}, {-2, 0}};  // a quarter turn, doubled, then moved
    const Affine flip = Affine::Scale({1, -1});
    const Vector2 p{0.5f, -1.5f};
    // Then applies flip first: (0.5, -1.5) becomes (0.5, 1.5), which turn takes to (0, 5).
    const Vector2 once = flip.Then(turn).Apply(p);
    EXPECT_EQ(once, turn.Apply(flip.Apply(p)));
    const Vector2 back = turn.Inverse().Apply(turn.Apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.y, p.y, 1e-5f);
    EXPECT_FLOAT_EQ(turn.UnitLength(), 2);
}

}  // namespace platform
