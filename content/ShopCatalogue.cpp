/*
 * Turns the designer's JSON into a ShopCatalogue, with the checks done once so that code reading
 * the catalogue need not repeat them. Load reads the text and passes it to Parse, which takes the
 * currency and the pages first, because ReadEntry checks each entry's page against that list. The
 * helpers report a problem by throwing. A throw while an entry is read costs that entry alone,
 * while a throw in the surrounding structure empties the whole catalogue.
 */
#include "content/ShopCatalogue.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "game/services/RecordField.h"

using engine::Json;
using Velmora::RecordField;

namespace {
constexpr size_t kMaxBytes = 1 << 20;

// The match is exact and case-sensitive, so "Tokens" is refused just like a misspelt kind.
ShopEntryDesign::Kind KindNamed(const std::string& kind) {
    if (kind == "tokens") return ShopEntryDesign::Kind::Tokens;
    if (kind == "bundle") return ShopEntryDesign::Kind::Bundle;
    if (kind == "theme") return ShopEntryDesign::Kind::Theme;
    if (kind == "pack") return ShopEntryDesign::Kind::Pack;
    throw std::invalid_argument("unknown kind '" + kind + "'");
}

// A whole number above zero: a negative or zero price would pay the player or give things away, and a
// fraction, a string or NaN is not a price at all.
int32_t PositiveWhole(const Json& entry, const char* key) {
    const Json& value = RecordField::Member(entry, key);
    // An empty result means the value does not convert to int32_t, so the message quotes the value
    // itself.
    const auto n = engine::JsonAs<int32_t>(value);
    if (!n) throw std::invalid_argument(std::string("'") + key + "' must be a whole number, not " + value.dump());
    if (*n <= 0) throw std::invalid_argument(std::string("'") + key + "' must be above zero, not " + value.dump());
    return *n;
}

// An absent key gives an empty list and not an error, because packs may do without tokens;
// ReadEntry decides which kinds need at least one name.
std::vector<std::string> Names(const Json& entry, const char* key) {
    std::vector<std::string> names;
    if (!entry.contains(key)) return names;
    const Json& list = entry.at(key);
    if (!list.is_array()) throw std::invalid_argument(std::string("'") + key + "' must be an array");
    for (const Json& name : list) names.push_back(RecordField::As<std::string>(name, key));
    return names;
}

ShopEntryDesign ReadEntry(const Json& entry, const std::vector<std::string>& pages) {
    ShopEntryDesign d;
    d.kind = KindNamed(RecordField::Get<std::string>(entry, "kind"));
    d.page = RecordField::Get<std::string>(entry, "page");
    // The screen asks for entries page by page, so an entry on an unlisted page would vanish
    // without a word.
    if (std::find(pages.begin(), pages.end(), d.page) == pages.end())
        throw std::invalid_argument("page '" + d.page + "' is not one of the shop's pages");
    d.title = RecordField::Get<std::string>(entry, "title");
    d.picture = RecordField::Get<std::string>(entry, "picture");
    d.message = RecordField::Get<std::string>(entry, "message");
    d.price = PositiveWhole(entry, "price");
    d.tokens = Names(entry, "tokens");
    switch (d.kind) {
        case ShopEntryDesign::Kind::Tokens:
        case ShopEntryDesign::Kind::Bundle:
            d.amount = PositiveWhole(entry, "amount");
            if (d.tokens.empty()) throw std::invalid_argument("'tokens' must name at least one balance");
            break;
        case ShopEntryDesign::Kind::Theme:
            d.theme = RecordField::Get<std::string>(entry, "theme");
            // The conversion can throw on a malformed window; the throw refuses the entry, so a
            // seasonal theme is never offered all year by mistake.
            if (entry.contains("window")) d.window = entry.at("window").get<Velmora::LiveOps::RecurringTimeInterval>();
            if (d.tokens.empty()) throw std::invalid_argument("'tokens' must name the theme's owned item");
            break;
        case ShopEntryDesign::Kind::Pack:
            d.pack = RecordField::Get<std::string>(entry, "pack");
            break;
    }
    return d;
}
}  // namespace

ShopCatalogue ShopCatalogue::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxBytes);
    if (!text) {
        engine::Log::Error("Shop: cannot read " + path.string() + "; the shop is empty");
        return {};
    }
    return Parse(*text, path.string());
}

ShopCatalogue ShopCatalogue::Parse(const std::string& text, const std::string& source) {
    ShopCatalogue shop;
    // The parse result is tested inside the try, so broken JSON ends in the same log line and
    // empty shop as a missing field.
    const std::optional<Json> json = engine::ParseJson(text);
    try {
        if (!json) throw std::invalid_argument("not valid JSON");
        shop.currency = RecordField::Get<std::string>(*json, "currency");
        const Json& pages = RecordField::Member(*json, "pages");
        if (!pages.is_array()) throw std::invalid_argument("'pages' must be an array");
        for (const Json& page : pages)
            shop.pages.push_back(RecordField::As<std::string>(page, "pages"));
        const Json& entries = RecordField::Member(*json, "entries");
        if (!entries.is_array()) throw std::invalid_argument("'entries' must be an array");
        for (size_t i = 0; i < entries.size(); ++i) {
            const Json& entry = entries[i];
            // An entry that is not an object has no name to look up, so it counts as nameless and
            // is reported by its position from one: the third entry is "number 3".
            const std::string name = entry.is_object() ? engine::JsonValue(entry, "name", "") : "";
            const std::string called = name.empty() ? "number " + std::to_string(i + 1) : "'" + name + "'";
            try {
                if (name.empty()) throw std::invalid_argument("it has no name");
                ShopEntryDesign design = ReadEntry(entry, shop.pages);
                // The name is set here because ReadEntry fills in everything else.
                design.name = name;
                shop.entries.push_back(std::move(design));
            } catch (const std::exception& e) {
                engine::Log::Error("Shop: " + source + ": entry " + called + " is refused: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Shop: " + source + " does not describe the shop: " + e.what() + "; the shop is empty");
        // A new catalogue is returned because the one being filled may already hold a currency and
        // some pages when the throw comes.
        return {};
    }
    return shop;
}

// The pointers lead into this catalogue's own entries, in file order. They hold only while the
// catalogue lives and its entries are not added to, removed or moved.
std::vector<const ShopEntryDesign*> ShopCatalogue::EntriesOn(const std::string& page) const {
    std::vector<const ShopEntryDesign*> found;
    for (const ShopEntryDesign& entry : entries)
        if (entry.page == page) found.push_back(&entry);
    return found;
}
