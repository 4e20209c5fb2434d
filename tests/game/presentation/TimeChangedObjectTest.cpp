#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"

using engine::GameObject;

namespace {

const auto kPositive =
    std::make_shared<engine::ColorGradient>(engine::ColorGradient{"Positive", {}, {}, {}, {}});
const auto kNegative =
    std::make_shared<engine::ColorGradient>(engine::ColorGradient{"Negative", {}, {}, {}, {}});

// A bubble as the timer spawns it: its text on a child; the icon, when there is one, on an object of its
// own so the test can still read it once the bubble is gone.
struct BubbleScene {
    BubbleScene(engine::Engine& engine, engine::Vector3 at, bool withIcon) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        root = scene.CreateObject("Bubble");
        root->transform()->SetPosition(at);
        text = scene.CreateObject("Text", root->transform())->AddComponent<engine::TextLabel>();
        bubble = root->AddComponent<TimeChangedObject>();
        bubble->changeText = text;
        bubble->positiveColorGradient = kPositive;
        bubble->negativeColorGradient = kNegative;
        bubble->delay = 0.2f;
        bubble->y_duration = 1;
        bubble->y_curve = engine::Ease::Linear();
        bubble->colorCurve = engine::Ease::Linear();
        bubble->endEvent.Wire([this] { ++ends; });
        if (withIcon) {
            icon = scene.CreateObject("Icon")->AddComponent<engine::SpriteRenderer>();
            icon->color = {0.2f, 0.4f, 0.6f, 1};
            bubble->objectImage = icon;
        }
        scene.EndBuild();
    }

    engine::Ref<GameObject> root;
    engine::TextLabel* text = nullptr;
    TimeChangedObject* bubble = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    int ends = 0;
};

struct Sample {
    engine::Vector3 position;
    float alpha;
};

// Frames of 0.05 s until the bubble is gone, with where it was and how visible its text was after each.
std::vector<Sample> RunToEnd(engine::Engine& engine, BubbleScene& s, int maxFrames = 200) {
    std::vector<Sample> samples;
    for (int i = 0; i < maxFrames && s.root; ++i) {
        engine.Frame(0.05f);
        if (s.root) samples.push_back({s.root->transform()->position(), s.text->alpha()});
    }
    return samples;
}

}  // namespace

TEST(TimeChangedObject, TextAndPresetFollowTheSignOfTheChange) {
    struct Case {
        float change;
        const char* text;
        const engine::ColorGradient* preset;
    };
    const Case cases[] = {
        {4, "<b>+</b> 4", kPositive.get()},    {-10, "<b>-</b> 10", kNegative.get()},
        {0, "<b>+</b> ", kPositive.get()},     {1.8f, "<b>+</b> 2", kPositive.get()},
        {-0.4f, "<b>-</b> ", kNegative.get()}, {12.5f, "<b>+</b> 13", kPositive.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::Engine engine;
        BubbleScene s(engine, {1, 2, 0}, false);
        s.bubble->UpdateObject(c.change);
        EXPECT_EQ(s.text->text, c.text);
        EXPECT_EQ(s.text->colorGradientPreset.get(), c.preset);
    }
}

TEST(TimeChangedObject, RisesAfterItsDelayByTheOffsetRange) {
    engine::Engine engine;
    BubbleScene s(engine, {0, 2, 0.5f}, false);
    s.bubble->y_offsetRange = 3;
    s.bubble->UpdateObject(2);

    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(s.root->transform()->position().y, 2);  // still in its delay
    const std::vector<Sample> samples = RunToEnd(engine, s);
    ASSERT_GT(samples.size(), 5u);
    for (size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].position.y, samples[i - 1].position.y);
    EXPECT_GT(samples.back().position.y, 2 + 3 * 0.9f);
    EXPECT_LE(samples.back().position.y, 2 + 3 + 1e-4f);
    EXPECT_FLOAT_EQ(samples.back().position.z, 0.5f);
}

TEST(TimeChangedObject, ABubbleSpawnedAtZeroDoesNotSway) {
    engine::Engine engine;
    BubbleScene s(engine, {0, 0, 0}, false);
    s.bubble->UpdateObject(3);
    for (const Sample& sample : RunToEnd(engine, s)) EXPECT_EQ(sample.position.x, 0);
}

TEST(TimeChangedObject, SwayGrowsWithTheRise) {
    engine::Engine engine;
    BubbleScene s(engine, {2, 0, 0}, false);
    s.bubble->x_motionRange = 1;
    s.bubble->y_offsetRange = 4;
    s.bubble->UpdateObject(3);
    const std::vector<Sample> samples = RunToEnd(engine, s);
    bool swayed = false;
    for (const Sample& sample : samples) {
        // The sway is at most the range times the completed fraction, which is the height risen over 4.
        const float risen = sample.position.y / 4;
        EXPECT_LE(std::fabs(sample.position.x - 2), 1 * risen + 1e-4f);
        swayed = swayed || std::fabs(sample.position.x - 2) > 0.01f;
    }
    EXPECT_TRUE(swayed);
}

TEST(TimeChangedObject, PastHalfwayItRaisesEndEventOnceFadesAndRemovesItself) {
    engine::Engine engine;
    BubbleScene s(engine, {1, 0, 0}, true);
    s.bubble->y_offsetRange = 2;
    s.bubble->UpdateObject(-5);

    const std::vector<Sample> samples = RunToEnd(engine, s);
    EXPECT_FALSE(s.root);
    EXPECT_EQ(s.ends, 1);
    // Full alpha until the fade begins past half the rise, then fading.
    bool faded = false;
    for (const Sample& sample : samples) {
        if (sample.position.y < 1) {
            EXPECT_FLOAT_EQ(sample.alpha, 1);
        }
        faded = faded || sample.alpha < 0.9f;
    }
    EXPECT_TRUE(faded);
    // Gone within the delay and the rise, give or take a frame.
    EXPECT_LE(samples.size(), static_cast<size_t>((0.2f + 1) / 0.05f) + 2);
    // The icon went transparent, keeping its colour.
    EXPECT_NEAR(s.icon->color.a, 0, 1e-5f);
    EXPECT_FLOAT_EQ(s.icon->color.r, 0.2f);
    EXPECT_FLOAT_EQ(s.icon->color.b, 0.6f);
}

TEST(TimeChangedObject, WithoutAnIconOnlyTheTextFades) {
    engine::Engine engine;
    BubbleScene s(engine, {1, 0, 0}, false);
    s.bubble->UpdateObject(2);
    RunToEnd(engine, s);
    EXPECT_FALSE(s.root);
    EXPECT_EQ(s.ends, 1);
}
