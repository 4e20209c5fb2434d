#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/services/RecurringTimeInterval.h"

// One entry of the shop as the designer describes it.
struct ShopEntryDesign {
    enum class Kind { Tokens, Bundle, Theme, Pack };

    std::string name;     // the entry's own name, used in errors and for its scene object
    Kind kind = Kind::Tokens;
    std::string page;     // the tab it is shown under
    std::string title;    // what the player reads
    std::string picture;  // the picture's name in the art table
    int32_t price = 0;
    int32_t amount = 1;   // tokens handed out (tokens and bundles)
    std::vector<std::string> tokens;  // wallet asset names; a theme's first is its owned item
    std::string theme;    // the theme's asset name (themes)
    std::string pack;     // the pack's owned item (packs)
    std::string message;  // the question of the confirmation popup
    // A seasonal theme: offered only inside this recurring window, or once owned.
    std::optional<Velmora::LiveOps::RecurringTimeInterval> window;
};

// The shop's pages and entries (content/data/shop.json):
//   {"currency": "Coins", "pages": ["Powerups", ...],
//    "entries": [{"name": "SlowTime1", "kind": "tokens", "page": "Powerups", "title": "Slow time",
//                 "picture": "ShopSlowTime", "price": 8, "amount": 1, "tokens": ["SlowTimeToken"],
//                 "message": "..."}, ...]}
// kind is tokens, bundle, theme or pack; a theme names its "theme" and may have a seasonal "window"
// ({"recurrenceType": "Annual", "beginDate": 279, "endDate": 316}), a pack its "pack". An entry with a
// price or amount that is not a whole number above zero, or with anything else missing or mistyped, is
// refused with an error naming it, and the shop opens without it.
struct ShopCatalogue {
    std::string currency = "Coins";
    std::vector<std::string> pages;
    std::vector<ShopEntryDesign> entries;

    // An unreadable file gives an empty shop, logged.
    static ShopCatalogue Load(const std::filesystem::path& path);
    static ShopCatalogue Parse(const std::string& text, const std::string& source);

    std::vector<const ShopEntryDesign*> EntriesOn(const std::string& page) const;
};
