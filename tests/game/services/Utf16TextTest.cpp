/*
 * Pins the conversion between UTF-8 bytes and UTF-16 units. Units survive the trip through bytes
 * even when they hold unpaired surrogates, while malformed bytes become U+FFFD and can't be
 * recovered. File contents go through a further step that picks the encoding from a byte order
 * mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/Utf16Text.h"

namespace Velmora {
namespace {

TEST(Utf16Text, WellFormedTextKeepsItsBytesAndUnits) {
    const std::string text = "a é 語 🍞";
    const std::u16string units = Utf16Text::FromUtf8(text);
    EXPECT_EQ(units, u"a é 語 🍞");
    EXPECT_EQ(Utf16Text::ToUtf8(units), text);
}

TEST(Utf16Text, AnySequenceOfUnitsSurvivesTheTripThroughBytes) {
    const std::vector<std::u16string> sequences = {
        {0xD800},                  // a high surrogate alone
        {0xDFFF, u'x'},            // a low one alone
        {0xDC00, 0xD800},          // the wrong order
        {0xD83C, 0xDF5E, 0xD83C},  // a pair and then a stray half
        {0x0000, 0xFFFF, 0xFFFD},
    };
    for (const std::u16string& units : sequences)
        EXPECT_EQ(Utf16Text::FromUtf8(Utf16Text::ToUtf8(units)), units);
    // A lone surrogate is written as a three-byte sequence, which strict UTF-8 forbids, so other
    // readers may reject such text.
    EXPECT_EQ(Utf16Text::ToUtf8(std::u16string{0xD800}), "\xED\xA0\x80");
}

TEST(Utf16Text, MalformedBytesBecomeReplacementCharacters) {
    // The number of replacements matters: a cut-off E8 AA gives one, C0 AF gives one for each
    // byte, and the overlong E0 80 AF gives one for all three.
    struct Case {
        std::string bytes;
        std::u16string units;
    };
    for (const Case& c : {Case{"\xFF", u"\uFFFD"}, Case{"a\x80z", u"a\uFFFDz"}, Case{"\xE8\xAA", u"\uFFFD"},
                          Case{"\xC0\xAF", u"\uFFFD\uFFFD"}, Case{"\xE0\x80\xAF", u"\uFFFD"},
                          Case{"\xF4\x90\x80\x80", u"\uFFFD"}}) {
        EXPECT_EQ(Utf16Text::FromUtf8(c.bytes), c.units);
    }
}

TEST(Utf16Text, AByteOrderMarkChoosesTheEncodingAndIsDropped) {
    EXPECT_EQ(Utf16Text::FromFileBytes("\xEF\xBB\xBFhi"), u"hi");
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    EXPECT_EQ(Utf16Text::FromFileBytes(std::string("\xFF\xFEh\0i\0", 6)), u"hi");
    EXPECT_EQ(Utf16Text::FromFileBytes(std::string("\xFE\xFF\0h\0i", 6)), u"hi");
    // Five bytes leave half a unit after the mark and the h, and that half becomes U+FFFD.
    EXPECT_EQ(Utf16Text::FromFileBytes(std::string("\xFF\xFEh\0i", 5)), u"h\uFFFD");
    EXPECT_EQ(Utf16Text::FromFileBytes("plain"), u"plain");
}

}  // namespace
}  // namespace Velmora
