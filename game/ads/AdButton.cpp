/*
 * Shows one advert and routes its click, either to a page inside the game through onOpenPage or to
 * the system through OpenURL.
 */
#include "game/ads/AdButton.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/services/AnalyticsManager.h"

void AdButton::Start() {
    if (caption) caption->text = "New: " + product;
}

void AdButton::SetSprite(const std::string& sprite) {
    if (image) image->picture = sprite;
}

void AdButton::GotoURL() {
    AnalyticsManager::CustomEvent("Ad_Clicked", "Cross_Promotion", product);
    const std::string prefix = kPagePrefix;
    // "shop:Themes" invokes onOpenPage with "Themes"; an address shorter than the prefix simply
    // does not match.
    if (URL.compare(0, prefix.size(), prefix) == 0) {
        onOpenPage.Invoke(URL.substr(prefix.size()));
        return;
    }
    engine::Application::OpenURL(URL);
}
