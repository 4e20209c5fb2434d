/*
 * Checks how a file name pattern for numbered frames is parsed and filled in. Parse either yields
 * a pattern, whose For puts a frame number in place of %d, or yields nothing and leaves a message
 * in the error string. The first test covers accepted patterns, the second the refused ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FramePattern.h"

TEST(FramePattern, PutsTheFrameNumberWhereTheDIs) {
    struct Case {
        const char* pattern;
        bool hasFrameNumber;
        const char* at42;
    };
    // A doubled percent sign becomes one in the result, so "100%%-%d.png" gives "100%-42.png" for
    // frame 42. A pattern without %d is accepted too and comes back without a number.
    for (const Case& c : {Case{"shot-%d.png", true, "shot-42.png"}, Case{"%d.png", true, "42.png"},
                          Case{"shots/frame%d", true, "shots/frame42"},
                          Case{"100%%-%d.png", true, "100%-42.png"}, Case{"%d%%.png", true, "42%.png"},
                          Case{"plain.png", false, "plain.png"}, Case{"half%%.png", false, "half%.png"}}) {
        SCOPED_TRACE(c.pattern);
        std::string error;
        const auto p = FramePattern::Parse(c.pattern, error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->hasFrameNumber(), c.hasFrameNumber);
        EXPECT_EQ(p->For(42), c.at42);
    }
}

TEST(FramePattern, RefusesEveryOtherConversion) {
    struct Case {
        const char* pattern;
        const char* fragment;
    };
    // The message quotes only the character right after the percent sign, so "%5d" is reported as
    // '%5'. In "%%%s" the first two signs form a literal percent, which leaves %s to be refused.
    for (const Case& c :
         {Case{"%s.png", "'%s'"}, Case{"shot-%n.png", "'%n'"}, Case{"%x", "'%x'"}, Case{"%5d.png", "'%5'"},
          Case{"%ld.png", "'%l'"}, Case{"%-d", "'%-'"}, Case{"shot%", "a '%' at the end"},
          Case{"%d-%d.png", "a second %d"}, Case{"%%%s", "'%s'"}}) {
        SCOPED_TRACE(c.pattern);
        std::string error;
        EXPECT_FALSE(FramePattern::Parse(c.pattern, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}
