/*
 * Checks components that decide whether their GameObject lives on: one carries it across scene
 * loads, one removes it when an animation state is entered, and one keeps it just in debug builds.
 * Removal is watched through engine::Ref, which tests false once its object is gone. Most outcomes
 * appear after Engine::Frame, so the tests run a frame before looking.
 */
#include <gtest/gtest.h>

#include "StubScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/menus/DebugEnabler.h"
#include "game/menus/DoNotDestroyOnLoadObject.h"
#include "game/menus/SelfDeleter.h"

using engine::GameObject;

namespace {
// Restores the build's own debug flag whatever the test did.
struct DebugBuildAs {
    // 1 and 0 force the debug flag on or off; -1 in the destructor lifts the override, even when a
    // test returns early.
    explicit DebugBuildAs(bool debug) { engine::Debug::SetDebugBuildOverride(debug ? 1 : 0); }
    ~DebugBuildAs() { engine::Debug::SetDebugBuildOverride(-1); }
};
}  // namespace

TEST(DoNotDestroyOnLoadObject, ItsObjectAndChildrenSurviveASceneLoad) {
    menus_test::RegisterStubScenes();
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
    engine::Scene& title = engine.activeScene();
    title.BeginBuild();
    GameObject* kept = title.CreateObject("Music");
    title.CreateObject("Track", kept->transform());
    kept->AddComponent<DoNotDestroyOnLoadObject>();
    // This object has no component to keep it, so its loss proves that the load really cleared the
    // old scene.
    engine::Ref<GameObject> other = title.CreateObject("Other");
    title.EndBuild();

    ASSERT_TRUE(engine.LoadSceneNow("StackingGame"));
    engine.Frame();
    EXPECT_FALSE(other);
    ASSERT_TRUE(GameObject::Find("Music"));
    EXPECT_TRUE(GameObject::Find("Track"));
    // The survivor belongs to the engine's kept scene, not to the newly loaded one.
    EXPECT_EQ(GameObject::Find("Music")->scene(), &engine.keptScene());
}

TEST(SelfDeleter, EnteringItsStateRemovesTheAnimatedObjectAtTheEndOfTheFrame) {
    engine::Engine engine;
    GameObject* banner = engine.activeScene().CreateObject("Banner");
    engine::Ref<GameObject> child = engine.activeScene().CreateObject("Text", banner->transform());
    engine::Ref<GameObject> animated = banner;
    banner->AddComponent<SelfDeleter>()->OnStateEnter();
    // Entering the state only requests the removal; the object is still there until the frame
    // runs.
    EXPECT_TRUE(animated);
    engine.Frame();
    EXPECT_FALSE(animated);
    EXPECT_FALSE(child);
}

TEST(DebugEnabler, KeepsItsObjectOnlyInADebugBuildWhenNotInverted) {
    struct Case {
        bool debugBuild;
        bool invert;
        bool kept;
    };
    // In a release build the object goes whatever invert says, so inverting does not make an
    // object release-only.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                         Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "debug " << c.debugBuild << " invert " << c.invert);
        // Declared before the engine, so the override is in force for the engine's whole life and
        // is lifted after the engine is destroyed.
        DebugBuildAs build(c.debugBuild);
        engine::Engine engine;
        GameObject* o = engine.activeScene().CreateObject("DebugPanel");
        // The field is set after AddComponent returns, so the component has to read it later,
        // during the frame.
        o->AddComponent<DebugEnabler>()->invert = c.invert;
        engine::Ref<GameObject> object = o;
        engine.Frame();
        EXPECT_EQ(static_cast<bool>(object), c.kept);
    }
}

TEST(DebugEnabler, InAReleaseBuildEveryDebugOnlyObjectIsGoneAfterTheFirstFrame) {
    DebugBuildAs build(false);
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::Ref<GameObject> panel = scene.CreateObject("CheatPanel");
    panel->AddComponent<DebugEnabler>();
    // This one has no DebugEnabler of its own; it goes because its parent does.
    engine::Ref<GameObject> nested = scene.CreateObject("FpsText", panel->transform());
    engine::Ref<GameObject> button = scene.CreateObject("CheatButton");
    button->AddComponent<DebugEnabler>();
    engine::Ref<GameObject> plain = scene.CreateObject("Score");
    engine.Frame();
    EXPECT_FALSE(panel);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(button);
    EXPECT_TRUE(plain);
}
