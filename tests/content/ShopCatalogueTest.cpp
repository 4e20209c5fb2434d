/*
 * Feeds small JSON texts to the shop and powerup parsers and checks both the result and what
 * reaches the log. A bad shop entry drops out by name while its neighbour stays, and a bad tuning
 * value falls back to its default. The remaining tests load the game's real data files, so an edit
 * to that data can fail here without any code change. Spoiled shop entries follow a valid one, so
 * a shop with exactly one entry means a refusal and not a file that failed as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentPaths.h"
#include "content/PowerupTuning.h"
#include "content/ShopCatalogue.h"
#include "engine/core/Log.h"
#include "game/economy/WalletData.h"
#include "game/stacking/IngredientPack.h"

namespace {
// A shop file around one entry, written over a valid tokens entry.
std::string ShopWith(const std::string& entry) {
    // The adjacent literals are joined before the first +, and the entry goes in after a comma.
    // Callers must therefore pass one complete JSON object. "Good" ends up at index 0 and the
    // caller's entry, if accepted, at index 1.
    return R"({"currency": "Coins", "pages": ["Powerups", "Themes"], "entries": [)"
           R"({"name": "Good", "kind": "tokens", "page": "Powerups", "title": "Slow time", "picture": "P",)"
           R"( "price": 8, "amount": 1, "tokens": ["SlowTimeToken"], "message": "Buy?"}, )" +
           entry + "]}";
}

// Price and amount go in without quotes, so the caller also picks the JSON type: 8 makes a number,
// "\"8\"" a string and null a null.
std::string TokensEntry(const std::string& name, const std::string& price, const std::string& amount) {
    return R"({"name": ")" + name + R"(", "kind": "tokens", "page": "Powerups", "title": "T", "picture": "P",)"
           R"( "price": )" + price + R"(, "amount": )" + amount + R"(, "tokens": ["StickyToken"], "message": "?"})";
}
}  // namespace

TEST(ShopCatalogue, AnEntryWithABadPriceOrAmountIsRefusedByNameAndTheRestStays) {
    struct Case {
        const char* what;
        std::string price, amount;
    };
    // Each row spoils one field and keeps the other valid (price 8 or amount 1), so a refusal can
    // only come from the spoiled one. 1e12 is well-formed JSON but far above 2147483647, the top
    // of a 32-bit int.
    const Case cases[] = {
        {"negative price", "-5", "1"},  {"zero price", "0", "1"},       {"fractional price", "7.5", "1"},
        {"price as text", "\"8\"", "1"}, {"NaN price", "\"NaN\"", "1"}, {"null price", "null", "1"},
        {"huge price", "1e12", "1"},    {"negative amount", "8", "-3"}, {"zero amount", "8", "0"},
        {"amount as text", "8", "\"three\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps an earlier refusal of the same name from satisfying
        // the check.
        engine::LogCapture log;
        const ShopCatalogue shop = ShopCatalogue::Parse(ShopWith(TokensEntry("BadEntry", c.price, c.amount)), "test");
        ASSERT_EQ(shop.entries.size(), 1u);
        EXPECT_EQ(shop.entries[0].name, "Good");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'BadEntry' is refused"));
    }
    // The control case: the same helper with sound values gives two entries and no log lines. This
    // shows that the refusals above come from the values and not from the shape of the helper's
    // text.
    engine::LogCapture log;
    const ShopCatalogue fine = ShopCatalogue::Parse(ShopWith(TokensEntry("Fine", "12", "3")), "test");
    ASSERT_EQ(fine.entries.size(), 2u);
    EXPECT_EQ(fine.entries[1].price, 12);
    EXPECT_EQ(fine.entries[1].amount, 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ShopCatalogue, EntriesMustFitTheirKind) {
    struct Case {
        const char* what;
        std::string entry;
    };
    // Left open on purpose: it ends in a comma, and each case adds its kind, its price and the
    // closing brace. The last two cases are written out whole because they change the page or
    // leave out the title, which this head already holds.
    const std::string head = R"({"name": "Odd", "page": "Themes", "title": "T", "picture": "P", "message": "?", )";
    const Case cases[] = {
        {"unknown kind", head + R"("kind": "hat", "price": 5})"},
        {"bundle without tokens", head + R"("kind": "bundle", "price": 5, "amount": 3, "tokens": []})"},
        {"theme without its owned item", head + R"("kind": "theme", "price": 5, "theme": "Beach"})"},
        {"theme without a theme", head + R"("kind": "theme", "price": 5, "tokens": ["BeachTheme"]})"},
        {"pack without a pack", head + R"("kind": "pack", "price": 5})"},
        {"theme with a broken window", head + R"("kind": "theme", "price": 5, "theme": "Beach", "tokens": ["BeachTheme"],)"
                                               R"( "window": {"recurrenceType": "Yearly", "beginDate": 1, "endDate": 2}})"},
        {"unknown page", R"({"name": "Odd", "page": "Hats", "title": "T", "picture": "P", "message": "?",)"
                         R"( "kind": "pack", "price": 5, "pack": "DessertPack"})"},
        {"no title", R"({"name": "Odd", "page": "Themes", "picture": "P", "message": "?", "kind": "pack",)"
                     R"( "price": 5, "pack": "DessertPack"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const ShopCatalogue shop = ShopCatalogue::Parse(ShopWith(c.entry), "test");
        EXPECT_EQ(shop.entries.size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Odd' is refused"));
    }
}

TEST(ShopCatalogue, AFileThatIsNotAShopGivesAnEmptyShop) {
    // The texts go wrong at different depths: a list where an object belongs, an object with
    // neither pages nor entries, and pages given as a string beside a well-formed entries list.
    for (const char* text : {"", "[1, 2]", R"({"currency": "Coins"})", R"({"currency": "Coins", "pages": "P",)"
                                                                       R"( "entries": []})"}) {
        engine::LogCapture log;
        const ShopCatalogue shop = ShopCatalogue::Parse(text, "broken.json");
        EXPECT_TRUE(shop.entries.empty()) << text;
        // No entry can be named here, so the error has to carry the source name that was passed to
        // Parse.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.json")) << text;
    }
}

TEST(ShopCatalogue, TheGamesShopLoadsWholeAndNamesOnlyWalletAssetsOfTheRightKind) {
    engine::LogCapture log;
    const ShopCatalogue shop = ShopCatalogue::Load(ContentDataDir() / "shop.json");
    const auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(wallet);
    // The capture began before both loads, so a line logged by either file fails the test.
    EXPECT_TRUE(log.Lines().empty());
    // Vector equality also fixes the order of the pages, not just which ones there are.
    EXPECT_EQ(shop.pages, (std::vector<std::string>{"Powerups", "Bundles", "Themes", "Packs"}));
    ASSERT_TRUE(wallet->Currency(shop.currency));
    for (const std::string& page : shop.pages) EXPECT_FALSE(shop.EntriesOn(page).empty()) << page;
    for (const ShopEntryDesign& entry : shop.entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_GT(entry.price, 0);
        switch (entry.kind) {
            case ShopEntryDesign::Kind::Tokens:
            case ShopEntryDesign::Kind::Bundle:
                for (const std::string& token : entry.tokens) EXPECT_TRUE(wallet->Currency(token)) << token;
                break;
            case ShopEntryDesign::Kind::Theme:
                // front() needs a non-empty list. A theme without tokens is refused in parsing,
                // which EntriesMustFitTheirKind checks.
                EXPECT_TRUE(wallet->OwnedItem(entry.tokens.front()));
                // Being an owned item is not enough, since packs are listed among the owned items
                // too; this rules out a theme entry that names a pack.
                EXPECT_FALSE(wallet->Pack(entry.tokens.front()));
                break;
            case ShopEntryDesign::Kind::Pack:
                EXPECT_TRUE(wallet->Pack(entry.pack));
                break;
        }
    }
}

TEST(ShopCatalogue, MorePowerupsForTheMoneyInBiggerPacks) {
    // A pack of many tokens costs less per token than a single one of the same kind.
    const ShopCatalogue shop = ShopCatalogue::Load(ContentDataDir() / "shop.json");
    for (const ShopEntryDesign& single : shop.entries) {
        if (single.kind != ShopEntryDesign::Kind::Tokens || single.amount != 1) continue;
        for (const ShopEntryDesign& pack : shop.entries) {
            // Only packs with the same token list are compared, because prices of different
            // powerups say nothing about each other.
            if (pack.kind != ShopEntryDesign::Kind::Tokens || pack.amount <= 1 || pack.tokens != single.tokens)
                continue;
            // Strictly less, so an equal unit price fails. A pack of 3 for 20 comes to about 6.67
            // each, which asks for a single price of at least 7.
            EXPECT_LT(static_cast<double>(pack.price) / pack.amount, single.price) << pack.name;
        }
    }
}

TEST(PowerupTuning, ABadValueIsRefusedByNameAndKeepsItsBuiltInValue) {
    const PowerupTuning builtIn;
    struct Case {
        const char* field;
        const char* text;
        // A pointer to member, so each row says which field to read and one loop can compare it in
        // both the parsed and the default object.
        float PowerupTuning::*value;
    };
    // The two slowScale rows lie on either side of the accepted range, at 0 and at 1.5. 1e39 is a
    // valid JSON number but above the largest float, about 3.4e38. The last row leaves duration
    // out altogether, which has to be reported like a bad value.
    const Case cases[] = {
        {"slowTime.duration", R"({"slowTime": {"duration": -1, "slowScale": 0.5, "recoverSeconds": 1}})",
         &PowerupTuning::slowTimeDuration},
        {"slowTime.slowScale", R"({"slowTime": {"duration": 3, "slowScale": 1.5, "recoverSeconds": 1}})",
         &PowerupTuning::slowScale},
        {"slowTime.slowScale", R"({"slowTime": {"duration": 3, "slowScale": 0, "recoverSeconds": 1}})",
         &PowerupTuning::slowScale},
        {"slowTime.recoverSeconds", R"({"slowTime": {"duration": 3, "slowScale": 0.5, "recoverSeconds": "x"}})",
         &PowerupTuning::slowRecoverSeconds},
        {"scoreMultiplier.factor", R"({"scoreMultiplier": {"duration": 3, "factor": 1e39}})",
         &PowerupTuning::scoreMultiplierFactor},
        {"scoreMultiplier.duration", R"({"scoreMultiplier": {"factor": 2}})", &PowerupTuning::scoreMultiplierDuration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const PowerupTuning t = PowerupTuning::Parse(c.text, "powerups.json");
        EXPECT_EQ(t.*(c.value), builtIn.*(c.value));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("powerups.json: ") + c.field));
    }
}

TEST(PowerupTuning, TheGamesValuesLoadAndTheCurveHoldsThenRecovers) {
    engine::LogCapture log;
    const PowerupTuning t = PowerupTuning::Load(ContentDataDir() / "powerups.json");
    EXPECT_TRUE(log.Lines().empty());
    // Time 0 on the curve is the end of the hold. With a duration of 3 and a recovery of 1 it
    // would stay at slowScale from -3 to 0 and be back at 1 by time 1.
    const engine::AnimationCurve curve = t.SlowTimeCurve();
    EXPECT_FLOAT_EQ(curve.Evaluate(-t.slowTimeDuration), t.slowScale);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), t.slowScale);
    EXPECT_FLOAT_EQ(curve.Evaluate(t.slowRecoverSeconds), 1);
    // Without this a flat curve at 1 would pass the three checks above.
    EXPECT_LT(t.slowScale, 1);
}
