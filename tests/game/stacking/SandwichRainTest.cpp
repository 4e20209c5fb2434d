/*
 * Lets a rain of pieces fall from a line between two markers into a culler's strip 20 metres
 * lower, and checks rhythm, motion, removal and randomness. RainScene builds and loads that scene
 * from a set of ranges; equal bounds fix a value, while differing ones leave it to chance and the
 * test checks the range. The pieces are children of the rain's object, so Pieces finds them there.
 * Tests run at least one frame first, as the first piece comes with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stacking/RainCuller.h"
#include "game/stacking/SandwichRain.h"

using namespace engine;

namespace {
FloatReference Value(float v) {
    FloatReference r;
    r.constantVariable = v;
    return r;
}

// The two names matter: the test for a missing body looks for 'Bodiless' in the log. The body
// keeps its default type here, so it is up to the rain to make it kinematic.
Template Piece(bool withBody = true) {
    return Template(withBody ? "Piece" : "Bodiless", [withBody](GameObject& root) {
        if (withBody) root.AddComponent<Rigidbody2D>();
        root.AddComponent<BoxCollider2D>()->SetSize({1, 0.3f});
    });
}

struct RainSettings {
    float minPause = 0.5f, maxPause = 0.5f;
    float minSpin = 30, maxSpin = 90;
    float minFall = 2, maxFall = 2;
    std::vector<Template> parts{Piece()};
};

// Rain between two markers ten metres up, and the culler's strip ten metres down.
struct RainScene {
    RainScene(Engine& e, const RainSettings& settings) : engine(e) {
        SceneManager::Register("RainTest", [&](Scene& s) {
            GameObject* left = s.CreateObject("LeftMarker");
            left->transform()->SetPosition({-2, 10, 0});
            GameObject* right = s.CreateObject("RightMarker");
            // The right marker lies one unit deeper than the left, so a piece whose depth is not
            // taken from the same point of the line is noticed.
            right->transform()->SetPosition({2, 10, 1});
            GameObject* rainObject = s.CreateObject("SandwichRain");
            rain = rainObject->AddComponent<SandwichRain>();
            rain->rainParts = settings.parts;
            rain->leftMarker = left;
            rain->rightMarker = right;
            rain->minTimeBetweenSpawns = Value(settings.minPause);
            rain->maxTimeBetweenSpawns = Value(settings.maxPause);
            rain->minRotationSpeed = Value(settings.minSpin);
            rain->maxRotationSpeed = Value(settings.maxSpin);
            rain->minFallSpeed = Value(settings.minFall);
            rain->maxFallSpeed = Value(settings.maxFall);
            culler = s.CreateObject("RainCuller");
            culler->transform()->SetPosition({0, -10, 0});
            auto* area = culler->AddComponent<BoxCollider2D>();
            area->SetSize({40, 2});
            area->SetIsTrigger(true);
            culler->AddComponent<RainCuller>();
        });
        EXPECT_TRUE(engine.LoadSceneNow("RainTest"));
    }

    std::vector<GameObject*> Pieces() const {
        std::vector<GameObject*> out;
        // A removed piece can stay among the children until its destruction is carried out, so
        // pieces already marked for it are left out.
        for (Transform* t : rain->transform()->children())
            if (!t->gameObject()->IsDestroyPending()) out.push_back(t->gameObject());
        return out;
    }

    Engine& engine;
    SandwichRain* rain = nullptr;
    GameObject* culler = nullptr;
};
}  // namespace

TEST(SandwichRain, EqualPausesGiveAFixedRhythmCountedFromTheSchedule) {
    for (float pause : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(pause);
        Engine engine;
        // At 0.1 m/s even the longest run of about eight seconds moves a piece less than a metre,
        // so none reaches the culler and the count can only grow.
        RainScene game(engine, {.minPause = pause, .maxPause = pause, .minFall = 0.1f, .maxFall = 0.1f});
        engine.Frame();
        const float first = game.rain->NextSpawnTime();
        EXPECT_EQ(game.Pieces().size(), 1u) << "one at once on the first frame";
        for (int n = 1; n <= 8; ++n) {
            // The limit of 200 frames ends the loop if the schedule stands still; a pause of one
            // second needs about 60. The small tolerance stops rounding from running one beat too
            // far.
            for (int i = 0; i < 200 && game.rain->NextSpawnTime() < first + pause * static_cast<float>(n) - 1e-4f; ++i)
                engine.Frame();
            // Each due time is the previous one plus the pause, not the time of the frame that
            // spawned the piece. Otherwise the part of a frame lost at each spawn would add up
            // over the eight beats.
            EXPECT_NEAR(game.rain->NextSpawnTime(), first + pause * static_cast<float>(n), 1e-4f);
            EXPECT_EQ(game.Pieces().size(), static_cast<size_t>(n + 1));
        }
    }
}

TEST(SandwichRain, APieceFallsSteadilyAtItsSpeedSpinningBetweenTheMarkers) {
    struct Case {
        float minFall, maxFall, minSpin, maxSpin;
    };
    for (const Case& c : {Case{2, 2, 30, 30}, Case{1, 5, 20, 120}, Case{3, 4, -90, -45}}) {
        SCOPED_TRACE(testing::Message() << "fall " << c.minFall << ".." << c.maxFall);
        Engine engine;
        // A pause of 100 s leaves a single piece in the scene for the whole case.
        RainScene game(engine, {.minPause = 100, .maxPause = 100, .minSpin = c.minSpin, .maxSpin = c.maxSpin,
                                .minFall = c.minFall, .maxFall = c.maxFall});
        engine.Frame();
        ASSERT_EQ(game.Pieces().size(), 1u);
        GameObject* piece = game.Pieces().front();
        auto* body = piece->GetComponent<Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
        const Vector3 start = piece->transform()->position();
        EXPECT_GE(start.x, -2);
        EXPECT_LE(start.x, 2);
        EXPECT_FLOAT_EQ(start.y, 10);
        // The line runs from x = -2, z = 0 to x = 2, z = 1, so a piece at x = 0 must have z = 0.5.
        EXPECT_NEAR(start.z, (start.x + 2) / 4, 1e-5f) << "all three coordinates along the line";
        const float speed = -body->velocity().y;
        EXPECT_GE(speed, c.minFall);
        EXPECT_LE(speed, c.maxFall);
        EXPECT_EQ(body->velocity().x, 0.f);
        const float spin = body->angularVelocity();
        EXPECT_GE(spin, std::min(c.minSpin, c.maxSpin) - 1e-3f);
        EXPECT_LE(spin, std::max(c.minSpin, c.maxSpin) + 1e-3f);

        // Bodies move in physics steps, so the distance is compared with the time those steps
        // covered, which can differ from the frame time. At 2 m/s it is about 2 m after 60 frames,
        // and even 5 m/s ends far above the culler.
        const float from = Time::fixedTime();
        engine.RunFrames(60);
        const float fell = Time::fixedTime() - from;
        EXPECT_NEAR(start.y - piece->transform()->position().y, speed * fell, 1e-3f) << "no gravity";
        EXPECT_NEAR(piece->transform()->position().x, start.x, 1e-5f);
        EXPECT_NEAR(body->angularVelocity(), spin, 1e-3f);
        if (c.minFall == 2 && c.maxFall == 2) {
            EXPECT_FLOAT_EQ(speed, 2);
        }
    }
}

TEST(SandwichRain, TheCullerRemovesWhateverEntersIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
    };
    const Case cases[] = {
        {"a rain piece", [](GameObject&) {}},
        {"a falling dynamic body",
         [](GameObject& o) {
             o.AddComponent<Rigidbody2D>();
             o.AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
         }},
        {"a kinematic body sliding in",
         [](GameObject& o) {
             auto* body = o.AddComponent<Rigidbody2D>();
             body->SetBodyType(RigidbodyType2D::Kinematic);
             body->SetVelocity({0, -3});
             o.AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        RainScene game(engine, {.minPause = 100, .maxPause = 100, .minFall = 10, .maxFall = 10});
        engine.Frame();
        Ref<GameObject> thing = game.Pieces().front();
        if (std::strcmp(c.what, "a rain piece") != 0) {
            GameObject* other = engine.activeScene().CreateObject("Other");
            // Two units above the strip's top edge at y = -9, and to the side of the markers, so
            // that no rain piece is in the way.
            other->transform()->SetPosition({5, -7, 0});
            c.build(*other);
            thing = other;
        }
        ASSERT_TRUE(thing);
        int frames = 0;
        // The loop ends as soon as the Ref turns false. The rain piece has the longest way: nearly
        // 19 m at 10 m/s, about 113 frames, well within the limit of 240.
        for (; frames < 240 && thing; ++frames) engine.Frame();
        EXPECT_FALSE(thing);
        // The sliding body's lower edge has 1.75 units to go at 3 a second, about 35 frames, so a
        // removal by frame 30 would be too early for it.
        EXPECT_GT(frames, 30) << "removed where the culler is, not on the way";
    }
}

TEST(SandwichRain, TheRainStaysBoundedAndLeavesTheRulesRandomNumbersAlone) {
    Random::InitState(7);
    // The state is kept before the scene exists, so drawing even one number from the shared
    // generator, at loading or later, would show in the final comparison.
    const Random::State rules = Random::GetState();
    Engine engine;
    // A piece every 0.1 to 0.3 s, falling 20 m at 2 to 4 m/s: never more than 10 s / 0.1 s of them at once.
    RainScene game(engine, {.minPause = 0.1f, .maxPause = 0.3f, .minFall = 2, .maxFall = 4,
                            .parts = {Piece(), Piece(), Piece()}});
    size_t most = 0, seen = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.Frame();
        const size_t now = game.Pieces().size();
        most = std::max(most, now);
        // Counting starts after 30 s, when the first pieces have long been culled, so a sum above
        // zero shows that the rain goes on.
        if (frame > 60 * 30) seen += now;
    }
    // One more than the 100 worked out above, for the piece that may appear just as the oldest is
    // about to go.
    EXPECT_LE(most, 101u);
    EXPECT_GT(seen, 0u);
    // These are the 101 pieces and the scene's four own objects: two markers, the rain and the
    // culler.
    EXPECT_LE(engine.activeScene().ObjectCount(), 105u) << "removed pieces are gone from the scene";
    const Random::State after = Random::GetState();
    EXPECT_EQ(std::memcmp(&rules, &after, sizeof rules), 0);
}

TEST(SandwichRain, APieceWithNoBodyIsRemovedWithAnError) {
    Engine engine;
    LogCapture log;
    RainScene game(engine, {.parts = {Piece(false)}});
    engine.Frame();
    // The first frame spawns the piece and the second lets its removal finish. The next spawn is
    // due only after 0.5 s, so exactly one error is expected.
    engine.Frame();
    EXPECT_TRUE(game.Pieces().empty());
    EXPECT_EQ(log.Count("'Bodiless' has no 2D body"), 1);
}
