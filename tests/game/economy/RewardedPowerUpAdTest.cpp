/*
 * Drives a power-up offer together with a rewarded video button on the scripted SDK. A tap shows
 * the video, the SDK's events bring the reward, and the button's reward event calls GiveReward,
 * which pays the current offer into its currency object. Tests fill the offer list and add the
 * button while the offer's object is inactive, then activate it and run a frame so that a first
 * offer is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"
#include "game/ads/ScriptedAdSdk.h"
#include "game/economy/RewardedPowerUpAd.h"

namespace {
using Velmora::Ads::RewardedAdButton;

// An offer beside a rewarded button (or on its own) on a started SDK.
class RewardedPowerUpAdTest : public ::testing::Test {
protected:
    RewardedPowerUpAdTest() {
        AdManager::SetSdk(&sdk);
        AdManager::Initialise();
        sdk.AnswerStart(true);
        engine::Scene& s = engine.activeScene();
        icon = s.CreateObject("Icon")->AddComponent<engine::Image>();
        amount = s.CreateObject("Amount")->AddComponent<engine::TextLabel>();
        offerObject = s.CreateObject("Offer");
        offerObject->SetActive(false);
        offer = offerObject->AddComponent<RewardedPowerUpAd>();
        offer->icon = icon;
        offer->amountText = amount;
        slow->name = "SlowTimeToken";
        sticky->name = "StickyToken";
    }
    // This body runs before the members are destroyed, so AdManager lets go of the SDK while it
    // still exists.
    ~RewardedPowerUpAdTest() override { AdManager::SetSdk(nullptr); }

    RewardedAdButton* AddButton() {
        engine::GameObject* o = engine.activeScene().CreateObject("VideoButton");
        o->AddComponent<engine::Button>();
        auto* button = o->AddComponent<RewardedAdButton>();
        button->onRewardEvent.Wire([this] { offer->GiveReward(); }, offer);
        offer->rewardedAdButton = button;
        return button;
    }
    void WatchVideo(RewardedAdButton* button) {
        button->gameObject()->GetComponent<engine::Button>()->OnPointerClick({});
        // The click only starts the video and the reward arrives with the events sent here, so a
        // video has to be loaded and the button ready beforehand.
        sdk.WatchToEnd();
    }
    bool Shown() const { return icon->gameObject()->activeSelf() && amount->gameObject()->activeSelf(); }

    adtest::ScriptedAdSdk sdk;
    engine::Engine engine;
    engine::Image* icon = nullptr;
    engine::TextLabel* amount = nullptr;
    engine::GameObject* offerObject = nullptr;
    RewardedPowerUpAd* offer = nullptr;
    std::shared_ptr<CurrencyPurchaseObject> slow = std::make_shared<CurrencyPurchaseObject>();
    std::shared_ptr<CurrencyPurchaseObject> sticky = std::make_shared<CurrencyPurchaseObject>();
};

// Showing a video clears `loaded`, so each pass loads a new one and runs enough frames for the
// next poll; a cooldown of 0 keeps the button from holding it back. The balance grows 3, 6, 9, and
// with a single entry the offer after each payout is the same again.
TEST_F(RewardedPowerUpAdTest, WithOneEntryEveryOfferIsThatEntryAndEachVideoPaysItsAmount) {
    offer->powerUps = {{slow, "PowerupSlowTime", 3}};
    sdk.loaded = true;
    RewardedAdButton* button = AddButton();
    button->cooldown = 0;
    offerObject->SetActive(true);
    engine.Frame();
    EXPECT_EQ(icon->picture, "PowerupSlowTime");
    EXPECT_EQ(amount->text, "3");
    for (int video = 1; video <= 3; ++video) {
        sdk.loaded = true;
        engine.RunFrames(70);  // the button polls once a second for the next video
        ASSERT_TRUE(button->IsReady()) << "video " << video;
        WatchVideo(button);
        EXPECT_EQ(slow->count, 3 * video);
        ASSERT_NE(offer->currentOffer(), nullptr);
        EXPECT_EQ(offer->currentOffer()->powerUp, slow);
    }
}

TEST_F(RewardedPowerUpAdTest, TheOfferIsShownOnlyWhileTheVideoCanBeWatched) {
    offer->powerUps = {{slow, "PowerupSlowTime", 1}, {sticky, "PowerupSticky", 2}};
    AddButton();
    offerObject->SetActive(true);
    engine.Frame();
    EXPECT_FALSE(Shown()) << "offered with no video loaded";
    sdk.loaded = true;
    engine.RunFrames(70);
    EXPECT_TRUE(Shown()) << "not shown once the video could be watched";
    WatchVideo(offer->rewardedAdButton.get());
    EXPECT_FALSE(Shown()) << "shown during the cooldown";
    // The draw is random, so either entry is accepted, but only in full and alone: 1 of the first
    // or 2 of the second.
    EXPECT_TRUE((slow->count == 1 && sticky->count == 0) || (slow->count == 0 && sticky->count == 2))
        << "paid something other than the one offer shown: " << slow->count << ", " << sticky->count;
}

TEST_F(RewardedPowerUpAdTest, WithoutAButtonTheOfferIsAlwaysShown) {
    offer->powerUps = {{sticky, "PowerupSticky", 2}};
    offerObject->SetActive(true);
    engine.Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(amount->text, "2");
}

TEST_F(RewardedPowerUpAdTest, OffersAreDrawnFromTheWholeList) {
    for (int32_t n = 1; n <= 3; ++n) offer->powerUps.push_back({slow, "PowerupSlowTime", n});
    offerObject->SetActive(true);
    engine.Frame();
    std::set<int32_t> amounts;
    // With an even draw, the chance that 60 tries miss one of the three amounts is below one in
    // ten billion, so a missing amount points to a wrong range.
    for (int i = 0; i < 60; ++i) {
        offer->ChangeReward();
        amounts.insert(offer->currentOffer()->powerUpAmount);
    }
    EXPECT_EQ(amounts, (std::set<int32_t>{1, 2, 3}));
}

TEST_F(RewardedPowerUpAdTest, AnEmptyListSaysSoAndPaysNothing) {
    // Capture starts before the object is activated, so the error is caught whether it is logged
    // at the start or by GiveReward.
    engine::LogCapture log;
    offerObject->SetActive(true);
    engine.Frame();
    offer->GiveReward();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no offers"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(offer->currentOffer(), nullptr);
}

}  // namespace
