#include "game/economy/ConfirmationScreen.h"

#include <utility>

#include "engine/ui/TextLabel.h"
#include "game/rules/AnalyticsHook.h"

void ConfirmationScreen::SetupConfirmation(const std::string& text, ConfirmationEvent acceptEvent,
                                           ConfirmationEvent declineEvent) {
    gameObject()->SetActive(true);
    OnAcceptEvent = std::move(acceptEvent);
    OnDeclineEvent = std::move(declineEvent);
    if (displayText) displayText->text = text;
}

void ConfirmationScreen::Accept() {
    // The two report types differ in spelling, as the analytics dashboards know them.
    if (Answer(OnAcceptEvent, onAccept))
        AnalyticsHook::ItemSelectedAnalytics.Invoke("shope_confirmation", "Accepted");
}

void ConfirmationScreen::Decline() {
    if (Answer(OnDeclineEvent, onDecline))
        AnalyticsHook::ItemSelectedAnalytics.Invoke("shop_confirmation", "Declined");
}

bool ConfirmationScreen::Answer(const ConfirmationEvent& chosen, engine::DesignerEvent<>& designerEvent) {
    if (!gameObject()->activeSelf()) return false;
    // A copy: the callback may ask a new question and replace the stored one.
    if (const ConfirmationEvent callback = chosen) callback();
    designerEvent.Invoke();
    gameObject()->SetActive(false);
    return true;
}
