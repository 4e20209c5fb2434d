/*
 * Puts parts into a small sandwich scene and checks what touching another object does to them,
 * from landing events, mass and recorded neighbours to the report of coming to rest. Some tests
 * drop a dynamic part and let physics find the contact; others hold kinematic parts still and hand
 * one of them a made-up contact. Locals that listeners write to are declared before the engine, so
 * they are destroyed after it. Several listener lists are static and shared between tests, so a
 * listener added there has to be removed before its test ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StackingTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/stacking/GameEvents.h"
#include "game/stacking/SandwichStackPart.h"

using namespace engine;
using namespace stacking_test;

namespace {
// A contact as physics would deliver it to `receiver`, from `other`.
void Contact(SandwichStackPart& receiver, GameObject& other) {
    // Just these two fields are filled in. The contact goes to the receiver alone, so the other
    // part does not run its own side of the rule.
    Collision2D contact;
    contact.gameObject = &other;
    contact.transform = other.transform();
    receiver.DeliverCollisionEnter2D(contact);
}
}  // namespace

// One journal collects entries from the part's own events, the static lists and the shake message,
// so a single comparison checks both that each arrived and in which order.
TEST(SandwichStackPart, ALandingRaisesEverythingInOrderAndIsAppendedBeforeOnLandWithObject) {
    std::vector<std::string> journal;
    Listening<Type> hub(GameEvents::OnLandPart, [&](Type t) {
        journal.push_back("OnLandPart " + std::to_string(static_cast<int>(t)));
    });
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* falling = s.Part(PartTemplate(Type::Meat), {0, 2, 0});
    const ListenerId landStatic =
        SandwichStackPart::AddOnLandStatic([&](SandwichStackPart*) { journal.push_back("OnLandStatic"); });
    falling->OnLand.AddListener([&] {
        // The template's effect does not play on awake, so finding it playing here shows that the
        // landing started it before raising OnLand.
        if (falling->landedParticles->isPlaying()) journal.push_back("particles playing");
        journal.push_back("OnLand");
    });
    falling->OnLandWithObject.AddListener([&](GameObject* o) {
        EXPECT_EQ(o, falling->gameObject());
        // The size is read inside the listener: 2 is the bottom part plus this one, so the append
        // had already happened when the event came.
        journal.push_back("OnLandWithObject, entries " + std::to_string(s.stack->GetStackSize()));
    });
    s.shake->onShake = [&] { journal.push_back("TriggerShake"); };

    const bool landed = s.RunUntil([&] { return falling->Landed(); });
    // Removed before the assertion, because a failing ASSERT returns from the test at once and
    // would leave a listener in the static list that refers to a dead journal.
    SandwichStackPart::RemoveOnLandStatic(landStatic);
    ASSERT_TRUE(landed);

    // The 4 in "OnLandPart 4" is Type::Meat cast to int, so renumbering the ingredient enum
    // changes this expectation.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"particles playing", "OnLand", "OnLandStatic",
                                        "OnLandWithObject, entries 2", "OnLandPart 4", "TriggerShake"}));
}

TEST(SandwichStackPart, TheFirstLandingOnTheBottomPartCounts) {
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* falling = s.Part(PartTemplate(Type::Cheese), {0, 2, 0});
    int landings = 0;
    falling->OnLand.AddListener([&] { ++landings; });

    ASSERT_TRUE(s.RunUntil([&] { return falling->Landed(); }));
    // Half a minute of nothing is not needed: 30 more frames of lying on the bottom part give a
    // second announcement its chance to show up in the counter.
    engine.RunFrames(30);

    EXPECT_EQ(landings, 1);
    ASSERT_EQ(s.stack->GetStackSize(), 2);
    EXPECT_EQ(s.stack->partsInStack[1].get(), falling);
    // The order matters: had the bottom part recorded its neighbour first, the falling part would
    // have met a part that is already covered, which does not count as a landing.
    EXPECT_EQ(s.bottom->PartAbove.get(), falling->gameObject()) << "the bottom part saw the contact second";
    EXPECT_FALSE(falling->PartAbove);
    EXPECT_FLOAT_EQ(falling->Rigidbody()->mass(), 5.0f);
}

TEST(SandwichStackPart, AFirstContactWithSomethingElseChangesNothingAndTheLandingComesLater) {
    Engine engine;
    StackScene s(engine);
    GameObject* ledge = engine.activeScene().CreateObject("Ledge");
    ledge->transform()->SetPosition({0, 1.5f, 0});
    // The ledge's top edge is at 1.5 + 0.1 = 1.6 and the bottom part's at 0.25, so a part resting
    // on the ledge is well clear of the stack.
    ledge->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    SandwichStackPart* falling = s.Part(PartTemplate(Type::Egg), {0, 2.5f, 0});
    int landings = 0;
    falling->OnLand.AddListener([&] { ++landings; });

    // Resting on the untagged ledge: touched, but neither landed nor heavier.
    engine.RunFrames(90);
    EXPECT_FALSE(falling->Landed());
    EXPECT_FLOAT_EQ(falling->Rigidbody()->mass(), 1.0f);
    EXPECT_EQ(landings, 0);

    // With its support gone the same part drops onto the bottom part, which shows that the earlier
    // contact did not use up its one landing.
    engine::Destroy(ledge);
    ASSERT_TRUE(s.RunUntil([&] { return falling->Landed(); }));
    EXPECT_EQ(landings, 1);
    EXPECT_FLOAT_EQ(falling->Rigidbody()->mass(), 5.0f);
}

// Each row gives one contact and the state expected after it. Being lower than a free part counts
// as landed too, but silently: the other is recorded as the part above and OnLand is not raised.
// The mass goes to 5 on contact with a tagged part even when the landing is refused; just the
// untagged row keeps 1.
TEST(SandwichStackPart, TheContactRuleDecidesFromTagsHeightsAndPartsAbove) {
    enum class Level { Above, Level, Below };
    struct Case {
        const char* name;
        Level where;
        bool ownPartAbove, otherPartAbove;
        const char* otherTag;
        bool announces, recordsOtherAbove, landed;
        float mass;
    };
    const Case cases[] = {
        {"above a free part", Level::Above, false, false, "SandwichPart", true, false, true, 5},
        {"level with a free part", Level::Level, false, false, "SandwichPart", true, false, true, 5},
        {"below a free part", Level::Below, false, false, "SandwichPart", false, true, true, 5},
        {"other already has a part above", Level::Above, false, true, "SandwichPart", false, false, false, 5},
        {"already has a part above", Level::Above, true, false, "SandwichPart", false, false, false, 5},
        {"untagged other", Level::Above, false, false, "Untagged", false, false, false, 1},
    };
    for (const Case& c : cases) {
        Engine engine;
        StackScene s(engine);
        // The other part stands at y 2, so 3, 2 and 1 put the receiver above, level with and below
        // it. They are 5 apart in x and kinematic, so physics adds no contact of its own between
        // them.
        const float y = c.where == Level::Above ? 3.f : c.where == Level::Level ? 2.f : 1.f;
        SandwichStackPart* part =
            s.Part(PartTemplate(Type::Onion, false, RigidbodyType2D::Kinematic), {0, y, 0});
        SandwichStackPart* other =
            s.Part(PartTemplate(Type::Tomato, false, RigidbodyType2D::Kinematic), {5, 2, 0});
        // Set after building, because the part's recipe has already tagged the object
        // "SandwichPart".
        other->gameObject()->tag = c.otherTag;
        // A plain object is enough to occupy a PartAbove; it takes no part in the contact itself.
        GameObject* earlier = engine.activeScene().CreateObject("earlier");
        if (c.ownPartAbove) part->PartAbove = earlier;
        if (c.otherPartAbove) other->PartAbove = earlier;
        int announced = 0;
        part->OnLand.AddListener([&] { ++announced; });

        Contact(*part, *other->gameObject());

        EXPECT_EQ(announced, c.announces ? 1 : 0) << c.name;
        // Two booleans are compared, so this also fails if a part above is recorded where none is
        // expected. In the row where the receiver already has one, it shows that the earlier
        // object was not replaced by the other part.
        EXPECT_EQ(part->PartAbove.get() == other->gameObject(), c.recordsOtherAbove) << c.name;
        EXPECT_EQ(part->Landed(), c.landed) << c.name;
        EXPECT_FLOAT_EQ(part->Rigidbody()->mass(), c.mass) << c.name;
    }
}

// The receiver is higher than both breads, so either contact alone would count as a landing. The
// breads are placed in the scene but not appended, which is why the stack ends with two entries:
// the bottom part and the receiver.
TEST(SandwichStackPart, TwoContactsInARowAnnounceOneLanding) {
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* part =
        s.Part(PartTemplate(Type::Lettuce, false, RigidbodyType2D::Kinematic), {0, 3, 0});
    SandwichStackPart* first =
        s.Part(PartTemplate(Type::Bread, false, RigidbodyType2D::Kinematic), {-3, 2, 0});
    SandwichStackPart* second =
        s.Part(PartTemplate(Type::Bread, false, RigidbodyType2D::Kinematic), {3, 2, 0});
    int landings = 0;
    part->OnLand.AddListener([&] { ++landings; });
    engine.Frame();

    Contact(*part, *first->gameObject());
    Contact(*part, *second->gameObject());

    EXPECT_EQ(landings, 1);
    EXPECT_EQ(s.stack->GetStackSize(), 2);
    EXPECT_FALSE(second->PartAbove) << "a landed part no longer handles contacts";
}

// A kinematic body keeps the velocity it is given, so the speed can be set on either side of the
// 0.25 limit: 0.3 is still moving, 0.2 is at rest. Landing comes first, then slowing down, and
// just the two together bring the report.
TEST(SandwichStackPart, ALandedPartReportsRestOnceOnTheFirstSlowPhysicsStep) {
    std::map<GameObject*, int> reports;
    std::vector<bool> reportedInPhysicsStep;
    Listening<GameObject*> rest(SandwichStackPart::OnMotionStopDelegate, [&](GameObject* o) {
        ++reports[o];
        reportedInPhysicsStep.push_back(Time::inFixedTimeStep());
    });
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* part =
        s.Part(PartTemplate(Type::Avocado, false, RigidbodyType2D::Kinematic), {0, 3, 0});
    SandwichStackPart* below =
        s.Part(PartTemplate(Type::Bread, false, RigidbodyType2D::Kinematic), {5, 2, 0});
    engine.Frame();

    part->Rigidbody()->SetVelocity({0.3f, 0});
    engine.RunFrames(5);
    EXPECT_TRUE(reports.empty()) << "not landed yet";

    Contact(*part, *below->gameObject());
    engine.RunFrames(5);
    EXPECT_TRUE(reports.empty()) << "0.3 is not below 0.25";

    part->Rigidbody()->SetVelocity({0.2f, 0});
    engine.Frame();
    // Indexing the map creates a missing entry as 0, so a report that did not come shows up as a
    // failed comparison.
    EXPECT_EQ(reports[part->gameObject()], 1);
    // The part switches itself off once it has reported; the ten frames that follow check that no
    // second report comes.
    EXPECT_FALSE(part->enabled());
    engine.RunFrames(10);
    EXPECT_EQ(reports[part->gameObject()], 1);
    // A single true means one report in total, raised from within a physics step and not from the
    // ordinary frame update.
    EXPECT_EQ(reportedInPhysicsStep, std::vector<bool>{true});
}

TEST(SandwichStackPart, ARealLandingComesToRestAndIsReportedOnce) {
    std::map<GameObject*, int> reports;
    Listening<GameObject*> rest(SandwichStackPart::OnMotionStopDelegate,
                                [&](GameObject* o) { ++reports[o]; });
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* falling = s.Part(PartTemplate(Type::Meat), {0, 1, 0});

    // The part has half a unit to fall, from a lower edge at 0.75 to the bottom part's top at
    // 0.25; the other frames are for settling and for catching a repeated report.
    engine.RunFrames(300);

    EXPECT_TRUE(falling->Landed());
    EXPECT_EQ(reports[falling->gameObject()], 1);
    // The bottom part is touched from above but never lands on anything: its rest is worth no bonus.
    EXPECT_EQ(reports[s.bottom->gameObject()], 0);
}

// Landed() is true in both rows, so it cannot tell them apart. What differs is whether OnLand was
// raised: a receiver at y 3 lands on the other part, one at y 1 is merely covered by it and stays
// silent when at rest.
TEST(SandwichStackPart, OnlyAPartThatAnnouncedItsLandingReportsItsRest) {
    struct Case {
        const char* name;
        float receiverY;  // the other part is at y 2
        int reports;
    };
    const Case cases[] = {
        {"landed on the other part", 3, 1},
        {"touched from above before it landed", 1, 0},
    };
    for (const Case& c : cases) {
        std::map<GameObject*, int> reports;
        Listening<GameObject*> rest(SandwichStackPart::OnMotionStopDelegate,
                                    [&](GameObject* o) { ++reports[o]; });
        Engine engine;
        StackScene s(engine);
        SandwichStackPart* part =
            s.Part(PartTemplate(Type::Onion, false, RigidbodyType2D::Kinematic), {0, c.receiverY, 0});
        SandwichStackPart* other =
            s.Part(PartTemplate(Type::Bread, false, RigidbodyType2D::Kinematic), {5, 2, 0});
        engine.Frame();

        Contact(*part, *other->gameObject());
        engine.RunFrames(10);  // kinematic and still: at rest from the first step

        EXPECT_TRUE(part->Landed()) << c.name;
        EXPECT_EQ(reports[part->gameObject()], c.reports) << c.name;
    }
}

TEST(SandwichStackPart, HeightIsTheHighestTopEdgeOfTheCollidersItWasBuiltWith) {
    Engine engine;
    StackScene s(engine);
    const SandwichStackPartTemplate twoBoxes("TwoBoxes", false, [](GameObject& root, SandwichStackPart&) {
        root.tag = "SandwichPart";
        root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        root.AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
        auto* tall = root.AddComponent<BoxCollider2D>();
        tall->SetSize({0.5f, 1.5f});
        tall->SetOffset({0, 0.5f});
    });
    SandwichStackPart* part = s.Part(twoBoxes, {1, 4, 0});
    // A collider added later is not one of the part's own.
    part->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1, 10});
    engine.Frame();
    EXPECT_NEAR(part->Height(), 4 + 0.5f + 0.75f, 1e-4);
}

TEST(SandwichStackPart, ReplacingTheLandingEffectSwapsTheActiveChildrenOfItsHolder) {
    Engine engine;
    StackScene s(engine);
    SandwichStackPart* part =
        s.Part(PartTemplate(Type::Cheese, false, RigidbodyType2D::Kinematic), {0, 3, 0});
    Transform* holder = part->landedParticlePosition.get();
    GameObject* old = holder->GetChild(0)->gameObject();
    // An inactive sibling of the effect, there to show that the replacement clears just the active
    // children.
    GameObject* spare = engine.activeScene().CreateObject("spare", holder);
    spare->SetActive(false);
    engine.Frame();

    part->ReplaceParticleSystem(Template("Themed", [](GameObject& root) {
        root.transform()->SetLocalPosition({0, 0.5f, 0});
        root.AddComponent<ParticleSystem>()->settings.playOnAwake = false;
    }));
    // Destroyed objects leave at the end of a frame, so the child count is settled after this.
    engine.Frame();

    ASSERT_TRUE(part->landedParticles);
    GameObject* effect = part->landedParticles->gameObject();
    EXPECT_NE(effect, old);
    EXPECT_EQ(effect->name, "Themed");
    EXPECT_EQ(effect->transform()->parent(), holder);
    EXPECT_NEAR(effect->transform()->localPosition().y, 0.5f, 1e-5) << "the template's own local placement";
    ASSERT_EQ(holder->childCount(), 2) << "the old effect is gone, the inactive child stays";
    // The old effect was child 0; with it gone the spare moves up and the new effect follows as
    // the second child.
    EXPECT_EQ(holder->GetChild(0)->gameObject(), spare);
}
