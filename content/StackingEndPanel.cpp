/*
 * Builds the panel shown when a game ends, as two nested objects: an outer one that stays active
 * and carries the components, and an inner one that is shown and hidden. EndGameScreen gets the
 * inner panel and the score label, while BestScoreText and CoinsEarnedText get the labels they
 * write to. The balance label has no component here and is returned for the caller to fill.
 */
#include "content/StackingEndPanel.h"

#include <string>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/BestScoreText.h"
#include "game/presentation/CoinsEarnedText.h"
#include "game/rules/EndGameScreen.h"

using namespace engine;

namespace {
constexpr Vector2 kPanelSize{460, 620};
const Color kCaption(0.78f, 0.82f, 0.95f, 1);
const Color kGold(1, 0.84f, 0.25f, 1);

// A row with what the number is on the left and a coin and the number on the right.
TextLabel* CoinRow(Scene& s, Transform* panel, const std::string& name, const std::string& caption,
                   float top) {
    // The offset top is measured downwards from the panel's upper edge, so 306 becomes y = -306
    // for both caption and number.
    TextLabel* what =
        UiBuilders::Label(s, name + "Caption", panel, {0, 1}, {240, 44}, {34, -top}, 28, caption);
    what->alignment = TextLabel::Alignment::Left;
    what->color = kCaption;
    // The coin is 38 high in a row of 44, so it sits (44 - 38) / 2 = 3 lower to line up with the
    // text.
    UiBuilders::Icon(s, name + "Coin", panel, {1, 1}, {38, 38}, {-150, -top - 3}, "CoinIcon");
    TextLabel* number = UiBuilders::Label(s, name, panel, {1, 1}, {112, 44}, {-34, -top}, 34, "");
    number->alignment = TextLabel::Alignment::Right;
    return number;
}
}  // namespace

StackingEndPanel AddStackingEndPanel(Scene& s, Transform* canvas) {
    GameObject* screen = s.CreateObject("EndScreen", canvas);
    UiBuilders::Place(screen, {0.5f, 0.5f}, kPanelSize, {0, 0});
    // Over the whole HUD, whatever the scene adds to it after the panel.
    screen->AddComponent<Canvas>()->sortingOrder = UiBuilders::kCoverSortingOrder;
    auto* endScreen = screen->AddComponent<EndGameScreen>();
    GameObject* panel = s.CreateObject("EndPanel", screen->transform());
    UiBuilders::Place(panel, {0.5f, 0.5f}, kPanelSize, {0, 0});
    panel->AddComponent<Image>()->picture = "Panel";
    Transform* at = panel->transform();

    UiBuilders::Label(s, "EndTitle", at, {0.5f, 1}, {420, 64}, {0, -28}, 44, "<b>Time's up!</b>");
    UiBuilders::Label(s, "ScoreCaption", at, {0.5f, 1}, {420, 34}, {0, -104}, 26, "SCORE")->color = kCaption;
    TextLabel* score = UiBuilders::Label(s, "ScoreText", at, {0.5f, 1}, {420, 100}, {0, -134}, 84, "0");

    // The best score and "New best!" take nearly the same place, so only one of them should be
    // visible at a time; the second starts hidden.
    TextLabel* best = UiBuilders::Label(s, "BestText", at, {0.5f, 1}, {420, 44}, {0, -238}, 30, "");
    best->color = kCaption;
    TextLabel* newBest =
        UiBuilders::Label(s, "NewBestText", at, {0.5f, 1}, {420, 50}, {0, -234}, 38, "<b>New best!</b>");
    newBest->color = kGold;
    newBest->gameObject()->SetActive(false);
    // On the screen object, which stays active: the panel is hidden when the game starts and ends.
    auto* bestScore = screen->AddComponent<BestScoreText>();
    bestScore->bestText = best;
    bestScore->newBest = newBest->gameObject();

    TextLabel* earned = CoinRow(s, at, "CoinsText", "Coins earned", 306);
    earned->color = kGold;
    // The component sits on the label it writes to, inside the panel, so it is inactive while the
    // panel is hidden.
    earned->gameObject()->AddComponent<CoinsEarnedText>()->text = earned;
    TextLabel* balance = CoinRow(s, at, "BalanceText", "Balance", 362);

    // Hidden before the function returns, so the panel does not show at the start of a game.
    panel->SetActive(false);
    endScreen->toggleObject = panel;
    endScreen->ScoreText = score;
    // Both pointers belong to the scene's objects and are valid only as long as those are.
    return {panel, balance};
}
