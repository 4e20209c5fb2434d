/*
 * Checks how the 28-day run and the links are read from JSON text, both for good data and for data
 * that must be turned away. The shipped wallet is loaded first, because the run's currencies and
 * themes are checked against it. Run texts then go through the parser, which answers with an
 * optional run and an error string. The links test takes the longer way, through a settings file
 * on disk, and also reads the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/ContentPaths.h"
#include "content/DailyLoginRun.h"
#include "content/GameSettings.h"
#include "content/TermsAndLinks.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"
#include "game/economy/WalletData.h"

namespace {
// A run of 28 days: `day` (text of one day's JSON) on every day, with `last` on the 28th.
std::string RunOf(const std::string& day, const std::string& last) {
    // The loop adds 27 copies of `day`, each with its comma, and `last` follows without one, so
    // the array holds 28 entries and stays valid JSON.
    std::string days;
    for (int i = 1; i < 28; ++i) days += day + ",";
    return "{\"days\": [" + days + last + "]}";
}
const std::string kDay = R"({"icon": "CoinIcon", "rewards": [{"description": "20 coins", "reward": "Coins", "amount": 20}]})";
// Differs from an ordinary day by its "themes". The accepted case rests on it, so "SpaceTheme" has
// to remain a theme of the shipped wallet.
const std::string kLast =
    R"({"icon": "DailyGift", "rewards": [{"description": "c", "reward": "Coins", "amount": 5}], "themes": ["SpaceTheme"]})";
}  // namespace

TEST(DailyLoginRun, TheShippedRunHas28DaysAndATheme) {
    auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(wallet);
    std::string error;
    const auto run = DailyLoginRun::Load(ContentDataDir() / "daily.json", *wallet, error);
    ASSERT_TRUE(run) << error;
    ASSERT_EQ(run->days.size(), 28u);
    EXPECT_FALSE(run->days.back()->potentialThemes.empty());
}

TEST(DailyLoginRun, AFileThatCannotBeUsedIsRefusedWithTheDayAndTheFault) {
    auto wallet = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(wallet);
    struct Case {
        std::string text;
        // Null means the text must be accepted; otherwise a piece of the message that must come
        // back.
        const char* error;
    };
    const std::string noReward = R"({"icon": "CoinIcon", "rewards": []})";
    // Where all of the first 27 days carry the same fault, the message names day 1, the first of
    // them. Amounts 0 and -5 are whole numbers and fail on the minimum, while 1.5 and 1e12, which
    // is beyond a 32-bit integer, fail earlier as the wrong type or range. BreakfastPack is a pack
    // of the wallet, which does not make it a theme.
    for (const Case& c :
         {Case{RunOf(kDay, kLast), nullptr},
          Case{"not json", "is not valid JSON"},
          Case{R"({"days": {}})", "'days' must be an array"},
          Case{"{\"days\": [" + kDay + "]}", "the run has 1 days, not 28"},
          Case{RunOf(kDay, kDay), "day 28: the last day must name the theme it grants"},
          Case{RunOf(noReward, kLast), "day 1: the day has no reward for its button to show"},
          Case{RunOf(R"({"icon": "x", "rewards": [{"description": "", "reward": "Gems", "amount": 1}]})", kLast),
               "day 1: reward 'Gems' is no currency of the wallet"},
          Case{RunOf(R"({"icon": "x", "rewards": [{"description": "", "reward": "Coins", "amount": 0}]})", kLast),
               "day 1: amount 0 is below 1"},
          Case{RunOf(R"({"icon": "x", "rewards": [{"description": "", "reward": "Coins", "amount": -5}]})", kLast),
               "amount -5 is below 1"},
          Case{RunOf(R"({"icon": "x", "rewards": [{"description": "", "reward": "Coins", "amount": 1.5}]})", kLast),
               "'amount' has the wrong type or range"},
          Case{RunOf(R"({"icon": "x", "rewards": [{"description": "", "reward": "Coins", "amount": 1e12}]})", kLast),
               "'amount' has the wrong type or range"},
          Case{RunOf(kDay, R"({"icon": "x", "rewards": [{"description": "", "reward": "Coins", "amount": 1}],
                              "themes": ["BreakfastPack"]})"),
               "day 28: theme 'BreakfastPack' is no theme of the wallet"}}) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        const auto run = DailyLoginRun::Parse(c.text, *wallet, error);
        EXPECT_EQ(run.has_value(), c.error == nullptr) << error;
        if (c.error) {
            // A search rather than a comparison, since some cases give only part of the message:
            // "amount -5 is below 1" leaves out the day.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(TermsAndLinks, AnAddressThatIsNotHttpsStaysShut) {
    engine::test::TempFolder folder;
    const auto path = folder.Path() / "settings.json";
    // The raw string needs its own delimiter because the text contains a bracket followed by a
    // quote, which would end a plain raw string early. The stream is a temporary, so the file is
    // flushed and closed before it is loaded below.
    std::ofstream(path) << R"json({"privacy policy": "javascript:alert(1)", "store page": "https://example.com/get",
                              "terms date": "2026-02-01T00:00:00"})json";
    engine::LogCapture log;
    const TermsAndLinks links = TermsAndLinks::FromSettings(GameSettings::Load(path));
    EXPECT_EQ(links.privacyPolicy, "");
    EXPECT_EQ(links.storePage, "https://example.com/get");
    EXPECT_EQ(links.termsDate, "2026-02-01T00:00:00");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"privacy policy\" is 'javascript:alert(1)', not an https://"));
}
