/*
 * Turns the settings into a terms date and two checked web addresses, then opens those addresses
 * to the menus. FromSettings has to fill the struct before AllowLinks is called, since AllowLinks
 * works from the stored addresses alone.
 */
#include "content/TermsAndLinks.h"

#include "content/GameSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/services/LinkToDownload.h"
#include "game/services/TOSMenu.h"

namespace {
std::string WebAddress(const GameSettings& settings, const char* key, const char* fallback) {
    std::string address = settings.Text(key, fallback);
    // The built-in fallback goes through the same check as an address from the settings.
    if (engine::Application::IsWebAddress(address)) return address;
    engine::Log::Error("Settings: \"" + std::string(key) + "\" is '" + address.substr(0, 120) +
                       "', not an https:// web address; its link stays shut");
    return {};
}
}  // namespace

TermsAndLinks TermsAndLinks::FromSettings(const GameSettings& settings) {
    TermsAndLinks links;
    links.termsDate = settings.Text("terms date", "2026-01-01T00:00:00");
    links.privacyPolicy = WebAddress(settings, "privacy policy", Velmora::Menus::TOSMenu::kDefaultURL);
    links.storePage = WebAddress(settings, "store page", LinkToDownload::kDefaultAddress);
    return links;
}

// An address that was refused is empty here and is skipped.
void TermsAndLinks::AllowLinks() const {
    for (const std::string* address : {&privacyPolicy, &storePage})
        if (!address->empty()) engine::Application::AllowUrl(*address);
}
