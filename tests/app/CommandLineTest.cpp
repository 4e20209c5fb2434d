/*
 * Pins down what CommandLine::Parse accepts and how it refuses. Accepted lines are checked field
 * by field, including fields that must keep their default. Refused lines must give an empty result
 * and a message containing a fixed fragment, so the rest of the wording can change freely. Most
 * tests run a table of argument lists through one loop, and each failure prints an argument or the
 * message to show which row broke.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ReadsTheHeadlessContractOptions) {
    std::string error;
    auto c = CommandLine::Parse({"--headless", "--autoplay", "--seed", "7", "--games", "3", "--data-dir", "/tmp/x",
                                 "--skill", "1", "--max-game-seconds", "120"},
                                error);
    // ASSERT stops the test here; with EXPECT the lines below would dereference an empty result.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless);
    EXPECT_TRUE(c->autoplay);
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(c->games, 3);
    EXPECT_EQ(c->dataDir, "/tmp/x");
    // 1 is the top of the accepted range; the next test has 1.5 refused.
    EXPECT_EQ(c->skill, 1.f);
    EXPECT_EQ(c->maxGameSeconds, 120.f);
}

TEST(CommandLine, RefusesMistakesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Each row is meant to fail for one reason, so the other options in it are there to get past
    // earlier checks: "--every 0" comes with a usable --screenshot, and the empty --password-file
    // comes with a --games-service. 2000000000 still fits a 32-bit int, so its "at most" has to
    // come from a limit on the games and not from overflow. "1e9" counts as a number that is too
    // large, while "inf" is refused as no number.
    for (const Case& c : {Case{{"--seed"}, "needs a value"}, Case{{"--seed", "x7"}, "whole number"},
                          Case{{"--games", "0"}, "positive"}, Case{{"--skill", "1.5"}, "between 0 and 1"},
                          Case{{"--bogus"}, "unknown option"}, Case{{"--max-game-seconds", "-3"}, "positive"},
                          Case{{"--games", "2000000000"}, "at most"}, Case{{"--max-game-seconds", "1e9"}, "at most"},
                          Case{{"--max-game-seconds", "inf"}, "needs a number"},
                          Case{{"--every", "0", "--screenshot", "s%d.png"}, "positive"},
                          Case{{"--every", "10"}, "--every needs --screenshot"},
                          Case{{"--screenshot", "shot.png", "--every", "10"}, "needs a %d"},
                          Case{{"--screenshot", "shot-%s.png"}, "'%s'"},
                          Case{{"--screenshot", "%d-%d.png"}, "a second %d"},
                          Case{{"--script"}, "needs a value"},
                          Case{{"--script", ""}, "--script needs a file name"},
                          Case{{"--screenshot", ""}, "--screenshot needs a file name"},
                          Case{{"--script", "a.txt", "--autoplay"}, "pick one"},
                          Case{{"--replay", "r.rec", "--script", "a.txt"}, "pick one"},
                          Case{{"--script", "a.txt", "--record", "r.rec"}, "--record"},
                          Case{{"--data-dir", ""}, "--data-dir needs a folder name"},
                          Case{{"--cloud-dir", ""}, "--cloud-dir needs a folder name"},
                          Case{{"--games-service", "ftp://x"}, "http:// or https://"},
                          Case{{"--games-service", "http://"}, "no usable host"},
                          Case{{"--games-service", "http://user@host"}, "no usable host"},
                          Case{{"--games-service", "http://h/p?q=1"}, "a query or spaces"},
                          Case{{"--password-file", "p.txt"}, "needs one"},
                          Case{{"--games-service", "http://h", "--password-file", ""}, "needs a file name"}}) {
        // A fresh string per row, so a message from an earlier row cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(CommandLine, ReadsTheNetworkTimeOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* server;
        const char* nowUtc;  // null: no --now
    };
    // Moments are expected in UTC with seven fractional digits. A time without a zone is read as
    // UTC and a bare date as its midnight. Offsets are taken off: 10:00:00.25+02:00 becomes
    // 08:00:00.25, and 00:00:00-05:30 becomes 05:30:00.
    const std::vector<Case> cases = {
        {{"--network-time"}, "", nullptr},
        {{"--time-server", "time.example:4123"}, "time.example:4123", nullptr},
        {{"--now", "2026-12-24T10:00:00Z"}, "", "2026-12-24T10:00:00.0000000Z"},
        {{"--now", "2026-12-24T10:00:00"}, "", "2026-12-24T10:00:00.0000000Z"},
        {{"--now", "2026-12-24"}, "", "2026-12-24T00:00:00.0000000Z"},
        {{"--now", "2026-12-24T10:00:00.25+02:00"}, "", "2026-12-24T08:00:00.2500000Z"},
        {{"--now", "2036-03-01T00:00:00-05:30"}, "", "2036-03-01T05:30:00.0000000Z"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(parsed) << c.args[0] << ": " << error;
        // Naming a server or a moment must not switch network time on by itself; just the first
        // row expects it.
        EXPECT_EQ(parsed->networkTime, c.args[0] == "--network-time");
        EXPECT_EQ(parsed->timeServer, c.server);
        // Has to be an ASSERT, since the comparison below dereferences `now`.
        ASSERT_EQ(parsed->now.has_value(), c.nowUtc != nullptr) << c.args.back();
        if (c.nowUtc) {
            EXPECT_EQ(parsed->now->ToString(), c.nowUtc) << c.args.back();
        }
    }
}

TEST(CommandLine, RefusesABadTimeServerOrMoment) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Month 13 and the offset +99:00 have the right shape but impossible values, so checking the
    // pattern alone would not pass these rows. 99999 is above 65535, the highest port.
    for (const Case& c : {Case{{"--time-server"}, "needs a value"}, Case{{"--time-server", "host:99999"}, "port"},
                          Case{{"--time-server", ""}, "host"}, Case{{"--now", "yesterday"}, "ISO-8601"},
                          Case{{"--now", "2026-13-01T00:00:00Z"}, "ISO-8601"},
                          Case{{"--now", "2026-12-24T10:00:00+99:00"}, "ISO-8601"}, Case{{"--now"}, "needs a value"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.back();
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

// A series needs a %d in the file name, which the refusal test above checks from the other side.
TEST(CommandLine, ReadsAScriptedPictureSeries) {
    std::string error;
    auto c = CommandLine::Parse({"--script", "play.txt", "--screenshot", "out/shot-%d.png", "--every", "30",
                                 "--frames", "300"},
                                error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->scriptFile, "play.txt");
    EXPECT_EQ(c->screenshotFile, "out/shot-%d.png");
    EXPECT_EQ(c->every, 30);
    EXPECT_EQ(c->frames, 300);

    // Without --every and --frames there is no picture interval and no frame limit, so neither may
    // pick up a value from --script.
    auto plain = CommandLine::Parse({"--headless", "--script", "play.txt"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->every, 0);
    EXPECT_FALSE(plain->frames) << "a script run lasts as long as its script unless told";
}

TEST(CommandLine, ReadsTheWindowsRendererAndMeasuringOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string renderer, frameLog;
        float quitAfter;
    };
    // The empty row checks the defaults, and the last row shows that "auto" can also be asked for
    // by name. 0.5 is exact in binary, so comparing floats with EXPECT_EQ holds.
    for (const Case& k : {Case{{}, "auto", "", 0}, Case{{"--renderer", "gl"}, "gl", "", 0},
                          Case{{"--renderer", "software", "--frame-log", "f.txt", "--quit-after", "60"}, "software",
                               "f.txt", 60},
                          Case{{"--quit-after", "0.5", "--renderer", "auto"}, "auto", "", 0.5f}}) {
        std::string error;
        const auto c = CommandLine::Parse(k.args, error);
        ASSERT_TRUE(c) << error;
        EXPECT_EQ(c->renderer, k.renderer);
        EXPECT_EQ(c->frameLog, k.frameLog);
        EXPECT_EQ(c->quitAfter, k.quitAfter);
    }
    // These rows carry no fragment: the message has to name the option at fault, which is the
    // first argument of each. They cover an unknown renderer, missing values, and zero, negative
    // and non-numeric times.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--renderer", "vulkan"},
                                                {"--renderer"}, {"--quit-after", "0"}, {"--quit-after", "-2"},
                                                {"--quit-after", "soon"}, {"--frame-log"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
    }
    // The option also has to appear in the help text, so it cannot be dropped there unnoticed.
    EXPECT_NE(std::string(CommandLine::Usage()).find("--renderer R"), std::string::npos);
}

TEST(CommandLine, ReadsTheModifierListAndRefusesUnknownNames) {
    std::string error;
    auto c = CommandLine::Parse({"--modifiers", "Hardcore,Flipcamera"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->modifiers, (std::vector<GameplayModifiers>{GameplayModifiers::Hardcore, GameplayModifiers::Flipcamera}));
    // Names are matched with their case, so "hardcore" fails. An empty list, a trailing comma and
    // a doubled comma each leave an empty item, which is refused and not skipped.
    for (const char* bad : {"", "Hardcore,", "hardcore", "Hardcore,,Flipcamera", "Slowtime"}) {
        // The string is shared by all rounds; without the clear, the message of the round before
        // could pass the check below.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse({"--modifiers", bad}, error)) << bad;
        EXPECT_NE(error.find("--modifiers"), std::string::npos) << bad;
    }
}

TEST(CommandLine, TheBotSpendsPowerupsOnlyWhenItPlays) {
    std::string error;
    auto c = CommandLine::Parse({"--headless", "--autoplay", "--bot-powerups"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->botPowerups);
    // The same line without --autoplay is refused, and the message has to name the option that is
    // lacking.
    EXPECT_FALSE(CommandLine::Parse({"--headless", "--bot-powerups"}, error));
    EXPECT_NE(error.find("--autoplay"), std::string::npos);
}

TEST(CommandLine, ReadsTheAdOptionsAndRefusesOutOfRangeSettings) {
    std::string error;
    auto c = CommandLine::Parse({"--headless", "--autoplay", "--bot-continue", "--ads", "fill=0.8,fail=0.1,seconds=5"},
                                error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->botContinue);
    // The settings are kept as the text that was given, although the rows below show that Parse
    // already checks their values.
    EXPECT_EQ(c->ads, "fill=0.8,fail=0.1,seconds=5");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The fill and seconds rows expect the offending value in the message, so it tells the user
    // which setting to change. The last row includes --autoplay, so the one thing left to refuse
    // is recording a run with --bot-continue.
    for (const Case& k : {Case{{"--ads", "fill=2"}, "--ads: fill is 2, outside 0 to 1"},
                          Case{{"--ads", "seconds=-1"}, "--ads: seconds is -1"}, Case{{"--ads"}, "needs a value"},
                          Case{{"--ads", "fast"}, "unknown item 'fast'"},
                          Case{{"--headless", "--bot-continue"}, "needs --autoplay"},
                          Case{{"--headless", "--autoplay", "--bot-continue", "--record", "r.rec"}, "cannot be recorded"}}) {
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(k.args, error)) << k.args[0];
        EXPECT_NE(error.find(k.error), std::string::npos) << error;
    }
}
