/*
 * Checks which objects are told about contacts and triggers, how often and in what order. A
 * behaviour on each watched object writes its callbacks into one shared journal, the engine runs
 * for a number of frames, and the journal is compared with the expected list. As both sides write
 * to the same list, a comparison covers order, missing calls and repeated calls together. Tests
 * about a later event let the scene settle first and clear the journal before they cause it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsTestObjects.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {
using Journal = std::vector<std::string>;

// Writes "<object>.<callback>(<other object>)" for every contact and trigger callback.
class ContactJournal : public Behaviour {
public:
    // Keeps a reference, so the journal must outlive the component. The tests declare the Journal
    // before the Engine, which is therefore destroyed first.
    explicit ContactJournal(Journal& journal) : journal_(journal) {}
    // Optional action run inside the enter callback, used to change or destroy objects while
    // contacts are being reported.
    std::function<void(const Collision2D&)> onEnter;
    // A copy of the last enter report, so that a test can look at it after the frames have run.
    Collision2D lastEnter;

protected:
    // The note and the copy come before onEnter, because that action may destroy this object or
    // the other one.
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("enter", c.gameObject);
        lastEnter = c;
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("triggerEnter", other.gameObject()); }
    void OnTriggerExit2D(Collider2D& other) override { Note("triggerExit", other.gameObject()); }

private:
    // Needs both names, so it has to run while both objects still exist.
    void Note(const char* what, const GameObject* other) {
        journal_.push_back(gameObject()->name + "." + what + "(" + other->name + ")");
    }
    Journal& journal_;
};

// The order of the Watch calls has no bearing on the expected order of entries: some tests watch
// the ground first and still expect the falling side to be told first.
ContactJournal* Watch(GameObject* o, Journal& journal) {
    return o->AddComponent<ContactJournal>(journal);
}

// For comparisons where the order of the entries does not matter; takes a copy and leaves the
// journal as it was.
Journal Sorted(Journal j) {
    std::sort(j.begin(), j.end());
    return j;
}

constexpr float kStep = 0.02f;
}  // namespace

// The falling side must be told first whether the ground has a static body or none, and whichever
// object was made first. The report is written from the receiver's view: collider is the other
// side's, otherCollider its own.
TEST(Contacts, FallingBoxLandingOnStaticBoxIsToldFirstAndEachSideOnce) {
    struct Case {
        const char* label;
        std::optional<RigidbodyType2D> groundBody;
        bool fallingCreatedFirst;  // flips the order in which Box2D pairs the fixtures
    };
    for (Case c : {Case{"bare collider", std::nullopt, false}, Case{"bare collider", std::nullopt, true},
                   Case{"static body", RigidbodyType2D::Static, false},
                   Case{"static body", RigidbodyType2D::Static, true}}) {
        Journal journal;
        Engine engine;
        Scene& scene = engine.activeScene();
        GameObject* falling = nullptr;
        GameObject* ground = nullptr;
        // Just one of the two conditional calls runs, so the same pair is made in either order.
        if (c.fallingCreatedFirst)
            falling = AddBox(scene, "falling", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
        ground = AddBox(scene, "ground", {0, 0}, {10, 1}, c.groundBody);
        if (!c.fallingCreatedFirst)
            falling = AddBox(scene, "falling", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
        ContactJournal* fallingJournal = Watch(falling, journal);
        Watch(ground, journal);

        // The fall of 2 takes about 0.64 s; the 2.4 s simulated leave plenty of time for a
        // repeated enter to show up.
        for (int i = 0; i < 120; ++i) engine.Frame(kStep);

        EXPECT_EQ(journal, (Journal{"falling.enter(ground)", "ground.enter(falling)"}))
            << c.label << (c.fallingCreatedFirst ? ", falling made first" : ", ground made first");
        const Collision2D& hit = fallingJournal->lastEnter;
        EXPECT_EQ(hit.gameObject, ground);
        EXPECT_EQ(hit.collider, ground->GetComponent<Collider2D>());
        EXPECT_EQ(hit.otherCollider, falling->GetComponent<Collider2D>());
        EXPECT_EQ(hit.otherRigidbody, falling->GetComponent<Rigidbody2D>());
        ASSERT_GE(hit.contactCount, 1);
        ExpectNear(hit.contacts[0].normal, {0, 1});  // from the ground up to the faller
        EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
        // The velocity is the other side's as seen by the receiver. The box lands at about 6.3
        // downwards, so the ground seems to rise at that speed.
        EXPECT_GT(hit.relativeVelocity.y, 5) << "the ground comes up at the faller";
    }
}

// Both bodies are dynamic, so the order cannot come from the body type; it has to follow from
// which one was moving.
TEST(Contacts, MovingBodyHittingARestingOneIsToldFirst) {
    for (bool moverFirst : {true, false}) {
        Journal journal;
        Engine engine;
        Scene& scene = engine.activeScene();
        GameObject* mover = nullptr;
        if (moverFirst) mover = AddBox(scene, "mover", {-3, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        GameObject* resting = AddBox(scene, "resting", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        if (!moverFirst) mover = AddBox(scene, "mover", {-3, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        for (GameObject* o : {mover, resting}) {
            o->GetComponent<Rigidbody2D>()->SetGravityScale(0);
            Watch(o, journal);
        }
        mover->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});

        // The gap between the boxes is 2, which a speed of 5 covers in 0.4 s or 20 steps.
        for (int i = 0; i < 30; ++i) engine.Frame(kStep);

        // Must stop the test when it fails, since begin() + 2 below needs at least two entries.
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(Journal(journal.begin(), journal.begin() + 2),
                  (Journal{"mover.enter(resting)", "resting.enter(mover)"}))
            << (moverFirst ? "mover made first" : "resting made first");
        // Entries after the first two are left open, as the boxes may part again, but a second
        // enter is not allowed.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "mover.enter(resting)"), 1);
    }
}

TEST(Contacts, PartingBodiesAreToldOnExit) {
    Journal journal;
    Engine engine;
    GameObject* ground = AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
    // Starts exactly on the ground's top at 0.5, so the ten steps settle the touch and clear()
    // drops its enter entries.
    GameObject* box = AddBox(engine.activeScene(), "box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    Watch(ground, journal);
    Watch(box, journal);
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);
    journal.clear();

    // Parts the two by moving the transform, not by simulation. Three steps are too few to fall
    // back from 20, so nothing but the exits can appear.
    box->transform()->SetPosition({0, 20});
    for (int i = 0; i < 3; ++i) engine.Frame(kStep);

    EXPECT_EQ(journal, (Journal{"box.exit(ground)", "ground.exit(box)"}));
}

// Each piece may touch the ground by itself, yet the pair of bodies must be reported as one
// contact.
TEST(Contacts, BodyMadeOfSeveralShapesBeginsTouchingOnce) {
    Journal journal;
    Engine engine;
    GameObject* ground = AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
    GameObject* body = engine.activeScene().CreateObject("body");
    body->transform()->SetPosition({0, 3});
    body->AddComponent<Rigidbody2D>();
    // A U: concave, so Box2D gets several pieces, more than one of them on the ground.
    body->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-1.5f, 2}});
    Watch(ground, journal);
    Watch(body, journal);

    for (int i = 0; i < 120; ++i) engine.Frame(kStep);

    EXPECT_EQ(journal, (Journal{"body.enter(ground)", "ground.enter(body)"}));
}

// The root has the body and no collider, the foot a collider and no body. Both are told, the foot
// first, while the ground is told once and is given the body's object, not the foot.
TEST(Contacts, ChildColliderTellsItsOwnObjectAndTheBodysObject) {
    Journal journal;
    Engine engine;
    GameObject* ground = AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
    GameObject* root = engine.activeScene().CreateObject("root");
    root->transform()->SetPosition({0, 3});
    root->AddComponent<Rigidbody2D>();
    GameObject* foot = AddBox(engine.activeScene(), "foot", {0, 2}, {1, 1}, std::nullopt, root->transform());
    for (GameObject* o : {ground, root, foot}) Watch(o, journal);

    for (int i = 0; i < 120; ++i) engine.Frame(kStep);

    EXPECT_EQ(journal, (Journal{"foot.enter(ground)", "root.enter(ground)", "ground.enter(root)"}));
}

// Changing the type of a body in the middle of a stack must not look like a new landing to the
// body resting on it.
TEST(Contacts, FreezingALowerPartDoesNotMakeTheOneAboveLandAgain) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* ground = AddBox(scene, "ground", {0, 0}, {10, 1}, std::nullopt);
    GameObject* bottom = AddBox(scene, "bottom", {0, 1}, {2, 1}, RigidbodyType2D::Dynamic);
    GameObject* top = AddBox(scene, "top", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    for (GameObject* o : {ground, bottom, top}) Watch(o, journal);
    // Lets the stack settle, so that the clear below removes the enter entries of both touching
    // pairs.
    for (int i = 0; i < 60; ++i) engine.Frame(kStep);
    journal.clear();

    bottom->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);

    // Two static bodies cannot touch, so bottom and ground part; top still rests on bottom throughout.
    EXPECT_EQ(Sorted(journal), (Journal{"bottom.exit(ground)", "ground.exit(bottom)"}));
}

// A trigger reports through its own callbacks, with no collision entries, and the falling side
// comes first on the way in and on the way out.
TEST(Contacts, BodyFallingIntoASensorTriggersBothSidesOnceAndPassesThrough) {
    Journal journal;
    Engine engine;
    GameObject* sensor = AddBox(engine.activeScene(), "sensor", {0, 0}, {4, 1}, std::nullopt);
    sensor->GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject* falling = AddBox(engine.activeScene(), "falling", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    Watch(sensor, journal);
    Watch(falling, journal);

    // The overlap lasts from y = 1 to y = -1. In 1.2 s the box falls about 7, well past both.
    for (int i = 0; i < 60; ++i) engine.Frame(kStep);

    EXPECT_EQ(journal, (Journal{"falling.triggerEnter(sensor)", "sensor.triggerEnter(falling)",
                                "falling.triggerExit(sensor)", "sensor.triggerExit(falling)"}));
    EXPECT_LT(falling->transform()->position().y, -2) << "a sensor does not hold a body up";
}

// Neither side is dynamic, and Box2D needs a dynamic body in a pair to make a contact, so this
// overlap has to be noticed in another way.
TEST(Contacts, KinematicBodyEnteringAStaticTriggerIsNoticed) {
    Journal journal;
    Engine engine;
    GameObject* sensor = AddBox(engine.activeScene(), "sensor", {0, 0}, {4, 1}, std::nullopt);
    sensor->GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject* piece = AddBox(engine.activeScene(), "piece", {0, 2}, {1, 1}, RigidbodyType2D::Kinematic);
    piece->GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
    Watch(sensor, journal);
    Watch(piece, journal);

    // At 5 a second, 20 steps cover 2, which puts the piece in the middle of the sensor; the next
    // 20 take it out below.
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    EXPECT_EQ(journal, (Journal{"piece.triggerEnter(sensor)", "sensor.triggerEnter(piece)"}));

    journal.clear();
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    EXPECT_EQ(journal, (Journal{"piece.triggerExit(sensor)", "sensor.triggerExit(piece)"}));
}

// The enter callback of the falling box, which is told first, changes the scene while the ground's
// call is still due. The journal shows whether that call still comes and whether an exit follows.
TEST(Contacts, CallbacksMayDestroyOrChangeEitherSide) {
    struct Case {
        const char* label;
        std::function<void(GameObject& self, GameObject& other)> act;
        Journal expected;  // after the landing frame and many more
        bool otherSurvives;
    };
    // A destroyed or deactivated ground gets no enter, but deactivating it does send the falling
    // box an exit. When the falling box destroys itself, the ground is still told. Freezing the
    // ground keeps the contact, with neither an exit nor a second enter.
    const std::vector<Case> cases{
        {"destroy the other object",
         [](GameObject&, GameObject& other) { Destroy(&other); },
         {"falling.enter(ground)"},
         false},
        {"destroy own object",
         [](GameObject& self, GameObject&) { Destroy(&self); },
         {"falling.enter(ground)", "ground.enter(falling)"},
         true},
        {"destroy the other collider",
         [](GameObject&, GameObject& other) { Destroy(other.GetComponent<Collider2D>()); },
         {"falling.enter(ground)", "ground.enter(falling)"},
         true},
        {"deactivate the other object",
         [](GameObject&, GameObject& other) { other.SetActive(false); },
         {"falling.enter(ground)", "falling.exit(ground)"},
         true},
        {"freeze the other body",
         [](GameObject&, GameObject& other) {
             other.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
         },
         {"falling.enter(ground)", "ground.enter(falling)"},
         true},
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine engine;
        // Kinematic rather than a bare collider, because the freezing case needs a Rigidbody2D on
        // the ground.
        GameObject* ground =
            AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, RigidbodyType2D::Kinematic);
        GameObject* falling =
            AddBox(engine.activeScene(), "falling", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
        Watch(ground, journal);
        Watch(falling, journal)->onEnter = [&, falling](const Collision2D& hit) {
            c.act(*falling, *hit.gameObject);
        };
        // Turns false once the object is destroyed, which a plain pointer could not show.
        Ref<GameObject> other = ground;

        for (int i = 0; i < 120; ++i) engine.Frame(kStep);

        EXPECT_EQ(journal, c.expected) << c.label;
        EXPECT_EQ(static_cast<bool>(other), c.otherSurvives) << c.label;
    }
}
