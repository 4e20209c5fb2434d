/*
 * Checks what the stack keeps about its entries: which is on top, how high the sandwich is, the
 * greatest height so far and which older bodies are frozen. Most tests append kinematic parts
 * directly, so nothing falls or collides and positions change just when a test sets them. The
 * stack takes up moved or destroyed parts while frames run, so a test changes something, runs
 * frames and then reads the result. The greatest height is static and outlives a single stack, and
 * its listeners are removed when the watching object goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StackingTestScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

using namespace engine;
using namespace stacking_test;

namespace {
// Parts appended straight to the stack, as landings would.
std::vector<SandwichStackPart*> AddParts(StackScene& s, int count, RigidbodyType2D body, float firstY = 1) {
    // On a stack that holds just its bottom part, element i of the result is entry i + 1. Parts
    // are one unit apart and half a unit high, so neighbours do not touch.
    std::vector<SandwichStackPart*> parts;
    for (int i = 0; i < count; ++i) {
        parts.push_back(
            s.Part(PartTemplate(Type::Bread, false, body), {0, firstY + static_cast<float>(i), 0}));
        // No contact is involved, so these parts are entries of the stack without having landed.
        s.stack->AddSandwichPart(parts.back());
    }
    return parts;
}

bool IsStatic(const Ref<SandwichStackPart>& part) {
    return part->Rigidbody()->bodyType() == RigidbodyType2D::Static;
}

// Heights reported through OnMaxHeightReachedUpdate while it lives.
struct HeightWatch {
    std::vector<float> heights;
    // The listener keeps this object's address, so a watch has to stay where it was built. Tests
    // declare it before the engine, which lets it outlive the stack that reports to it.
    ListenerId id = SandwichStack::AddOnMaxHeightReachedUpdate([this](float h) { heights.push_back(h); });
    ~HeightWatch() { SandwichStack::RemoveOnMaxHeightReachedUpdate(id); }
};
}  // namespace

TEST(SandwichStack, AGameStartsWithTheBottomPartAlone) {
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    EXPECT_EQ(s.stack->GetStackSize(), 1);
    EXPECT_EQ(s.stack->GetTopSandwich(), s.bottom);
    // Height is measured from the top edge of the bottom part, so that part alone counts as 0
    // although its box is half a unit high.
    EXPECT_FLOAT_EQ(s.stack->SandwichHeight(), 0);
    EXPECT_FLOAT_EQ(SandwichStack::MaxHeightReached(), 0);
}

// The bottom part counts as an entry. Freezing covers indexes 1 up to the number of entries minus
// the active count: with 8 landed parts there are 9 entries, and 9 - 5 = 4 gives indexes 1 to 4.
// That leaves one landed part fewer than the active count unfrozen, as in the last row, where 4 -
// 2 = 2 and just index 3 stays free.
TEST(SandwichStack, OlderEntriesFreezeOnceTheListOutgrowsTheActiveCount) {
    struct Case {
        int activeRigidbodyCount;
        int landedParts;
        std::vector<int> staticIndexes;
    };
    const Case cases[] = {
        {5, 4, {}},                            // five entries: nothing frozen
        {5, 5, {1}},                           // the sixth entry freezes the first landed part
        {5, 6, {1, 2}}, {5, 8, {1, 2, 3, 4}},  // the four newest landed parts keep their bodies
        {2, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        Engine engine;
        StackScene s(engine);
        s.stack->activeRigidbodyCount = c.activeRigidbodyCount;
        engine.Frame();
        AddParts(s, c.landedParts, RigidbodyType2D::Kinematic);

        std::vector<int> frozen;
        // Starts at 1 because the bottom part is static from the beginning and would look frozen.
        for (int i = 1; i < s.stack->GetStackSize(); ++i)
            if (IsStatic(s.stack->partsInStack[static_cast<size_t>(i)])) frozen.push_back(i);
        EXPECT_EQ(frozen, c.staticIndexes) << c.landedParts << " parts, count " << c.activeRigidbodyCount;
        EXPECT_TRUE(IsStatic(s.stack->partsInStack[0])) << "the bottom part keeps its own body type";
    }
}

TEST(SandwichStack, DestroyedEntriesAreDroppedOnTheNextFrameAndShiftTheFreezing) {
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    // Kinematic, so the parts hang where they are put and never touch.
    std::vector<SandwichStackPart*> parts = AddParts(s, 5, RigidbodyType2D::Kinematic);  // p0 frozen
    engine::Destroy(parts[2]->gameObject());
    engine.Frame();  // the destruction is carried out at the end of this frame
    // The object is gone by now, but its entry is still counted until the stack's next frame.
    EXPECT_EQ(s.stack->GetStackSize(), 6);
    engine.Frame();
    ASSERT_EQ(s.stack->GetStackSize(), 5);

    // Six entries again: index 1 is p0, already frozen. Without the drop, p1 would freeze now.
    AddParts(s, 1, RigidbodyType2D::Kinematic);
    EXPECT_FALSE(IsStatic(parts[1]));
    // Seven entries now, so freezing reaches index 7 - 5 = 2, which is p1. With p2 dropped, p3 has
    // moved to index 3 and keeps its body.
    AddParts(s, 1, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(IsStatic(parts[1]));
    EXPECT_FALSE(IsStatic(parts[3]));
}

TEST(SandwichStack, TheTopPartIsTheHighestEntryAndTheLaterOneOnATie) {
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    std::vector<SandwichStackPart*> parts = AddParts(s, 3, RigidbodyType2D::Kinematic);  // y 1, 2, 3
    // Raises the oldest landed part above the newest, so list order alone would give the wrong
    // top.
    parts[0]->transform()->SetPosition({0, 5, 0});
    engine.Frame();
    EXPECT_EQ(s.stack->GetTopSandwich(), parts[0]);

    parts[2]->transform()->SetPosition({0, 5, 0});
    engine.Frame();
    EXPECT_EQ(s.stack->GetTopSandwich(), parts[2]) << "equal y: the later entry wins";
}

// One part is moved through four situations: a first height, the same again, a lower one and a
// higher one. Just the first and the last may reach the watch.
TEST(SandwichStack, TheMaximumRisesOnlyOnAStrictlyGreaterHeight) {
    HeightWatch watch;
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    // The bottom box reaches 0.25; a part at y 1 reaches 1.25, so the sandwich is 1 high.
    std::vector<SandwichStackPart*> parts = AddParts(s, 1, RigidbodyType2D::Kinematic);
    engine.Frame();
    ASSERT_EQ(watch.heights.size(), 1u);
    EXPECT_NEAR(watch.heights[0], 1, 1e-4);

    engine.Frame();  // same height: no new maximum
    parts[0]->transform()->SetPosition({0, 0.5f, 0});
    engine.Frame();  // lower: the sandwich shrinks, the maximum stays
    EXPECT_NEAR(s.stack->SandwichHeight(), 0.5f, 1e-4);
    EXPECT_EQ(watch.heights.size(), 1u);
    EXPECT_NEAR(SandwichStack::MaxHeightReached(), 1, 1e-4);
    // This one is an absolute y, the part's top edge at 1 + 0.25, while the maximum height is
    // taken from the bottom part's top edge and is therefore 1.
    EXPECT_NEAR(s.stack->MaxYPosReached(), 1.25f, 1e-4);

    parts[0]->transform()->SetPosition({0, 3, 0});
    engine.Frame();
    ASSERT_EQ(watch.heights.size(), 2u);
    EXPECT_NEAR(watch.heights[1], 3, 1e-4);
}

// The value left by an earlier game is imitated by setting 7 before a stack exists, which does
// notify listeners. Building the scene then puts it back to 0 without a frame being run and
// without a second notification.
TEST(SandwichStack, ANewStackStartsTheMaximumAgainWithoutRaisingIt) {
    HeightWatch watch;
    SandwichStack::SetMaxHeightReached(7);
    ASSERT_EQ(watch.heights, std::vector<float>{7});
    Engine engine;
    StackScene s(engine);
    EXPECT_FLOAT_EQ(SandwichStack::MaxHeightReached(), 0);
    EXPECT_EQ(watch.heights.size(), 1u);
}

TEST(SandwichStack, ADisabledStackNoLongerTakesLandings) {
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    s.stack->SetEnabled(false);
    SandwichStackPart* falling = s.Part(PartTemplate(Type::Meat), {0, 2, 0});
    // The part still lands on the bottom part as usual; it is the stack that does not append it.
    ASSERT_TRUE(s.RunUntil([&] { return falling->Landed(); }));
    EXPECT_EQ(s.stack->GetStackSize(), 1);
}

// Having enough newer entries is not sufficient for freezing, the part must also have stopped.
// Otherwise a part that slid off would be fixed in mid-air.
TEST(SandwichStack, AnOldEntryFreezesOnlyOnceItIsAtRest) {
    enum class Then { KeepsFalling, RestsOnALedge, IsCulled };
    struct Case {
        const char* name;
        Then then;
        int frozenCount;
        bool firstLandedIsStatic;
    };
    const Case cases[] = {
        {"a part that slid off and falls", Then::KeepsFalling, 0, false},
        {"a part that slid down onto a ledge", Then::RestsOnALedge, 1, true},
        {"a part that fell to the culler", Then::IsCulled, 1, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        StackScene s(engine);
        engine.Frame();
        // The first landed part is off to the side with nothing under it, falling.
        SandwichStackPart* first = s.Part(PartTemplate(Type::Tomato), {10, 8, 0});
        if (c.then == Then::RestsOnALedge) {
            GameObject* ledge = engine.activeScene().CreateObject("Ledge");
            ledge->transform()->SetPosition({10, 3, 0});
            ledge->AddComponent<BoxCollider2D>()->SetSize({4, 0.2f});
        }
        s.stack->AddSandwichPart(first);
        // Without this head start the part would still have no speed when the later ones arrive,
        // and could pass for one at rest.
        engine.RunFrames(20);  // under way by the time the later parts land
        std::vector<SandwichStackPart*> later = AddParts(s, 4, RigidbodyType2D::Kinematic);
        ASSERT_EQ(s.stack->GetStackSize(), 6) << "enough entries to freeze the first landed part";

        // Enough for the ledge case to settle: the part falls from y 8 to about 3.35, half its
        // height above the ledge's top edge at 3.1.
        engine.RunFrames(60);
        if (c.then == Then::IsCulled) {
            engine::Destroy(first->gameObject());
            engine.RunFrames(2);
            // The destroyed part's entry has been dropped, leaving five. The sixth puts later[0]
            // at index 1, where it is the one due for freezing.
            AddParts(s, 1, RigidbodyType2D::Kinematic);  // six entries again
        }

        EXPECT_EQ(s.stack->FrozenCount(), c.frozenCount) << c.name;
        // After the culling the pointer to the first part is dangling, so just the other two cases
        // may look at it.
        if (c.then != Then::IsCulled) {
            EXPECT_EQ(IsStatic(first), c.firstLandedIsStatic) << c.name;
            if (c.then == Then::KeepsFalling) {
                EXPECT_LT(first->transform()->position().y, 0) << c.name << ": still falling";
            }
        } else {
            EXPECT_TRUE(IsStatic(later[0])) << c.name << ": the next part takes its turn";
        }
        EXPECT_FALSE(IsStatic(later[1])) << c.name << ": the four newest stay dynamic";
    }
}

// The steps build on each other, each starting from the positions the previous one left. They move
// the top back and forth between the frozen entries and the one still moving, so neither group can
// be left out of the search.
TEST(SandwichStack, TheTopComesFromFrozenAndMovingEntriesAlike) {
    Engine engine;
    StackScene s(engine);
    s.stack->activeRigidbodyCount = 2;
    engine.Frame();
    // Entries at y 1, 5, 2 are frozen once the fourth lands; the newest, at y 3, stays dynamic.
    std::vector<SandwichStackPart*> p;
    for (float y : {1.f, 5.f, 2.f, 3.f}) {
        p.push_back(s.Part(PartTemplate(Type::Bread, false, RigidbodyType2D::Kinematic), {0, y, 0}));
        s.stack->AddSandwichPart(p.back());
    }
    // Five entries with an active count of 2 freeze indexes 1 to 3, which are p[0] to p[2].
    ASSERT_EQ(s.stack->FrozenCount(), 3);

    struct Step {
        const char* what;
        std::function<void()> act;
        int topIndex;  // into p
    };
    const Step steps[] = {
        {"the highest frozen part is the top", [] {}, 1},
        {"a moving part level with it wins the tie",
         [&] {
             p[3]->transform()->SetPosition({0, 5, 0});
         },
         3},
        {"a moving part below it does not",
         [&] {
             p[3]->transform()->SetPosition({0, 3, 0});
         },
         1},
        {"once it is destroyed the next highest counts", [&] { engine::Destroy(p[1]->gameObject()); }, 3},
        {"a frozen part is the top again after the moving one falls",
         [&] {
             p[3]->transform()->SetPosition({0, 0.5f, 0});
         },
         2},
    };
    for (const Step& step : steps) {
        step.act();
        engine.RunFrames(
            2);  // a destruction is carried out at the end of a frame, the list mends on the next
        EXPECT_EQ(s.stack->GetTopSandwich(), p[static_cast<size_t>(step.topIndex)]) << step.what;
    }
    // Left are the bottom part, the frozen p[0] and p[2], and the moving p[3]. The bottom part is
    // not included in the frozen count.
    EXPECT_EQ(s.stack->GetStackSize(), 4);
    EXPECT_EQ(s.stack->FrozenCount(), 2) << "the destroyed frozen part no longer counts";
}

// Stopping affects the maximum and not the measuring. The rise from 1 to 4 made while stopped is
// therefore not lost, but reported as one new maximum on the first frame after resuming.
TEST(SandwichStack, WhileStoppedNoNewMaximumIsTakenAndResumingTakesUpTheHeightThen) {
    HeightWatch watch;
    Engine engine;
    StackScene s(engine);
    engine.Frame();
    std::vector<SandwichStackPart*> parts = AddParts(s, 1, RigidbodyType2D::Kinematic);  // 1 high
    engine.Frame();
    ASSERT_EQ(watch.heights.size(), 1u);

    s.stack->StopCountingHeight();
    parts[0]->transform()->SetPosition({0, 4, 0});
    engine.RunFrames(3);
    EXPECT_EQ(watch.heights.size(), 1u);
    EXPECT_NEAR(SandwichStack::MaxHeightReached(), 1, 1e-4);
    EXPECT_NEAR(s.stack->SandwichHeight(), 4, 1e-4) << "the sandwich itself is still measured";

    s.stack->ResumeCountingHeight();
    engine.Frame();
    ASSERT_EQ(watch.heights.size(), 2u);
    EXPECT_NEAR(watch.heights[1], 4, 1e-4);
}
