/*
 * Runs the slow time, sticky and score multiplier powerups under one PowerupManager and checks
 * tokens, durations, effects and reports. PowerupScene hangs the three below the manager's object
 * and gives each its own tokens; tests then call Activate, which with true spends a token or
 * refuses, and run frames to let the effect play. Time scale and scores are static state shared by
 * the tests, so the scene resets the first and the score tests clear the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/GameTimeScale.h"
#include "game/rules/PowerupManager.h"
#include "game/rules/PowerupScoreMultiplier.h"
#include "game/rules/PowerupSlowTime.h"
#include "game/rules/PowerupSticky.h"
#include "game/rules/ScopedListener.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

using engine::GameObject;
using Types = PowerupManager::PowerupTypes;

namespace {

std::shared_ptr<CurrencyPurchaseObject> Tokens(int count) {
    auto tokens = std::make_shared<CurrencyPurchaseObject>();
    tokens->count = count;
    return tokens;
}

// The manager's object with the three powerups under it, each with its own tokens.
struct PowerupScene {
    explicit PowerupScene(engine::Engine& engine, int tokens = 1) : scene(engine.activeScene()) {
        // The play scale is static, so what an earlier test left is cleared here, before the
        // powerups are built, and again in the destructor.
        GameTimeScale::Reset();
        scene.BeginBuild();
        GameObject* root = scene.CreateObject("Powerups");
        slow = scene.CreateObject("SlowTime", root->transform())->AddComponent<PowerupSlowTime>();
        slow->token = Tokens(tokens);
        // Half speed during the hold, back to full speed one second after it.
        slow->timeCurve = std::make_shared<AnimationCurveAsset>(
            std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0.5f, 1, 1)));
        sticky = scene.CreateObject("Sticky", root->transform())->AddComponent<PowerupSticky>();
        sticky->token = Tokens(tokens);
        multiplier = scene.CreateObject("Multiplier", root->transform())->AddComponent<PowerupScoreMultiplier>();
        multiplier->token = Tokens(tokens);
        multiplier->duration = 5;
        // The manager is added last, when its three powerups already hang below it, all inside one
        // build block.
        manager = root->AddComponent<PowerupManager>();
        scene.EndBuild();
    }
    ~PowerupScene() { GameTimeScale::Reset(); }

    engine::Scene& scene;
    PowerupSlowTime* slow = nullptr;
    PowerupSticky* sticky = nullptr;
    PowerupScoreMultiplier* multiplier = nullptr;
    PowerupManager* manager = nullptr;
};

// Real deltas of a quarter second keep the sums exact.
void Frames(engine::Engine& engine, int count, float delta = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
}

}  // namespace

TEST(PowerupManager, FindsEachPowerupByTypeDisabledOnesIncluded) {
    engine::Engine engine;
    PowerupScene s(engine);
    EXPECT_EQ(PowerupManager::instance.get(), s.manager);
    // Slow time and the multiplier are disabled until they are activated, so a search for enabled
    // components alone would miss them.
    EXPECT_EQ(s.manager->GetPowerup(Types::Slowtime), s.slow);
    EXPECT_EQ(s.manager->GetPowerup(Types::Sticky), s.sticky);
    EXPECT_EQ(s.manager->GetPowerup(Types::ScoreMult2x), s.multiplier);
    EXPECT_EQ(s.manager->GetPowerupSlowTime(), s.slow);
    EXPECT_EQ(s.manager->GetPowerupSticky(), s.sticky);
    EXPECT_FALSE(s.slow->enabled());
    EXPECT_FALSE(s.multiplier->enabled());
}

TEST(PowerupManager, ASecondManagerIsReportedTwiceAndTakesOver) {
    engine::Engine engine;
    PowerupScene first(engine);
    // Capturing starts after the first scene, so both messages come from the second manager's
    // arrival; between them they name the two objects.
    engine::LogCapture log;
    GameObject* other = engine.activeScene().CreateObject("OtherPowerups");
    auto* second = other->AddComponent<PowerupManager>();
    EXPECT_EQ(log.Count("Multiple of a singleton get rid of one of them"), 2);
    EXPECT_TRUE(log.Contains("OtherPowerups"));
    EXPECT_TRUE(log.Contains("(Powerups)"));
    EXPECT_EQ(PowerupManager::instance.get(), second);
}

TEST(PowerupManager, ASecondPowerupOfOneTypeIsRefused) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::LogCapture log;
    scene.BeginBuild();
    GameObject* root = scene.CreateObject("Powerups");
    // A comes before B under the root, so it is the one kept; B is reported as an error, and the
    // manager still answers with A.
    auto* kept = scene.CreateObject("A", root->transform())->AddComponent<PowerupSticky>();
    scene.CreateObject("B", root->transform())->AddComponent<PowerupSticky>();
    auto* manager = root->AddComponent<PowerupManager>();
    scene.EndBuild();
    EXPECT_EQ(manager->GetPowerup(Types::Sticky), kept);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "second powerup"));
}

TEST(PowerupSlowTime, ActivatingTwiceInARowHoldsTheSlowPhaseTwiceAsLong) {
    engine::Engine engine;
    PowerupScene s(engine, 2);
    s.slow->duration = 1;
    Frames(engine, 1);
    const float start = engine::Time::time();
    // The second call adds its second to the running end time, start + 1 + 1, instead of
    // restarting at start + 1. Each call costs one token, hence two to begin with.
    s.slow->Activate(true);
    s.slow->Activate(true);
    EXPECT_FLOAT_EQ(s.slow->endTime(), start + 2);
    EXPECT_EQ(s.slow->token->count, 0);

    // The hold reads the curve at negative times: half speed until two game seconds have passed.
    while (engine::Time::time() < start + 2) {
        engine.Frame(0.25f);
        // At half speed a frame moves game time by 0.125. The last frame may step past the end,
        // where the curve already rises, so the scale is checked only up to it.
        if (engine::Time::time() <= start + 2) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        }
    }
    // The hold is over, but the curve has another second to play, so the powerup is still active.
    EXPECT_TRUE(s.slow->IsActive());
}

TEST(PowerupSlowTime, PlaysTheCurveAfterTheHoldThenExpiresAtFullSpeed) {
    engine::Engine engine;
    PowerupScene s(engine);
    s.slow->duration = 0.5f;
    int expired = 0;
    s.slow->OnExpire.Wire([&] { ++expired; });
    Frames(engine, 1);
    s.slow->Activate(true);
    const float end = s.slow->endTime();

    float lastScale = 0;
    while (s.slow->IsActive()) {
        engine.Frame(0.25f);
        const float since = engine::Time::time() - end;
        // Past the end time the curve is read at since: half a second in gives 0.5 + 0.5 × 0.5 =
        // 0.75. The hold isn't checked here, and the frame that expires is left out because the
        // scale is already back at 1 by then.
        if (s.slow->IsActive() && since > 0) {
            EXPECT_NEAR(engine::Time::timeScale(), 0.5f + 0.5f * since, 1e-4f);
            EXPECT_GE(engine::Time::timeScale(), lastScale);
        }
        lastScale = engine::Time::timeScale();
        // Ends the test instead of looping for ever if the powerup fails to expire.
        ASSERT_LT(engine::Time::time(), end + 5) << "slow time never expired";
    }
    // Expiry comes with a frame beyond the curve's last key, one second after endTime, and not at
    // endTime itself.
    EXPECT_GT(engine::Time::time(), end + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(expired, 1);
}

TEST(PowerupSlowTime, APauseStillPausesAndResumingReturnsToTheSlowScale) {
    engine::Engine engine;
    PowerupScene s(engine);
    s.slow->duration = 10;
    Frames(engine, 1);
    s.slow->Activate(true);
    Frames(engine, 2);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    GameTimeScale::SetPaused(true);
    const float pausedAt = engine::Time::time();
    // The powerup stays active during the pause, and its update must not write 0.5 over the paused
    // 0.
    Frames(engine, 4);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Time::time(), pausedAt);

    GameTimeScale::SetPaused(false);
    // The slow scale is back as soon as the pause ends, before any frame; the frame after it adds
    // 0.25 × 0.5 = 0.125.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    Frames(engine, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::time(), pausedAt + 0.125f);
}

TEST(PowerupSlowTime, LeavingTheSceneWhileSlowedRestoresFullSpeed) {
    engine::Engine engine;
    {
        PowerupScene s(engine);
        s.slow->duration = 10;
        s.slow->Activate(true);
        Frames(engine, 1);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        engine.activeScene().Destroy(s.slow->gameObject());
        Frames(engine, 1);
        // Checked inside the inner scope, since the destructor of PowerupScene resets the scale
        // and would hide a slow scale left behind.
        EXPECT_EQ(GameTimeScale::playScale(), 1);
    }
}

TEST(Powerups, ATokenIsSpentOnlyWhenOneIsRequired) {
    struct Case {
        const char* name;
        bool requireToken;
        int tokens;
        bool activates;
        int tokensAfter;
    };
    const Case cases[] = {
        {"paid", true, 1, true, 0},
        {"free", false, 1, true, 1},
        {"free with none", false, 0, true, 0},
        {"refused", true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        PowerupScene s(engine, c.tokens);
        int stickyActivations = 0;
        s.sticky->OnActivate.Wire([&] { ++stickyActivations; });
        Frames(engine, 1);
        s.slow->Activate(c.requireToken);
        s.sticky->Activate(c.requireToken);
        s.multiplier->Activate(c.requireToken);
        EXPECT_EQ(s.slow->IsActive(), c.activates);
        EXPECT_EQ(stickyActivations, c.activates ? 1 : 0);
        EXPECT_EQ(s.multiplier->IsActive(), c.activates);
        // The casts give the list one element type; with three different pointer types it couldn't
        // be deduced.
        for (PowerupBase* p : {static_cast<PowerupBase*>(s.slow), static_cast<PowerupBase*>(s.sticky),
                               static_cast<PowerupBase*>(s.multiplier)})
            EXPECT_EQ(p->token->count, c.tokensAfter);
    }
}

TEST(Powerups, ARefusedScoreMultiplierIsReportedAndARefusedSlowTimeIsNot) {
    engine::Engine engine;
    PowerupScene s(engine, 0);
    std::vector<std::pair<std::string, std::string>> reports;
    ScopedListener<std::string, std::string> analytics(
        AnalyticsHook::ItemSelectedAnalytics, [&](std::string type, std::string content) {
            reports.emplace_back(std::move(type), std::move(content));
        });
    s.slow->Activate(true);
    s.sticky->Activate(true);
    s.multiplier->Activate(true);
    // One report after three refusals: neither slow time nor sticky has sent any. Slow time
    // reports once it really activates, as the token below shows.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, std::string>{"Powerup_Used", "Score_Multiplier"}));

    s.slow->token->count = 1;
    s.slow->Activate(true);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (std::pair<std::string, std::string>{"Powerup_Used", "Slow_Time"}));
}

TEST(PowerupSticky, FreezesTheTopEntriesThatAreStillSimulated) {
    struct Case {
        int entries;
        int active;
        int firstFrozen;  // every entry from here to the top becomes static
    };
    // The first frozen entry is entries - active, but not below 0: 10 - 5 = 5, and 3 - 5 becomes
    // 0, so the whole stack freezes. With 0 active, index 4 of 4 entries lies past the top and
    // nothing freezes.
    for (const Case c : {Case{3, 5, 0}, Case{10, 5, 5}, Case{6, 1, 5}, Case{4, 0, 4}}) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.active) + " active");
        engine::Engine engine;
        PowerupScene s(engine);
        GameObject* stackObject = engine.activeScene().CreateObject("Stack");
        stackObject->SetActive(false);  // the list is what sticky reads; the stack's own rules stay out
        auto* stack = stackObject->AddComponent<SandwichStack>();
        stack->activeRigidbodyCount = c.active;
        for (int i = 0; i < c.entries; ++i) {
            GameObject* part = engine.activeScene().CreateObject("Part");
            // Each body starts as dynamic, so a static one found later was frozen by Activate.
            part->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
            stack->partsInStack.emplace_back(part->AddComponent<SandwichStackPart>());
        }
        s.sticky->stack = stack;
        s.sticky->Activate(true);
        for (int i = 0; i < c.entries; ++i) {
            const bool frozen = stack->partsInStack[static_cast<size_t>(i)]->Rigidbody()->bodyType() ==
                                engine::RigidbodyType2D::Static;
            EXPECT_EQ(frozen, i >= c.firstFrozen) << "entry " << i;
        }
    }
}

TEST(PowerupScoreMultiplier, EachPartJoiningTheCountWhileActiveEarnsTheFactor) {
    struct Case {
        float factor;
        int joined;
        int bonus;
    };
    // 1.5 × 3 = 4.5 rounds to the even 4.
    for (const Case c : {Case{2, 3, 6}, Case{1.5f, 3, 4}, Case{2, -2, -4}}) {
        engine::Engine engine;
        PowerupScene s(engine);
        // The 4 points already there earn nothing; only the change does, so 3 joining at factor 2
        // pay 2 × 3 = 6, and a drop of 2 takes 4 from the bonus.
        ScoreSystem::CurrentScore = 4;
        ScoreSystem::BonusScore = 10;
        s.multiplier->scoreMultiplier = c.factor;
        Frames(engine, 1);
        s.multiplier->Activate(true);
        Frames(engine, 1);
        ScoreSystem::CurrentScore += c.joined;
        Frames(engine, 1);
        EXPECT_EQ(ScoreSystem::BonusScore, 10 + c.bonus);
        Frames(engine, 2);
        EXPECT_EQ(ScoreSystem::BonusScore, 10 + c.bonus);  // paid once
    }
    // The scores are static, so they are cleared for the tests that follow.
    ScoreSystem::CurrentScore = 0;
    ScoreSystem::BonusScore = 0;
}

TEST(PowerupScoreMultiplier, ExpiresWhenItsTimeIsUpAndStillPaysThatFrame) {
    engine::Engine engine;
    PowerupScene s(engine);
    ScoreSystem::CurrentScore = 0;
    ScoreSystem::BonusScore = 0;
    int expired = 0;
    s.multiplier->OnExpire.Wire([&] { ++expired; });
    s.multiplier->duration = 1;
    Frames(engine, 1);
    s.multiplier->Activate(true);
    // The loop below stops where one more frame would pass the end, so the frame in which the
    // powerup expires can be run on its own with a new score.
    const float end = s.multiplier->endTime();
    while (engine::Time::time() + 0.25f <= end) Frames(engine, 1);
    ScoreSystem::CurrentScore = 1;
    Frames(engine, 1);  // past the end: it expires, and the part just stacked is still paid
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(s.multiplier->IsActive());
    EXPECT_EQ(ScoreSystem::BonusScore, 2);
    // Two more points after the expiry pay nothing; the 2 already earned stay.
    ScoreSystem::CurrentScore = 3;
    Frames(engine, 1);
    EXPECT_EQ(ScoreSystem::BonusScore, 2);
    ScoreSystem::CurrentScore = 0;
    ScoreSystem::BonusScore = 0;
}
