// What the end panel says about the game: its coins and how its score stands against the best one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/presentation/BestScoreText.h"
#include "game/presentation/CoinsEarnedText.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/CurrencyManager.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"

using engine::GameObject;

namespace {
// A hidden panel with the coins-earned label, and the height-coin manager that pays into a balance.
struct CoinsScene {
    explicit CoinsScene(engine::Engine& engine) {
        engine::Scene& s = engine.activeScene();
        manager = s.CreateObject("Coins")->AddComponent<CurrencyManager>();
        manager->currencyObject = coins;
        panel = s.CreateObject("Panel");
        label = s.CreateObject("Earned", panel->transform())->AddComponent<engine::TextLabel>();
        label->gameObject()->AddComponent<CoinsEarnedText>()->text = label;
        panel->SetActive(false);
    }
    std::shared_ptr<CurrencyPurchaseObject> coins = std::make_shared<CurrencyPurchaseObject>();
    CurrencyManager* manager = nullptr;
    GameObject* panel = nullptr;
    engine::TextLabel* label = nullptr;
};
}  // namespace

TEST(CoinsEarnedText, TheEndPanelShowsEveryCoinTheGamePaidNotTheBalance) {
    struct Case {
        float height;    // 1 coin per 3 of height
        int scoreCoins;  // the score's end-of-game coins
        int balanceBefore;
        const char* shown;
    };
    const Case cases[] = {{7, 5, 0, "+7"}, {0, 3, 40, "+3"}, {12, 0, 9, "+4"}};
    for (const Case& c : cases) {
        engine::Engine engine;
        CoinsScene s(engine);
        s.coins->count = c.balanceBefore;
        // The last game's coins do not count in this one.
        s.manager->AddCurency(11);
        Tracker::GameStartDelegate.Invoke();
        SandwichStack::SetMaxHeightReached(c.height);
        CoinGrantHook::AddCurency.Invoke(c.scoreCoins);
        Tracker::GameEndDelegate.Invoke();

        s.panel->SetActive(true);
        EXPECT_EQ(s.label->text, c.shown) << c.height << " high, " << c.scoreCoins << " score coins";
    }
}

TEST(CoinsEarnedText, APanelShownBeforeTheEndsCoinsArePaidFollowsThem) {
    engine::Engine engine;
    CoinsScene s(engine);
    Tracker::GameStartDelegate.Invoke();
    SandwichStack::SetMaxHeightReached(6);
    s.panel->SetActive(true);  // the end move had no way to go: the panel shows at once
    engine.Frame();
    EXPECT_EQ(s.label->text, "+0");
    CoinGrantHook::AddCurency.Invoke(4);
    Tracker::GameEndDelegate.Invoke();
    engine.Frame();
    EXPECT_EQ(s.label->text, "+6");
}

TEST(BestScoreText, SaysNewBestOnlyWhenTheGameBeatTheBestStoredBeforeIt) {
    struct Case {
        std::optional<float> storedBest;
        float score;
        bool newBest;
        const char* bestText;
    };
    const Case cases[] = {
        {std::nullopt, 120, true, "Best 120"},  // the first game ever
        {500, 420, false, "Best 500"},
        {500, 500, false, "Best 500"},  // equal is not beaten
        {500, 731.4f, true, "Best 731"},
    };
    for (const Case& c : cases) {
        engine::test::TempDataFolder data;
        if (c.storedBest) engine::PlayerPrefs::SetFloat(ScoreSystem::highscoreSaveReference, *c.storedBest);
        engine::Engine engine;
        engine::Scene& s = engine.activeScene();
        auto* best = s.CreateObject("Best")->AddComponent<engine::TextLabel>();
        GameObject* newBest = s.CreateObject("NewBest");
        auto* text = s.CreateObject("Screen")->AddComponent<BestScoreText>();
        text->bestText = best;
        text->newBest = newBest;

        Tracker::GameStartDelegate.Invoke();
        // As the score system does at the end: the new best is stored before the score is announced.
        if (c.score > c.storedBest.value_or(0))
            engine::PlayerPrefs::SetFloat(ScoreSystem::highscoreSaveReference, c.score);
        ScoreSystem::OnScoreSubmission.Invoke(c.score);

        EXPECT_EQ(newBest->activeSelf(), c.newBest) << c.score;
        EXPECT_EQ(best->gameObject()->activeSelf(), !c.newBest) << c.score;
        EXPECT_EQ(best->text, c.bestText) << c.score;
    }
}
