/*
 * Reads the coins paid from the currency manager, or 0 without one, and writes them to the label.
 */
#include "game/presentation/CoinsEarnedText.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/rules/CurrencyManager.h"

namespace {
int32_t PaidThisGame() {
    const CurrencyManager* coins = CurrencyManager::instance.get();
    return coins ? coins->CoinsPaidThisGame() : 0;
}
}  // namespace

void CoinsEarnedText::OnEnable() {
    // Written without comparing: shown starts at 0, so Update alone would leave the label's
    // initial text while nothing is paid.
    Show(PaidThisGame());
}

void CoinsEarnedText::Update() {
    // Formatted only when the number changes.
    if (const int32_t paid = PaidThisGame(); paid != shown) Show(paid);
}

void CoinsEarnedText::Show(int32_t coins) {
    shown = coins;
    if (text) text->text = "+" + std::to_string(coins);
}
