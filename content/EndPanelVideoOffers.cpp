/*
 * Builds a row of up to three video buttons by the end panel and ties each one's reward to the
 * game. AddVideoButton makes the common look and the RewardedAdButton, and AddEndPanelVideoOffers
 * wires its events: the first continues the timer's game, the second pays through the
 * CurrencyManager singleton, the third through a RewardedPowerUpAd on the same object. The
 * handlers keep raw pointers to the timer and to scene objects, so those must live as long as the
 * events can fire.
 */
#include "content/EndPanelVideoOffers.h"

#include <string>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/RewardedAdButton.h"
#include "game/economy/RewardedPowerUpAd.h"
#include "game/economy/WalletData.h"
#include "game/rules/CurrencyManager.h"
#include "game/rules/GameTimer.h"

using namespace engine;
using Velmora::Ads::RewardedAdButton;

namespace {
constexpr Vector2 kButtonSize{148, 84};
constexpr const char* kWatch = "\u25B6 Watch";
const Color kInk(0.18f, 0.1f, 0.05f, 1);

struct VideoButton {
    RewardedAdButton* ad;
    TextLabel* top;     // "▶ Watch", or the cooldown
    TextLabel* action;  // what the video gives
};

// The button gets an empty caption and a null click handler; its two lines are separate labels, so
// the cooldown can replace the top one while the action stays readable.
VideoButton AddVideoButton(Scene& s, Transform* row, const std::string& name, float x,
                           const std::string& action) {
    Button* button = UiBuilders::AddButton(s, name, row, {0.5f, 0.5f}, kButtonSize, {x, 0}, "", nullptr);
    Transform* at = button->transform();
    TextLabel* top = UiBuilders::Label(s, name + "Watch", at, {0.5f, 1}, {140, 30}, {0, -8}, 20, kWatch);
    top->color = kInk;
    TextLabel* what =
        UiBuilders::Label(s, name + "Action", at, {0.5f, 0}, {140, 40}, {0, 10}, 26, "<b>" + action + "</b>");
    what->color = kInk;
    auto* ad = button->gameObject()->AddComponent<RewardedAdButton>();
    // Back to the invitation once the cooldown shown on the top line is over.
    ad->OnAdReady.Add([top] { top->text = kWatch; }, top);
    return {ad, top, what};
}
}  // namespace

void AddEndPanelVideoOffers(Scene& s, GameObject* endPanel, GameTimer& timer, const WalletData* wallet) {
    // The offset of -84 - 12 = -96 is one button height plus a gap of 12.
    GameObject* row = s.CreateObject("VideoOffers", endPanel->transform());
    // Under the panel, so the panel's own rows keep their places.
    UiBuilders::Place(row, {0.5f, 0}, {460, kButtonSize.y}, {0, -kButtonSize.y - 12});
    Transform* at = row->transform();

    // Buttons 148 wide at steps of 156 leave gaps of 8, and three of them fill 3 * 148 + 2 * 8 =
    // 460, the width of the row. Without a wallet the only button sits in the middle.
    VideoButton keepGoing = AddVideoButton(s, at, "ContinueVideoButton", wallet ? -156.f : 0.f, "Continue");
    GameObject* continueObject = keepGoing.ad->gameObject();
    GameTimer* continued = &timer;
    // Once per game: the button goes for the rest of it.
    keepGoing.ad->onRewardEvent.Wire([continueObject] { continueObject->SetActive(false); }, continueObject);
    keepGoing.ad->onRewardEvent.Wire([continued] { continued->ContinueGame(); }, continued);
    if (!wallet) return;

    VideoButton coins = AddVideoButton(s, at, "CoinsVideoButton", 0, "");
    GameObject* coinsObject = coins.ad->gameObject();
    TextLabel* coinsAction = coins.action;
    // Offered only while the last game end has height coins to triple, and paid once per end.
    coins.ad->onEnableEvent.Wire(
        [coinsObject, coinsAction] {
            // Looked up on each enabling instead of being captured; with no manager the bonus
            // counts as 0 and the button hides itself.
            const CurrencyManager* manager = CurrencyManager::instance.get();
            const int bonus = manager ? manager->RewardedBonus() : 0;
            if (bonus <= 0) {
                coinsObject->SetActive(false);
                return;
            }
            coinsAction->text = "<b>+" + std::to_string(bonus) + " coins</b>";
        },
        coinsObject);
    coins.ad->onRewardEvent.Wire(
        [coinsObject] {
            // Hiding the button after the payment keeps the same game end from being offered
            // again; the next expiry brings it back.
            if (CurrencyManager* manager = CurrencyManager::instance.get()) manager->OnRewardWatched();
            coinsObject->SetActive(false);
        },
        coinsObject);
    // Undoes the hiding done by either handler above. Without it, one game end with no bonus would
    // remove the offer for the rest of the scene.
    timer.OnTimeExpired.Wire([coinsObject] { coinsObject->SetActive(true); }, coinsObject);
    coins.ad->remainingCooldownText = coins.top;

    VideoButton tokens = AddVideoButton(s, at, "PowerUpVideoButton", 156, "");
    tokens.ad->remainingCooldownText = tokens.top;
    auto* offer = tokens.ad->gameObject()->AddComponent<RewardedPowerUpAd>();
    offer->rewardedAdButton = tokens.ad;
    Image* icon =
        UiBuilders::Icon(s, "PowerUpOfferIcon", tokens.ad->transform(), {0.5f, 0}, {40, 40}, {-24, 10}, "");
    TextLabel* amount = UiBuilders::Label(s, "PowerUpOfferAmount", tokens.ad->transform(), {0.5f, 0},
                                          {50, 40}, {26, 10}, 28, "");
    amount->color = kInk;
    offer->icon = icon;
    offer->amountText = amount;
    struct Token {
        const char* currency;
        const char* picture;
    };
    // Each token the wallet knows is entered with amounts 1, 2 and 3, so three known tokens give
    // nine possible offers. A token the wallet lacks is left out and the others still count.
    for (const Token& token :
         {Token{"SlowTimeToken", "PowerupSlowTime"}, Token{"StickyToken", "PowerupSticky"},
          Token{"ScoreMultiplierToken", "PowerupScoreMultiplier"}}) {
        const auto currency = wallet->Currency(token.currency);
        if (!currency) continue;
        for (int32_t n = 1; n <= 3; ++n) offer->powerUps.push_back({currency, token.picture, n});
    }
    tokens.ad->onRewardEvent.Wire([offer] { offer->GiveReward(); }, offer);
}
