/*
 * Checks an InputField from its static text helpers up to a whole edit. Acceptable,
 * WithoutLastCharacter and Masked are called directly with UTF-8 bytes. The Field fixture then
 * drives a real field frame by frame: a tap gives it the keyboard, queued text and keys edit the
 * end of its text, and Enter, Escape, a press elsewhere, hiding or destroying it gives the
 * keyboard back. The fixture records both kinds of notification so that their number and order can
 * be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

TEST(InputField, TypedTextKeepsWholeCharactersAndNoControls) {
    struct Case {
        const char* before;
        const char* typed;
        size_t limit;
        const char* added;
    };
    // A limit of 0 means none; other limits count the bytes of the old and new text together. With
    // "abc" and a limit of 8, a character of four bytes fits as 3 + 4 = 7. The literal with broken
    // bytes is split before "b", because a hex escape would otherwise take that letter as another
    // digit.
    const Case cases[] = {
        {"", "Sam", 0, "Sam"},
        {"Sa", "m\tx\n\x7f", 0, "mx"},  // tab, newline and DEL are not taken
        {"", "\xc2\x85Jo", 0, "Jo"},    // a C1 control (NEL)
        {"", "\xc3\xa9t\xc3\xa9", 0, "\xc3\xa9t\xc3\xa9"},
        {"",
         "a\xff"
         "b\xc3",
         0, "ab"},                // broken bytes are dropped, the rest kept
        {"", "\xe2\x82", 0, ""},  // a character cut short
        {"abc", "def", 5, "de"},
        {"abcd", "\xc3\xa9", 5, ""},  // two bytes do not fit in one: never half a character
        {"abc", "\xf0\x9f\x8d\x9e", 8, "\xf0\x9f\x8d\x9e"},
        {"abcde", "x", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        EXPECT_EQ(InputField::Acceptable(c.before, c.typed, c.limit), c.added);
    }
}

TEST(InputField, BackspaceTakesOffOneWholeCharacter) {
    struct Case {
        const char* text;
        const char* after;
    };
    // Characters of one, two, three and four bytes each go in one step, and empty text stays
    // empty.
    const Case cases[] = {{"", ""},
                          {"a", ""},
                          {"ab", "a"},
                          {"a\xc3\xa9", "a"},
                          {"\xf0\x9f\x8d\x9e", ""},
                          {"x\xe2\x82\xac", "x"}};
    for (const Case& c : cases) EXPECT_EQ(InputField::WithoutLastCharacter(c.text), c.after) << c.text;
}

namespace {
struct Field {
    // The label and limit are set before the first frame. The starting text is set without
    // notifying, so both journals are empty when a test begins. The listeners point to this
    // object, so it must not be copied or moved.
    explicit Field(Engine& engine) : ui(engine) {
        field = ui.Add<InputField>("Name", {100, 100, 300, 60});
        field->textComponent = ui.Add<TextLabel>("NameText", {100, 100, 300, 60});
        field->characterLimit = 8;
        field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](std::string t) { ends.push_back(t); });
        field->SetTextWithoutNotify("Jo");
        engine.Frame();
    }
    void Type(const std::string& text) {
        // Input is queued for the coming frame, and that frame is then run, so the effect is
        // visible when this returns.
        ui.input.AddText(Time::frameCount() + 1, text);
        ui.engine.Frame();
    }
    void Press(Key key) {
        ui.input.AddKeyDown(Time::frameCount() + 1, key);
        ui.engine.Frame();
    }
    std::string Shown() const { return field->textComponent->text; }

    UiTestScene ui;
    InputField* field;
    std::vector<std::string> changes, ends;
};
}  // namespace

TEST(InputField, AClickTakesTheKeyboardAndTypingEditsTheEnd) {
    Engine engine;
    Field f(engine);
    f.Type("nope");
    EXPECT_EQ(f.field->text(), "Jo") << "nothing is typed in before a click";
    EXPECT_FALSE(Input::textEntryActive());

    f.ui.Tap({150, 130});
    EXPECT_TRUE(f.field->isFocused());
    EXPECT_TRUE(Input::textEntryActive());
    // The bar is the caret. It appears in the label during an edit and is not part of the text.
    EXPECT_EQ(f.Shown(), "Jo|");
    f.Type("hn D");
    f.Press(Key::Backspace);
    // "John " has 5 bytes, which leaves room for 3 of these 4, so the exclamation mark is dropped.
    f.Type("Doe!");
    EXPECT_EQ(f.field->text(), "John Doe") << "cut at the limit of 8 bytes";
    // One notification per frame that changed the text, each with the whole new text and not just
    // the part typed.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"John D", "John ", "John Doe"}));
    EXPECT_TRUE(f.ends.empty());

    f.Press(Key::Enter);
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(Input::textEntryActive());
    EXPECT_EQ(f.Shown(), "John Doe");
    EXPECT_EQ(f.ends, (std::vector<std::string>{"John Doe"}));
    // With the keyboard given back, typing must leave the text as it is.
    f.Type("x");
    EXPECT_EQ(f.field->text(), "John Doe");
}

TEST(InputField, EscapeAPressElsewhereOrHidingEndTheEdit) {
    enum How { Escape, PressElsewhere, Hide };
    for (How how : {Escape, PressElsewhere, Hide}) {
        SCOPED_TRACE(how);
        Engine engine;
        Field f(engine);
        f.ui.Tap({150, 130});
        ASSERT_TRUE(f.field->isFocused());
        if (how == Escape) f.Press(Key::Escape);
        // The field covers y 100 to 160, so this is outside it. Coming down is enough to end the
        // edit; no lift follows.
        if (how == PressElsewhere) f.ui.Touch(TouchPhase::Began, {150, 400});
        // No frame is run after this, so hiding has to end the edit at once.
        if (how == Hide) f.field->gameObject()->SetActive(false);
        EXPECT_FALSE(f.field->isFocused());
        EXPECT_FALSE(Input::textEntryActive());
        // Ending is reported exactly once even though nothing was typed, and Escape reports the
        // text like the other ways do.
        EXPECT_EQ(f.ends, (std::vector<std::string>{"Jo"}));
    }
}

TEST(InputField, ADestroyedFieldGivesTheKeyboardBack) {
    Engine engine;
    Field f(engine);
    f.ui.Tap({150, 130});
    ASSERT_TRUE(Input::textEntryActive());
    Destroy(f.field->gameObject());
    // The keyboard is checked after a full frame, in which the destruction is carried out. A claim
    // left behind would keep text entry active with no field to type in.
    engine.Frame();
    EXPECT_FALSE(Input::textEntryActive());
}

TEST(InputField, AMaskedFieldShowsOneMaskPerCharacterAndKeepsTheText) {
    struct Case {
        const char* text;
        const char* mask;
        const char* shown;
    };
    const Case cases[] = {
        {"", "*", ""},
        {"pass", "*", "****"},
        {"p\xc3\xa9\xf0\x9f\x8d\x9e", "*", "***"},  // one mask per character, not per byte
        {"ab", "\xe2\x80\xa2", "\xe2\x80\xa2\xe2\x80\xa2"},
    };
    for (const Case& c : cases) EXPECT_EQ(InputField::Masked(c.text, c.mask), c.shown) << c.text;

    Engine engine;
    Field f(engine);
    f.field->maskCharacter = "*";
    f.field->SetTextWithoutNotify("");
    f.ui.Tap({150, 130});
    // Six characters in seven bytes, within the limit of 8. The label shows six masks and the
    // caret, and the backspace below takes off the last letter, leaving five.
    f.Type("s3cr\xc3\xa9t");
    EXPECT_EQ(f.Shown(), "******|") << "typed characters never show";
    f.Press(Key::Backspace);
    f.Press(Key::Enter);
    EXPECT_EQ(f.Shown(), "*****");
    EXPECT_EQ(f.field->text(), "s3cr\xc3\xa9");
    EXPECT_EQ(f.ends, (std::vector<std::string>{"s3cr\xc3\xa9"}));
}
