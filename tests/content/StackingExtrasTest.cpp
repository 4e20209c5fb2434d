/*
 * Builds a throwaway content folder with pack, seasonal, wind and wallet files and checks what
 * StackingExtras takes from them. A fault has to stay local: a bad pack is skipped with a single
 * error naming its file, and a bad season or wind value is left out while the others are kept.
 * Loading fills the packs inside the wallet that is passed in, while seasons and wind come back in
 * the returned object. The last test runs the same loading over the game's real content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/StackingExtras.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/WalletData.h"
#include "game/stacking/IngredientPack.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 2\"></svg>";

// Pancake asks to be a start part so that the first test can check that the loader turns this off.
// Both pictures are among the files that SetUp writes.
const std::string kGoodPack = R"({"ingredients": [
    {"name": "BaconStrip", "type": "Meat", "outline": "box", "width": 1.9, "height": 0.14, "mass": 0.5,
     "picture": "packs/bacon.svg"},
    {"name": "Pancake", "type": "None", "outline": "ellipse", "width": 1.7, "height": 0.3, "startPart": true,
     "picture": "packs/pancake.svg"}]})";

// A content folder of its own: data/ and art/ with two pictures.
class StackingExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string; the pattern holds
        // the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "crumbtower-extras-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "data" / "packs");
        fs::create_directories(root_ / "art" / "packs");
        Write("art/packs/bacon.svg", kSvg);
        Write("art/packs/pancake.svg", kSvg);
        // The prefs are static and shared between tests, so they are cleared on both sides of each
        // one.
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        fs::remove_all(root_);
        engine::PlayerPrefs::DeleteAll();
    }

    void Write(const std::string& relative, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next call reads it. It does not create folders; SetUp has to have made them.
        std::ofstream(root_ / relative) << text;
    }
    fs::path PackFile() const { return root_ / "data" / "packs" / "BreakfastPack.json"; }

    std::shared_ptr<IngredientPack> NewPack() const {
        auto pack = std::make_shared<IngredientPack>();
        pack->name = "BreakfastPack";
        return pack;
    }

    fs::path root_;
};

TEST_F(StackingExtrasTest, AGoodPackFileGivesThePackItsPartsAndLoadsIt) {
    Write("data/packs/BreakfastPack.json", kGoodPack);
    // Stored under the pack's own name. SetUp has just cleared the prefs, so without this line
    // Enabled() would depend on a default.
    engine::PlayerPrefs::SetInt("BreakfastPack", 1);
    const auto pack = NewPack();
    engine::LogCapture log;
    EXPECT_TRUE(StackingExtras::LoadPack(*pack, PackFile(), root_ / "art"));
    EXPECT_EQ(log.Count("BreakfastPack"), 0);
    EXPECT_TRUE(pack->IsLoaded());
    EXPECT_TRUE(pack->Enabled());
    // ASSERT and not EXPECT, because the lines below index into the list.
    ASSERT_EQ(pack->ingredients.size(), 2u);
    EXPECT_EQ(pack->ingredients[0].recipe().name(), "BaconStrip");
    // A game always starts on a part of the scene's own.
    EXPECT_FALSE(pack->ingredients[1].startPart());
}

TEST_F(StackingExtrasTest, ABadPackFileIsSkippedWithOneErrorNamingIt) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    // The faults run from the file down to a single picture. The "packs" picture names a folder
    // that does exist under art, so existing is not enough to count as a picture.
    for (const Case& c : {
             Case{"missing", nullptr},
             Case{"not JSON", "{\"ingredients\": [ {\"name\": "},
             Case{"a list, not an object", "[1, 2]"},
             Case{"a picture that does not exist",
                  R"({"ingredients": [{"name": "Hash", "type": "None", "picture": "packs/hash-brown.svg"}]})"},
             Case{"a picture outside the art folder",
                  R"({"ingredients": [{"name": "Hash", "type": "None", "picture": "../data/packs/x.svg"}]})"},
             Case{"a picture that is no SVG",
                  R"({"ingredients": [{"name": "Hash", "type": "None", "picture": "packs"}]})"},
             Case{"no picture", R"({"ingredients": [{"name": "Hash", "type": "None"}]})"},
             Case{"no ingredients", R"({"ingredients": []})"},
         }) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case wrote; for a file that is not there, remove just returns
        // false.
        fs::remove(PackFile());
        if (c.text) Write("data/packs/BreakfastPack.json", c.text);
        const auto pack = NewPack();
        engine::LogCapture log;
        EXPECT_FALSE(StackingExtras::LoadPack(*pack, PackFile(), root_ / "art"));
        EXPECT_FALSE(pack->IsLoaded());
        // A pack must not be left half filled when a later ingredient or picture turns out bad.
        EXPECT_TRUE(pack->ingredients.empty());
        int errors = 0;
        // The comparison adds 1 for an error line and 0 for any other.
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1);
        // Counts lines of every level, so the path may not turn up in a second message of lower
        // level either.
        EXPECT_EQ(log.Count(PackFile().string()), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the pack is skipped"));
    }
}

TEST_F(StackingExtrasTest, OnlyTheBrokenPackIsSkippedAndSeasonalAndWindFilesAreRead) {
    Write("data/packs/BreakfastPack.json", "not json");
    Write("data/packs/DessertPack.json", kGoodPack);
    // The second interval has a sound ingredient and an existing picture, so only its recurrence
    // type can get it refused.
    Write("data/seasonal-ingredients.json", R"({"intervals": [
        {"window": {"recurrenceType": "Annual", "beginDate": 296, "endDate": 309},
         "ingredients": [{"name": "PumpkinSlice", "type": "None", "picture": "packs/pancake.svg"}]},
        {"window": {"recurrenceType": "Fortnightly", "beginDate": 0, "endDate": 1},
         "ingredients": [{"name": "Odd", "type": "None", "picture": "packs/pancake.svg"}]}]})");
    Write("data/wind.json", R"({"HalloweenStackingGame": {"windStrength": -60}, "Other": {"windStrength": "x"}})");
    Write("data/wallet.json", R"({"currencies": [{"name": "Coins", "payoutSubtype": "coins", "count": 0}],
        "ownedItems": [
          {"name": "BreakfastPack", "payoutSubtype": "pack_breakfast", "purchased": true, "kind": "ingredientPack"},
          {"name": "DessertPack", "payoutSubtype": "pack_dessert", "purchased": true, "kind": "ingredientPack"}]})");
    const auto wallet = WalletData::Load(root_ / "data" / "wallet.json");
    ASSERT_TRUE(wallet);
    // Started after the wallet has loaded, so the counts below cover the extras alone.
    engine::LogCapture log;
    const StackingExtras extras = StackingExtras::Load(root_ / "data", root_ / "art", &*wallet);
    EXPECT_FALSE(wallet->Pack("BreakfastPack")->IsLoaded());
    EXPECT_TRUE(wallet->Pack("DessertPack")->IsLoaded());
    EXPECT_EQ(log.Count("BreakfastPack.json"), 1);
    ASSERT_EQ(extras.seasonal.size(), 1u);  // the entry with a window of no known kind is refused
    EXPECT_EQ(extras.seasonal[0].sandwichParts.size(), 1u);
    // Intervals are counted from 0, so [1] is the second one, the Fortnightly window.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "intervals[1].window"));
    // Comparing the whole map also shows that "Other", whose strength is text, left no entry
    // behind.
    EXPECT_EQ(extras.windByScene, (std::map<std::string, float, std::less<>>{{"HalloweenStackingGame", -60.f}}));
}

TEST(StackingExtrasContent, EveryPackOfTheWalletAndEverySeasonLoadsWithItsPictures) {
    const auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(wallet);
    engine::LogCapture log;
    const StackingExtras extras = StackingExtras::Load(ContentDataDir(), ContentArtDir(), &*wallet);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Lines().front().text;
    int packs = 0;
    for (const auto& item : wallet->ownedItems) {
        const auto pack = wallet->Pack(item->name);
        // Owned items that are not packs, such as themes, give null here and are passed over.
        if (!pack) continue;
        ++packs;
        SCOPED_TRACE(pack->name);
        EXPECT_TRUE(pack->IsLoaded());
        EXPECT_GE(pack->ingredients.size(), 3u);
    }
    // Guards the loop above: if no item counted as a pack, its checks would never run and the test
    // would still pass.
    EXPECT_GE(packs, 2);
    EXPECT_GE(extras.seasonal.size(), 2u);
    // at() throws when the scene has no wind entry, so a missing entry fails the test instead of
    // reading as 0.
    EXPECT_LT(extras.windByScene.at("HalloweenStackingGame"), 0);
}
}  // namespace
