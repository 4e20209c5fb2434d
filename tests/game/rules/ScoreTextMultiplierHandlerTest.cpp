/*
 * Checks the line that ScoreTextMultiplierHandler writes to a label: a prefix, the multiplier and
 * an X. The text is written when the handler is enabled, from the multiplier of the
 * ModifiersManager, or by a direct UpdateScoreText call. MakeHandler sets up the handler for every
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/ScoreTextMultiplierHandler.h"

using engine::GameObject;

namespace {

ScoreTextMultiplierHandler* MakeHandler(engine::Scene& scene, engine::TextLabel* label,
                                        const char* name = "Handler") {
    // The build holds back waking until EndBuild, so the label is already set when the handler
    // first writes to it.
    scene.BeginBuild();
    auto* handler = scene.CreateObject(name)->AddComponent<ScoreTextMultiplierHandler>();
    handler->modifierScoreText = label;
    scene.EndBuild();
    return handler;
}

}  // namespace

TEST(ScoreTextMultiplierHandler, ShowsTheRegistrysMultiplierWhenEnabled) {
    engine::Engine engine;
    auto* label = engine.activeScene().CreateObject("Label")->AddComponent<engine::TextLabel>();
    auto* modifiers = engine.activeScene().CreateObject("Modifiers")->AddComponent<ModifiersManager>();
    ScoreTextMultiplierHandler* handler = MakeHandler(engine.activeScene(), label);
    EXPECT_EQ(label->text, "Total score multiplier: 1X");

    handler->SetEnabled(false);
    modifiers->SetModifier(GameplayModifiers::Hardcore, true);
    // The modifier changed while the handler was off, and the label is now empty, so the text
    // expected below can only come from enabling it again.
    label->text.clear();
    handler->SetEnabled(true);
    EXPECT_EQ(label->text, "Total score multiplier: 1.5X");
}

TEST(ScoreTextMultiplierHandler, WritesTheMultiplierWithUpToSevenSignificantDigits) {
    struct Case {
        float multiplier;
        const char* shown;
    };
    engine::Engine engine;
    auto* label = engine.activeScene().CreateObject("Label")->AddComponent<engine::TextLabel>();
    ScoreTextMultiplierHandler* handler = MakeHandler(engine.activeScene(), label);
    handler->scoreTextString = "x";
    // Summed in float, so it may miss 2.9 by a tiny amount; seven significant digits hide that. In
    // the same way 1.1234567 is rounded to 1.123457, and whole numbers get no decimal point.
    const float allSix = 1.f + 0.1f + 0.5f + 0.3f + 0.5f + 0.4f + 0.1f;
    for (const Case c : {Case{1, "x1X"}, Case{1.5f, "x1.5X"}, Case{allSix, "x2.9X"},
                         Case{1.1234567f, "x1.123457X"}, Case{12, "x12X"}}) {
        handler->UpdateScoreText(c.multiplier);
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST(ScoreTextMultiplierHandler, ASecondHandlerRemovesItsObject) {
    engine::Engine engine;
    auto* label = engine.activeScene().CreateObject("Label")->AddComponent<engine::TextLabel>();
    ScoreTextMultiplierHandler* first = MakeHandler(engine.activeScene(), label);
    // Held as a Ref, which turns false when the frame below has removed the object.
    engine::Ref<GameObject> second = MakeHandler(engine.activeScene(), label, "Second")->gameObject();
    engine.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(ScoreTextMultiplierHandler::Instance.get(), first);
}
