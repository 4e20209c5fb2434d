// The rewarded videos of the end panel in the stacking scene as players get it: the bot plays, a video
// continues the game, the game ends again, and every coin paid is accounted for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/RewardedVideoCard.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardedAdButton.h"
#include "game/economy/WalletData.h"
#include "game/rules/CurrencyManager.h"
#include "game/rules/GameTimer.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"
#include "platform/ads/LocalAdSdk.h"

namespace {
using Velmora::Ads::RewardedAdButton;

constexpr int kMaxFrames = 60 * 600;

class EndPanelVideoOffersTest : public ::testing::Test {
protected:
    EndPanelVideoOffersTest() : sdk({.seconds = 0, .videoSeconds = 2}, 1) {
        // The card the players see, counting down two seconds.
        sdk.SetVideoPlayer([](float seconds, std::function<void(bool)> done) {
            ShowRewardedVideoCard(engine::Engine::Current().activeScene(), seconds, std::move(done));
        });
        AdManager::SetSdk(&sdk);
        AdManager::Initialise();
        engine::Random::InitState(11);
        engine.SetInputSource(&bot);
        engine.LoadSceneNow("StackingGame");
        coins = content.wallet->Currency("Coins");
        endListener = Tracker::GameEndDelegate.Listen([this] {
            ++ends;
            balanceAtEnd = coins->count;
            heightAtEnd = SandwichStack::MaxHeightReached();
        });
    }
    ~EndPanelVideoOffersTest() override { AdManager::SetSdk(nullptr); }

    engine::GameObject* Find(const std::string& name) {
        for (engine::GameObject* o : engine.activeScene().AllObjects())
            if (o->name == name) return o;
        return nullptr;
    }
    template <class Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < kMaxFrames; ++i) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    // Plays until the game has ended `count` times and its end panel is up.
    void PlayToEnd(int count) {
        bot.SetPlaying(true);
        ASSERT_TRUE(FramesUntil([&] { return ends == count; })) << "end " << count;
        bot.SetPlaying(false);
        ASSERT_TRUE(FramesUntil([&] { return Find("EndPanel")->activeInHierarchy(); }));
    }
    // Clicks the video button as a finger would once it is offered, and waits for the video to end.
    void Watch(const std::string& button) {
        engine::GameObject* o = Find(button);
        ASSERT_TRUE(o);
        auto* ad = o->GetComponent<RewardedAdButton>();
        ASSERT_TRUE(FramesUntil([&] { return ad->IsReady(); })) << button << " never offered";
        o->GetComponent<engine::Button>()->OnPointerClick({});
        ASSERT_TRUE(Find("RewardedVideo")) << "no video card";
        ASSERT_TRUE(FramesUntil([&] { return !Find("RewardedVideo"); }));
        engine.RunFrames(3);  // the SDK's reward reaches the game in a later frame
    }
    // What one game end pays: the height coins (when the height counts) and the score system's coins, whose
    // random part is 2 to 7.
    static void ExpectEndPay(int paid, int heightCoins, float height) {
        const int base = heightCoins + engine::Mathf::RoundToInt(height / 3.f);
        EXPECT_GE(paid, base + 2);
        EXPECT_LE(paid, base + 7);
    }

    engine::test::TempDataFolder data;
    GameContent content = RegisterGameContent(Sound::Off);
    platform::LocalAdSdk sdk;
    engine::Engine engine;
    AutoplayBot bot{0.9f, 11};
    std::shared_ptr<CurrencyPurchaseObject> coins;
    engine::ScopedListener endListener;
    int ends = 0;
    int balanceAtEnd = 0;
    float heightAtEnd = 0;
};

TEST_F(EndPanelVideoOffersTest, AContinuedGameEndsASecondTimeAndPaysItsEndCoinsOnceMore) {
    const int start = coins->count;
    PlayToEnd(1);
    const int afterFirst = balanceAtEnd;
    const float firstHeight = heightAtEnd;
    ASSERT_GT(firstHeight, 3) << "the bot should have stacked a little";
    ExpectEndPay(afterFirst - start, static_cast<int>(std::floor(firstHeight / 3)), firstHeight);

    Watch("ContinueVideoButton");
    GameTimer* timer = GameTimer::Instance.get();
    ASSERT_FALSE(timer->TimeExpired()) << "the video did not continue the game";
    EXPECT_NEAR(timer->timeRemaining(), timer->initialTime.Value() / 2, 0.2f);
    EXPECT_FALSE(Find("EndPanel")->activeInHierarchy());
    EXPECT_EQ(coins->count, afterFirst) << "continuing paid or took coins";

    PlayToEnd(2);
    const float secondHeight = heightAtEnd;
    // A height beaten after the continue pays the whole height again; one never beaten pays nothing.
    const int heightCoins = secondHeight > firstHeight ? static_cast<int>(std::floor(secondHeight / 3)) : 0;
    ExpectEndPay(balanceAtEnd - afterFirst, heightCoins, secondHeight);
    EXPECT_FALSE(Find("ContinueVideoButton")->activeSelf()) << "a second continue offered in one game";
    EXPECT_EQ(Find("CoinsText")->GetComponent<engine::TextLabel>()->text,
              "+" + std::to_string(balanceAtEnd - start))
        << "the panel's coins earned counts both ends";
}

TEST_F(EndPanelVideoOffersTest, TheCoinsVideoTriplesTheHeightCoinsOnce) {
    PlayToEnd(1);
    engine::GameObject* button = Find("CoinsVideoButton");
    const int bonus = CurrencyManager::instance->RewardedBonus();
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(bonus, 2 * static_cast<int>(std::floor(heightAtEnd / 3)));
    EXPECT_NE(
        Find("CoinsVideoButtonAction")->GetComponent<engine::TextLabel>()->text.find(std::to_string(bonus)),
        std::string::npos);
    const int before = coins->count;
    Watch("CoinsVideoButton");
    EXPECT_EQ(coins->count, before + bonus);
    EXPECT_FALSE(button->activeSelf()) << "the bonus is offered again after it was paid";
    EXPECT_EQ(CurrencyManager::instance->RewardedBonus(), 0);
}

TEST_F(EndPanelVideoOffersTest, AVideoClosedEarlyPaysNothingAndTheGameStaysOver) {
    PlayToEnd(1);
    engine::GameObject* o = Find("ContinueVideoButton");
    auto* ad = o->GetComponent<RewardedAdButton>();
    ASSERT_TRUE(FramesUntil([&] { return ad->IsReady(); }));
    const int before = coins->count;
    o->GetComponent<engine::Button>()->OnPointerClick({});
    engine.RunFrames(10);
    Find("VideoCloseButton")->GetComponent<engine::Button>()->OnPointerClick({});
    engine.RunFrames(200);
    EXPECT_TRUE(GameTimer::Instance->TimeExpired());
    EXPECT_EQ(coins->count, before);
    EXPECT_TRUE(o->activeSelf()) << "the continue is still on offer";
}

}  // namespace
