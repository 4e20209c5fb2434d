/*
 * Checks that the analytics file can be read back: events come out oldest first across the current
 * and the rotated file, and what cannot be read is counted instead of stopping the read. Damage is
 * counted at two levels, single lines that are no event and whole files that cannot be read. Each
 * test works in its own temporary data folder, from which the file paths follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/TempDataFolder.h"
#include "platform/analytics/AnalyticsFile.h"

namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsFile;

std::vector<std::string> Names(const AnalyticsFile::Contents& contents) {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : contents.events) names.push_back(e.name);
    return names;
}

TEST(AnalyticsFileRead, WhatWasWrittenReadsBackOldestFirstAcrossTheRotation) {
    engine::test::TempDataFolder data;
    AnalyticsFile file(300);  // a small cap, so a few events rotate
    std::vector<AnalyticsEvent> written;
    for (int i = 0; i < 6; ++i) {
        // The text holds a letter outside ASCII, a quote and a line break. Since the file keeps
        // one event per line, the break has to be escaped or it would split the event in two.
        written.push_back(
            {"event" + std::to_string(i), {{"text", std::string("é\"\n")}, {"n", int64_t{-i}}}});
        file.LogEvent(written.back());
    }
    ASSERT_TRUE(std::filesystem::exists(AnalyticsFile::RotatedPath()));
    const AnalyticsFile::Contents contents = file.ReadAll();
    EXPECT_TRUE(contents.found);
    EXPECT_EQ(contents.unreadableLines, 0);
    ASSERT_FALSE(contents.events.empty());
    // The rotation dropped the oldest; what is left is the newest, in order.
    const size_t first = written.size() - contents.events.size();
    for (size_t i = 0; i < contents.events.size(); ++i) {
        EXPECT_EQ(contents.events[i].name, written[first + i].name);
        EXPECT_EQ(contents.events[i].parameters, written[first + i].parameters);
    }
}

TEST(AnalyticsFileRead, LinesThatAreNoEventAreCountedAndLeftOut) {
    engine::test::TempDataFolder data;
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> names;
        int unreadable;
    };
    // Its first 12 characters, used for the cut line, end just after the event's name, leaving an
    // object that is never closed. The case with 5000 open brackets checks that deep nesting
    // counts as one bad line too and does not bring the reader down.
    const std::string good = R"({"event":"a","parameters":{"x":1}})";
    const std::vector<Case> cases = {
        {"nothing at all", "", {}, 0},
        {"blank lines", "\n\n" + good + "\n\n", {"a"}, 0},
        {"a line cut short by a crash", good + "\n" + good.substr(0, 12), {"a"}, 1},
        {"not JSON", "hello\n" + good + "\n", {"a"}, 1},
        {"a number that is not whole",
         R"({"event":"b","parameters":{"x":1.5}})"
         "\n" +
             good,
         {"a"},
         1},
        {"no parameters",
         R"({"event":"b"})"
         "\n" +
             good,
         {"a"},
         1},
        {"a list", "[1,2]\n" + good, {"a"}, 1},
        {"nested too deep", std::string(5000, '[') + "\n" + good, {"a"}, 1},
        {"no line ending at the end", good + "\n" + good, {"a", "a"}, 0},
    };
    for (const Case& c : cases) {
        { std::ofstream(AnalyticsFile::Path(), std::ios::binary | std::ios::trunc) << c.text; }
        // The block above has closed the stream by now, so the whole text is on disk before it is
        // read.
        const AnalyticsFile::Contents contents = AnalyticsFile().ReadAll();
        EXPECT_TRUE(contents.found) << c.label;
        EXPECT_EQ(Names(contents), c.names) << c.label;
        EXPECT_EQ(contents.unreadableLines, c.unreadable) << c.label;
    }
}

TEST(AnalyticsFileRead, MissingFilesAreNotFoundAndOnesThatCannotBeReadAreCounted) {
    engine::test::TempDataFolder data;
    const AnalyticsFile::Contents none = AnalyticsFile().ReadAll();
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.events.empty());

    std::filesystem::create_directory(AnalyticsFile::Path());  // a folder where the file should be
    { std::ofstream(AnalyticsFile::RotatedPath()) << std::string(5000, 'x'); }  // far beyond 4 x the cap
    // With a cap of 1000 the size limit is 4000 bytes, which the 5000 written to the rotated file
    // exceed. Both paths exist, so the result says found, yet neither yields an event.
    const AnalyticsFile::Contents broken = AnalyticsFile(1000).ReadAll();
    EXPECT_TRUE(broken.found);
    EXPECT_EQ(broken.unreadableFiles, 2);
    EXPECT_TRUE(broken.events.empty());
}

}  // namespace
