#pragma once
#include <string>

class GameSettings;

// The terms date and the web addresses the menus open, from the game's settings (content/data/settings.json):
//   "terms date": "2026-01-01T00:00:00", "privacy policy": "https://...", "store page": "https://..."
// An address that is not an https:// web address is refused with an error and left empty, so its button
// opens nothing.
struct TermsAndLinks {
    std::string termsDate;
    std::string privacyPolicy;
    std::string storePage;

    static TermsAndLinks FromSettings(const GameSettings& settings);
    // Lets the menus open these addresses, and no others.
    void AllowLinks() const;
};
