/*
 * Checks which player names LocalProfile accepts and how it turns them into folder names. Validate
 * either returns the name or gives a reason, and FolderName must yield a distinct, harmless path
 * element for each accepted name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gamesservices/LocalProfile.h"

namespace platform {
namespace {

struct BadName {
    const char* label;
    std::string name;
    const char* reason;  // a word the reason must hold
};

TEST(LocalProfile, NamesThatCannotBeShownOrStoredAreRefusedWithTheReason) {
    // The limit counts bytes, not characters. The name with a NUL gives its length of 6
    // explicitly, since a string built from a plain literal would end at the NUL. Some literals
    // are split because a hex escape takes in every hex digit after it, and the c and e that
    // follow would count as such.
    const std::vector<BadName> cases = {
        {"empty", "", "empty"},
        {"ten thousand characters", std::string(10000, 'a'), "longer"},
        {"one byte too long", std::string(LocalProfile::kMaxNameBytes + 1, 'a'), "longer"},
        {"a tab", "al\tice", "control"},
        {"a newline", "alice\n", "control"},
        {"an escape sequence", "\x1b[31malice", "control"},
        {"a NUL", std::string("al\0ice", 6), "control"},
        {"DEL", "alice\x7f", "control"},
        {"a C1 control (U+0085)", "alice\xc2\x85", "control"},
        {"a line separator (U+2028)",
         "ali\xe2\x80\xa8"
         "ce",
         "control"},
        {"a stray continuation byte",
         "ali\x80"
         "ce",
         "UTF-8"},
        {"an overlong slash", "\xc0\xaf", "UTF-8"},
        {"a surrogate", "\xed\xa0\x80", "UTF-8"},
        {"a cut-off sequence", "alice\xe2\x82", "UTF-8"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "UTF-8"},
        {"only spaces", "   ", "spaces"},
    };
    for (const BadName& c : cases) {
        std::string why;
        EXPECT_FALSE(LocalProfile::Validate(c.name, why)) << c.label;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.label << ": " << why;
    }
}

TEST(LocalProfile, PathLikeAndNonEnglishNamesAreKeptButNeverBecomeAPath) {
    const std::vector<std::string> names = {
        "alice", "Alice", "Zoë", "日本語の名前", "../..",
        "a/b",   "a\\b",  ".",   "C:",           std::string(LocalProfile::kMaxNameBytes, 'x'),
        "a b"};
    // Collects the folder names; a set drops duplicates, so its final size equals the number of
    // names only if no two share a folder. This includes names that differ only in case.
    std::set<std::string> folders;
    for (const std::string& name : names) {
        std::string why;
        const auto valid = LocalProfile::Validate(name, why);
        ASSERT_TRUE(valid) << name << ": " << why;
        EXPECT_EQ(*valid, name);
        const std::string folder = LocalProfile::FolderName(name);
        // The argument is a set of allowed characters, not a pattern: hex digits, the hyphen and
        // the letters of the word. Slashes, dots, colons and capitals are thus ruled out.
        EXPECT_EQ(folder.find_first_not_of("0123456789abcdef-profile"), std::string::npos) << folder;
        EXPECT_LT(folder.size(), 255u) << "one path element on any common file system";
        folders.insert(folder);
    }
    EXPECT_EQ(folders.size(), names.size()) << "two names shared a folder";
}

TEST(LocalProfile, TheDesktopUserNameIsAlwaysUsable) {
    std::string why;
    // The name depends on the machine the test runs on, so the check is only that it passes the
    // same rules as a typed one.
    EXPECT_TRUE(LocalProfile::Validate(LocalProfile::DesktopUserName(), why)) << why;
}

}  // namespace
}  // namespace platform
