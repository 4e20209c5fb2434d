/*
 * Checks that a new best height reported through SandwichStack hides a ribbon lying below it and
 * sets off the confetti, and that only one Confetti stays in charge. The height arrives through a
 * static call, so no sandwich is needed in the scene. The tests never hand the confetti to the
 * ribbon, which has to reach it by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/Confetti.h"
#include "game/presentation/HeightRibbonEffect.h"
#include "game/stacking/SandwichStack.h"

using engine::GameObject;

namespace {

GameObject* AddConfetti(engine::Scene& scene, const char* name) {
    GameObject* o = scene.CreateObject(name);
    // With playOnAwake left on, the system could be playing before any height is reported, and the
    // cases that expect no burst would fail.
    o->AddComponent<engine::ParticleSystem>()->settings.playOnAwake = false;
    o->AddComponent<Confetti>();
    return o;
}

// The ribbon at the best score's height and the confetti it sets off.
struct RibbonScene {
    RibbonScene(engine::Engine& engine, float ribbonY) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        confetti = AddConfetti(scene, "Confetti")->GetComponent<engine::ParticleSystem>();
        ribbon = scene.CreateObject("Ribbon");
        ribbon->transform()->SetPosition({0, ribbonY, 0});
        ribbon->AddComponent<HeightRibbonEffect>();
        scene.EndBuild();
    }
    GameObject* ribbon = nullptr;
    engine::ParticleSystem* confetti = nullptr;
};

}  // namespace

TEST(HeightRibbonEffect, PassingTheRibbonBurstsConfettiAndHidesIt) {
    struct Case {
        float height;
        bool passed;
    };
    // The ribbon is at 3, and reaching exactly 3 is not passing it: only a greater height such as
    // 3.01 counts.
    for (const Case c : {Case{2.5f, false}, Case{3, false}, Case{3.01f, true}, Case{7, true}}) {
        SCOPED_TRACE(c.height);
        // Each case needs a new engine and ribbon, because a passed ribbon stays hidden.
        engine::Engine engine;
        RibbonScene s(engine, 3);
        SandwichStack::SetMaxHeightReached(c.height);
        EXPECT_EQ(s.ribbon->activeSelf(), !c.passed);
        EXPECT_EQ(s.confetti->isPlaying(), c.passed);
    }
}

TEST(HeightRibbonEffect, AHiddenRibbonNoLongerListens) {
    engine::Engine engine;
    RibbonScene s(engine, 3);
    SandwichStack::SetMaxHeightReached(4);
    // Ends the burst of the first pass, so emission seen later can only come from a new one.
    s.confetti->Stop();
    // The ribbon now waits at 10, below the 12 reported next. If it still listened while hidden,
    // that height would set the confetti off again.
    s.ribbon->transform()->SetPosition({0, 10, 0});

    SandwichStack::SetMaxHeightReached(12);
    EXPECT_FALSE(s.confetti->isEmitting());
    // Shown again for the next game, it watches the new heights.
    s.ribbon->SetActive(true);
    SandwichStack::SetMaxHeightReached(13);
    EXPECT_FALSE(s.ribbon->activeSelf());
    EXPECT_TRUE(s.confetti->isEmitting());
}

TEST(Confetti, ASecondOneRemovesItsOwnObject) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    // A Ref turns false once its object is gone, so both can be tested after the frame that
    // removes the duplicate.
    engine::Ref<GameObject> first = AddConfetti(scene, "First");
    engine::Ref<GameObject> second = AddConfetti(scene, "Second");
    engine.Frame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Confetti::Instance.get(), first->GetComponent<Confetti>());

    Confetti::Instance->Play();
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST(Confetti, ANewSceneGetsANewInstanceOnceTheOldOneIsGone) {
    engine::Ref<Confetti> old;
    {
        engine::Engine engine;
        old = AddConfetti(engine.activeScene(), "Old")->GetComponent<Confetti>();
    }
    engine::Engine engine;
    GameObject* fresh = AddConfetti(engine.activeScene(), "Fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(Confetti::Instance.get(), fresh->GetComponent<Confetti>());
}
