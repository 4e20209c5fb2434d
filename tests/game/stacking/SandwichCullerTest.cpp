/*
 * Sends parts and other bodies into a culler's trigger area and checks which of them count as
 * misses. CullerScene puts the area below the usual stack scene and counts the reported misses,
 * while Falling supplies a part that keeps the speed it is given until it gets there. A miss shows
 * in up to three ways: the culler's event, the removal of the part and, if there is a timer, five
 * seconds off its clock.
 */
#include <gtest/gtest.h>

#include "StackingTestScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/SandwichCuller.h"

using namespace engine;
using namespace stacking_test;

namespace {
// The stack scene with the culler's trigger area below it (top edge at y -4.5) and, if asked, a timer
// with 30 s on the clock, held in its starting grace, and a 5 s miss penalty.
struct CullerScene {
    CullerScene(Engine& engine, bool withTimer) : s(engine) {
        Scene& scene = engine.activeScene();
        scene.BeginBuild();
        GameObject* area = scene.CreateObject("Culler");
        area->transform()->SetPosition({0, -5, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->SetSize({40, 1});
        box->SetIsTrigger(true);
        culler = area->AddComponent<SandwichCuller>();
        culler->OnMissedSandwich.AddListener([this] { ++misses; });
        if (withTimer) {
            timer = scene.CreateObject("Timer")->AddComponent<GameTimer>();
            timer->startingGrace.constantVariable = 1000;  // the clock stands still but for misses
            timer->initialTime.constantVariable = 30;
            timer->maxTime.constantVariable = 60;
            timer->missPenalty.constantVariable = 5;
            timer->timerField = scene.CreateObject("TimerLabel")->AddComponent<TextLabel>();
            timer->timeChangedPrefab =
                Template("TimeChanged", [](GameObject& o) { o.AddComponent<TimeChangedObject>(); });
        }
        scene.EndBuild();
    }

    // A weightless part just above the area, moving straight down at the given speed.
    SandwichStackPart* Falling(float speed) {
        SandwichStackPart* part = s.Part(PartTemplate(Type::Tomato), {0, -3.5f, 0});
        // Without gravity the part enters at exactly the speed asked for. Otherwise even the part
        // starting at 0.5 would be faster than 1 after falling the unit to the area, and the slow
        // case would test nothing.
        part->Rigidbody()->SetGravityScale(0);
        part->Rigidbody()->SetVelocity({0, -speed});
        return part;
    }

    StackScene s;
    SandwichCuller* culler = nullptr;
    GameTimer* timer = nullptr;
    int misses = 0;
};
}  // namespace

TEST(SandwichCuller, APartEnteringAtOneUnitPerSecondOrFasterIsAMissAndIsRemoved) {
    struct Case {
        float speed;
        bool miss;
    };
    // The limit is inclusive: a part entering at exactly 1 counts as a miss.
    for (Case c : {Case{0.5f, false}, Case{1.0f, true}, Case{3.0f, true}}) {
        Engine engine;
        CullerScene game(engine, true);
        engine.Frame();
        // A Ref turns false once its object is destroyed, so it can be asked after the removal,
        // when a plain pointer would dangle.
        Ref<SandwichStackPart> part = game.Falling(c.speed);
        // At 0.5 units a second the slow part sinks 1.25 units, from -3.5 to -4.75, and its centre
        // is then below the area's top edge at -4.5.
        engine.RunFrames(150);  // 2.5 s: even the slow part is well inside

        EXPECT_EQ(game.misses, c.miss ? 1 : 0) << "speed " << c.speed;
        EXPECT_EQ(static_cast<bool>(part), !c.miss) << "speed " << c.speed;
        EXPECT_NEAR(game.timer->timeRemaining(), c.miss ? 25 : 30, 1e-4) << "speed " << c.speed;
    }
}

TEST(SandwichCuller, ALandedPartKnockedOffCountsLikeADroppedOneAndLeavesTheStack) {
    Engine engine;
    CullerScene game(engine, true);
    engine.Frame();
    SandwichStackPart* part = game.Falling(2);
    game.s.stack->AddSandwichPart(part);  // as its landing did
    // The two entries are the stack's bottom part and the one just added.
    ASSERT_EQ(game.s.stack->GetStackSize(), 2);

    engine.RunFrames(60);
    EXPECT_EQ(game.misses, 1);
    EXPECT_EQ(game.s.stack->GetStackSize(), 1);
}

TEST(SandwichCuller, WithoutATimerAMissIsStillReportedAndRemoved) {
    Engine engine;
    CullerScene game(engine, false);
    engine.Frame();
    // Makes sure that no timer from an earlier test is still registered, or the case without a
    // timer would not be tested.
    ASSERT_FALSE(GameTimer::Instance);
    Ref<SandwichStackPart> part = game.Falling(2);
    engine.RunFrames(60);
    EXPECT_EQ(game.misses, 1);
    EXPECT_FALSE(part);
}

TEST(SandwichCuller, BodiesThatAreNotPartsAreLeftAlone) {
    Engine engine;
    CullerScene game(engine, false);
    GameObject* crate = engine.activeScene().CreateObject("Crate");
    crate->transform()->SetPosition({0, -3.5f, 0});
    // The crate has a body and a collider and moves faster than the miss limit. The one thing it
    // lacks is a part component, so that alone must spare it.
    crate->AddComponent<Rigidbody2D>()->SetVelocity({0, -3});
    crate->AddComponent<BoxCollider2D>();
    Ref<GameObject> kept = crate;
    engine.RunFrames(60);
    EXPECT_EQ(game.misses, 0);
    EXPECT_TRUE(kept);
}
