/*
 * Plays the Halloween stacking game, where wind pushes the parts, and compares it with the calm
 * everyday game. The fixture fixes the clock and registers the game's content, and a bot then
 * plays whole games from a seed. Clock, score and end-of-game delegate are static, so whatever a
 * test sets or adds there is undone afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/services/ReceiveDateTime.h"
#include "game/stacking/WindManager.h"

using Velmora::LiveOps::ReceiveDateTime;

namespace {
// On a day with no seasonal parts, so the games are the same whenever the test runs.
class WindyGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReceiveDateTime::ForgetInitialiseTime();
        ReceiveDateTime::SetDeviceClock(engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        ReceiveDateTime::ForgetInitialiseTime();
    }

    // Parts stacked in one bot game of the scene.
    int PlayBotGame(const char* scene, uint64_t seed, float skill) {
        engine::Engine engine;
        // The engine's random numbers and the bot both start from the seed, so a seed that fails
        // can be played again.
        engine::Random::InitState(seed);
        AutoplayBot bot(skill, seed);
        engine.SetInputSource(&bot);
        engine.LoadSceneNow(scene);
        bool ended = false;
        const engine::ListenerId end = Tracker::GameEndDelegate.Add([&] { ended = true; });
        // At 60 frames a second this allows 15 minutes; a game that never ends then fails the
        // check below instead of hanging the run.
        for (int frame = 0; frame < 60 * 900 && !ended; ++frame) engine.Frame();
        // The listener refers to a local variable, so it has to go before this method returns.
        Tracker::GameEndDelegate.Remove(end);
        engine.SetInputSource(nullptr);
        EXPECT_TRUE(ended);
        return ScoreSystem::CurrentScore;
    }

    // Members are built in order, so the temporary data folder is in place before the content is
    // registered.
    engine::test::TempDataFolder data;
    const GameContent content = RegisterGameContent(Sound::Off);
};
}  // namespace

TEST_F(WindyGameTest, TheHalloweenGameBlowsItsPartsAndSaysWhichWay) {
    engine::Engine engine;
    engine.LoadSceneNow("HalloweenStackingGame");
    const WindManager* wind = nullptr;
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* w = o->GetComponent<WindManager>()) wind = w;
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->windStrength, content.extras->windByScene.at("HalloweenStackingGame"));
    engine::GameObject* sign = engine::GameObject::Find("WindSign");
    ASSERT_NE(sign, nullptr);
    // The sign of the strength is the direction: below zero blows left.
    const std::string arrow = wind->windStrength < 0 ? "\u2190" : "\u2192";
    EXPECT_NE(sign->GetComponent<engine::TextLabel>()->text.find(arrow), std::string::npos);

    engine.LoadSceneNow("StackingGame");
    EXPECT_EQ(engine::GameObject::Find("WindSign"), nullptr) << "the everyday game is calm";
}

TEST_F(WindyGameTest, ThePerfectBotStillStacksTensOfPartsInTheWind) {
    for (uint64_t seed : {2u, 4u, 6u}) {
        SCOPED_TRACE(seed);
        EXPECT_GE(PlayBotGame("HalloweenStackingGame", seed, 1.0f), 20);
    }
}
