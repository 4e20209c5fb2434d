/*
 * Checks a registry of gameplay modifiers and what follows it: the score multiplier, its label,
 * the menu switch and the camera flip. Tests switch modifiers through SetModifier or the toggle
 * and read the result from the registry or from static queries that go to the current instance.
 * Multiplier and label follow a switch at once, while the camera waits for the game start.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/rules/ModifierCameraFlip.h"
#include "game/rules/ModifierToggleButton.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/ScoreTextMultiplierHandler.h"
#include "game/rules/Tracker.h"

using engine::GameObject;
using M = GameplayModifiers;

namespace {
ModifiersManager* AddRegistry(engine::Engine& engine, const char* name = "Modifiers") {
    return engine.activeScene().CreateObject(name)->AddComponent<ModifiersManager>();
}
}  // namespace

TEST(ModifiersManager, StartsWithEveryModifierOffAndAMultiplierOfOne) {
    engine::Engine engine;
    ModifiersManager* registry = AddRegistry(engine);
    EXPECT_EQ(ModifiersManager::Instance(), registry);
    EXPECT_EQ(registry->currentMultiplier(), 1);
    ASSERT_EQ(registry->activeModifiers.size(), std::size(kAllGameplayModifiers));
    for (M m : kAllGameplayModifiers) EXPECT_FALSE(registry->GetModifierActive(m)) << GameplayModifierName(m);
}

TEST(ModifiersManager, TheMultiplierIsOnePlusTheIncrementsOfTheModifiersThatAreOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<M, bool>> switches;
        float multiplier;
    };
    // The expected sums fix the increments: 0.5 for Hardcore and for IncreaseDroppingForce, 0.4
    // for IncreaseMovementSpeed and 0.1 for Flipcamera, so force and speed give 1 + 0.5 + 0.4 =
    // 1.9. Repeating a state must add or take away nothing.
    const Case cases[] = {
        {"hardcore on then off", {{M::Hardcore, true}, {M::Hardcore, false}}, 1.f},
        {"hardcore on", {{M::Hardcore, true}}, 1.5f},
        {"flipped twice counts once", {{M::Flipcamera, true}, {M::Flipcamera, true}}, 1.1f},
        {"switched off while off", {{M::DisablePowerups, false}}, 1.f},
        {"off twice after on", {{M::IncreaseMovementSpeed, true}, {M::IncreaseMovementSpeed, false},
                                {M::IncreaseMovementSpeed, false}}, 1.f},
        {"force and speed", {{M::IncreaseDroppingForce, true}, {M::IncreaseMovementSpeed, true}}, 1.9f},
        {"all six",
         {{M::Flipcamera, true}, {M::Hardcore, true}, {M::DisablePowerups, true}, {M::IncreaseDroppingForce, true},
          {M::IncreaseMovementSpeed, true}, {M::IncreaseCameraShake, true}},
         2.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        ModifiersManager* registry = AddRegistry(engine);
        for (auto [modifier, on] : c.switches) registry->SetModifier(modifier, on);
        // Compared exactly, not within a tolerance, so the multiplier may not carry rounding
        // errors from earlier switches.
        EXPECT_EQ(registry->currentMultiplier(), c.multiplier);
        EXPECT_EQ(ModifiersManager::CurrentMultiplier(), c.multiplier);
        for (auto [modifier, on] : c.switches) EXPECT_EQ(ModifiersManager::IsActive(modifier), registry->GetModifierActive(modifier));
    }
}

TEST(ModifiersManager, ThousandsOfSwitchesLeaveNoDrift) {
    engine::Engine engine;
    ModifiersManager* registry = AddRegistry(engine);
    // Even rounds switch everything on and odd ones off; the last is 1999, so all are off and
    // exactly 1 is expected. Adding and subtracting the increments in a running float could drift
    // over so many switches.
    for (int round = 0; round < 2000; ++round)
        for (M m : kAllGameplayModifiers) registry->SetModifier(m, round % 2 == 0);
    EXPECT_EQ(registry->currentMultiplier(), 1.f);
    for (M m : kAllGameplayModifiers) registry->SetModifier(m, true);
    EXPECT_EQ(registry->currentMultiplier(), 2.9f);
}

TEST(ModifiersManager, SwitchingRefreshesTheMultiplierLabel) {
    engine::Engine engine;
    ModifiersManager* registry = AddRegistry(engine);
    engine::Scene& scene = engine.activeScene();
    scene.BeginBuild();
    auto* label = scene.CreateObject("Label")->AddComponent<engine::TextLabel>();
    auto* handler = scene.CreateObject("Handler")->AddComponent<ScoreTextMultiplierHandler>();
    handler->modifierScoreText = label;
    scene.EndBuild();
    // No frame runs between the switch and the check, so the label has to be refreshed by the
    // switch itself.
    registry->SetModifier(M::IncreaseDroppingForce, true);
    EXPECT_EQ(label->text, "Total score multiplier: 1.5X");
    registry->SetModifier(M::Flipcamera, true);
    EXPECT_EQ(label->text, "Total score multiplier: 1.6X");
}

TEST(ModifiersManager, ASecondRegistryRemovesItsObjectAndTheFirstKeepsItsState) {
    engine::Engine engine;
    ModifiersManager* first = AddRegistry(engine);
    first->SetModifier(M::Hardcore, true);
    // Only a Ref is kept, because the second registry's object is gone after the next frame and a
    // plain pointer would dangle. The object still exists when AddRegistry returns, so asking for
    // it here works.
    engine::Ref<GameObject> second = AddRegistry(engine, "Second")->gameObject();
    engine.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(ModifiersManager::Instance(), first);
    EXPECT_EQ(ModifiersManager::CurrentMultiplier(), 1.5f);
}

TEST(ModifiersManager, WithoutARegistryNothingIsOn) {
    engine::Engine engine;
    engine::Ref<GameObject> registry = AddRegistry(engine)->gameObject();
    ModifiersManager::Instance()->SetModifier(M::Hardcore, true);
    // Hardcore is on when the registry goes, so the results afterwards, 1 and false, are the
    // defaults of the static queries and not leftovers.
    engine.activeScene().Destroy(registry.get());
    engine.Frame();
    EXPECT_EQ(ModifiersManager::Instance(), nullptr);
    EXPECT_EQ(ModifiersManager::CurrentMultiplier(), 1);
    EXPECT_FALSE(ModifiersManager::IsActive(M::Hardcore));
}

TEST(GameplayModifiers, NamesRoundTripAndUnknownNamesAreRefused) {
    for (M m : kAllGameplayModifiers) EXPECT_EQ(GameplayModifierFromName(GameplayModifierName(m)), m);
    // A name has to match exactly: a wrong case, a trailing blank or a shortened name leads to an
    // empty optional.
    for (const char* bad : {"", "hardcore", "Hardcore ", "Flip", "DisablePowerup"})
        EXPECT_FALSE(GameplayModifierFromName(bad).has_value()) << bad;
}

TEST(ModifierToggleButton, TheSwitchShowsTheRegistryAndSwitchesIt) {
    engine::Engine engine;
    ModifiersManager* registry = AddRegistry(engine);
    registry->SetModifier(M::Hardcore, true);
    engine::Scene& scene = engine.activeScene();
    scene.BeginBuild();
    GameObject* switchObject = scene.CreateObject("HardcoreSwitch");
    auto* toggle = switchObject->AddComponent<engine::Toggle>();
    auto* button = switchObject->AddComponent<ModifierToggleButton>();
    button->toggleModifier = M::Hardcore;
    scene.EndBuild();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(registry->currentMultiplier(), 1.5f);  // the sync did not count the modifier twice

    toggle->SetIsOn(false);
    EXPECT_FALSE(registry->GetModifierActive(M::Hardcore));
    EXPECT_EQ(registry->currentMultiplier(), 1.f);

    // A registry changed while the menu is closed shows when it opens again.
    switchObject->SetActive(false);
    // The button is inactive during this change; it reads the registry again when its object
    // becomes active.
    registry->SetModifier(M::Hardcore, true);
    switchObject->SetActive(true);
    EXPECT_TRUE(toggle->isOn());

    // Only the button component is destroyed, so the toggle is still there to be asked. A listener
    // left behind would call a button that no longer exists.
    scene.Destroy(button);
    engine.Frame();
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 0u);
}

TEST(ModifierCameraFlip, TheCameraTurnsAtGameStartOnlyWhileTheModifierIsOn) {
    engine::Engine engine;
    ModifiersManager* registry = AddRegistry(engine);
    GameObject* vcam = engine.activeScene().CreateObject("VCam");
    auto* flip = vcam->AddComponent<ModifierCameraFlip>();
    // Without an assigned target the flip uses the transform of its own object.
    EXPECT_EQ(flip->cameraTransform.get(), vcam->transform());

    registry->SetModifier(M::Flipcamera, true);
    EXPECT_EQ(vcam->transform()->rotation(), 0);  // chosen mid-game: waits for the next start
    Tracker::GameStartDelegate.Invoke();
    EXPECT_EQ(vcam->transform()->rotation(), 180);

    // The rotation is set at a start rather than added to, so a start with the modifier off brings
    // 180 back to 0.
    registry->SetModifier(M::Flipcamera, false);
    Tracker::GameStartDelegate.Invoke();
    EXPECT_EQ(vcam->transform()->rotation(), 0);

    flip->SetEnabled(false);
    registry->SetModifier(M::Flipcamera, true);
    Tracker::GameStartDelegate.Invoke();
    EXPECT_EQ(vcam->transform()->rotation(), 0);
    flip->SetEnabled(true);
    Tracker::GameStartDelegate.Invoke();
    EXPECT_EQ(vcam->transform()->rotation(), 180);
}
