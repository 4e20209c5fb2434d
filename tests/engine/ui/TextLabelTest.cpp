/*
 * Checks a label's markup, colour and shared gradient on labels built directly, with no engine
 * running. Markup is parsed into runs of visible text, each with a bold and an underline flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/TextLabel.h"

using namespace engine;

TEST(TextLabel, RichTextSplitsIntoStyledRuns) {
    struct Case {
        const char* text;
        std::vector<TextLabel::Run> expected;
    };
    // Closing tags may come in any order, tag case does not matter, and an unclosed tag lasts to
    // the end. A stray </b> is dropped, while <i> and a bare < stay as text.
    const Case cases[] = {
        {"<b>Best</b> <u>12</u>", {{"Best", true, false}, {" ", false, false}, {"12", false, true}}},
        {"<u><b>Welcome back</u></b>", {{"Welcome back", true, true}}},
        {"<b>+</b> 4", {{"+", true, false}, {" 4", false, false}}},
        {"<B>loud</B>", {{"loud", true, false}}},
        {"</b>stray <i>x</i> a<3", {{"stray <i>x</i> a<3", false, false}}},
        {"<b>unclosed", {{"unclosed", true, false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLabel::ParseRichText(c.text), c.expected) << c.text;
}

TEST(TextLabel, PlainTextIsWhatThePlayerReads) {
    TextLabel label;
    label.text = "<u><b>Day</u></b> 3";
    EXPECT_EQ(label.PlainText(), "Day 3");
}

TEST(TextLabel, AlphaIsTheColoursAlphaAlone) {
    TextLabel label;
    label.color = {0.2f, 0.4f, 0.6f, 1};
    label.SetAlpha(0.25f);
    EXPECT_EQ(label.color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    label.color.a = 0.5f;
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
}

TEST(TextLabel, LabelsShareAGradientPreset) {
    auto positive = std::make_shared<ColorGradient>(
        ColorGradient{"Positive", Color::white(), Color::white(), Color{0, 1, 0}, Color{0, 1, 0}});
    TextLabel a, b;
    a.colorGradientPreset = b.colorGradientPreset = positive;
    // Changed after both labels took the pointer, so a private copy would still show the old
    // green.
    positive->bottomLeft = Color{0, 0.5f, 0};
    EXPECT_EQ(b.colorGradientPreset->bottomLeft, (Color{0, 0.5f, 0}));
    EXPECT_EQ(a.colorGradientPreset->name, "Positive");
}
