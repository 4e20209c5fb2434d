/*
 * Checks how theme files in a data folder and their pictures in an art folder become a
 * ThemeCatalogue. Most tests fill a temporary ThemeFolder, start a LogCapture, call Load and then
 * compare the names that survived with the lines that were logged. The capture has to exist before
 * the load, because the messages are written during it. The last test loads the game's own content
 * instead and compares it with the shop's entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "content/ContentPaths.h"
#include "content/ShopCatalogue.h"
#include "content/ThemeCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// An output stream does not create folders, so they are made first. The stream is a temporary and
// closes at the end of its statement, so the file is complete when Load reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)";

// A theme file whose base piece shows `picture` (an SVG of its own art folder).
std::string ThemeText(const std::string& picture) {
    // NewTheme is true, so a Beam is needed as well. It uses a.svg whatever the argument is, which
    // leaves the base piece as the only part a bad picture name can break.
    return R"({"NewTheme": true, "baseBackgroundSprite": {"pictures": [{"file": ")" + picture +
           R"("}]}, "Beam": {"pictures": [{"file": "a.svg"}]}})";
}

// A content folder: data/themes/*.json and art/themes/<name>/a.svg for every theme given.
class ThemeFolder {
public:
    // Space is named here although no test writes a theme file for it. Load logs nothing about
    // that, otherwise the tests that expect exactly one line would count two.
    ThemeFolder() { Write(data() / "background.json", R"({"midGameSpaceTheme": "Space"})"); }
    // The text is written as given, valid or not. The picture a.svg is there for every theme, so a
    // theme is refused for what its text says and not for lacking art.
    void Theme(const std::string& name, const std::string& text) {
        Write(data() / "themes" / (name + ".json"), text);
        Write(art() / "themes" / name / "a.svg", kSvg);
    }
    fs::path data() const { return folder_.Path() / "data"; }
    fs::path art() const { return folder_.Path() / "art"; }
    // Reads the folder anew on each call, so every Theme call has to come before it.
    ThemeCatalogue Load() const { return ThemeCatalogue::Load(data(), art()); }

private:
    // The data and art paths are both built from this folder, so a ThemeFolder has to stay alive
    // while its files are loaded.
    engine::test::TempFolder folder_;
};
}  // namespace

TEST(ThemeCatalogue, EachFileIsAThemeByItsNameWithTheDefaultFirst) {
    ThemeFolder folder;
    folder.Theme("Beach", ThemeText("a.svg"));
    folder.Theme("City", ThemeText("a.svg"));
    folder.Theme("Zoo", ThemeText("a.svg"));
    engine::LogCapture log;
    const ThemeCatalogue c = folder.Load();
    // Beach sorts before City, so City in front shows that the default is moved ahead of the
    // alphabetical order.
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"City", "Beach", "Zoo"}));
    ASSERT_TRUE(c.Find("Beach"));
    EXPECT_TRUE(c.Find("Beach")->NewTheme);
    EXPECT_TRUE(c.Find("Beach")->baseBackgroundSprite);
    EXPECT_FALSE(c.Find("Nowhere"));
}

TEST(ThemeCatalogue, AThemeThatCannotBeUsedIsSkippedWithOneErrorNamingItsFile) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text breaks one rule, and the reason is a piece of the message expected for it. The
    // later cases leave out NewTheme, so the lack of a Beam is not what gets them refused.
    const Case cases[] = {
        {"not JSON", "{ this is not json", "not a JSON object"},
        {"a list, not an object", "[1, 2]", "not a JSON object"},
        {"an SVG that is not there", ThemeText("missing.svg"),
         "themes/Broken/missing.svg, which does not exist"},
        {"a picture outside its folder", ThemeText("../Beach/a.svg"), "must name an SVG file"},
        {"no base piece", R"({"NewTheme": false})", "baseBackgroundSprite is missing"},
        {"a new-style theme without a beam",
         R"({"NewTheme": true, "baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}})",
         "Beam is missing"},
        {"three side pieces of four",
         R"({"baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}, "backgroundThemeOptionsNew": [{"leftSprites":
            [{"pictures": [{"file": "a.svg"}]}, {"pictures": [{"file": "a.svg"}]}, {"pictures": [{"file": "a.svg"}]}],
            "rightSprites": []}]})",
         "leftSprites must list at least 4"},
        {"bands out of order",
         R"({"baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}, "backgroundThemeOptionsOld": [
            {"startLayer": 3, "backgrounds": [{"pictures": [{"file": "a.svg"}]}]},
            {"startLayer": 2, "backgrounds": [{"pictures": [{"file": "a.svg"}]}]}]})",
         "above the band before it"},
        {"a band starting at the base layer",
         R"({"baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}, "backgroundThemeOptionsOld": [
            {"startLayer": 0, "backgrounds": [{"pictures": [{"file": "a.svg"}]}]}]})",
         "startLayer must be"},
        {"sky keys going back in time",
         R"({"baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}, "backgroundColour": {"keys": [
            {"colour": [1, 1, 1], "time": 0.5}, {"colour": [0, 0, 0], "time": 0.2}]}})",
         "ascending time"},
        {"clouds without pictures",
         R"({"baseBackgroundSprite": {"pictures": [{"file": "a.svg"}]}, "cloudsUsed": true})",
         "clouds.pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeFolder folder;
        folder.Theme("City", ThemeText("a.svg"));
        // Beach also supplies the file that the "../Beach/a.svg" case points to. The picture
        // exists, so that case is refused for leaving its own folder and not for a missing file.
        folder.Theme("Beach", ThemeText("a.svg"));
        folder.Theme("Broken", c.text);
        engine::LogCapture log;
        const ThemeCatalogue catalogue = folder.Load();
        // One bad file must not take its neighbours with it: both sound themes are still there, in
        // their usual order.
        EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"City", "Beach"}));
        // An ASSERT, because the checks after it read the first line and would index an empty list
        // if nothing had been logged.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // The full path is looked for, so the message leads straight to the file to mend.
        EXPECT_NE(log.Lines()[0].text.find((folder.data() / "themes" / "Broken.json").string()),
                  std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("skipped"), std::string::npos);
    }
}

TEST(ThemeCatalogue, WithoutAUsableDefaultAPlainSkyStandsInForIt) {
    struct Case {
        const char* what;
        bool write;
        const char* text;
        const char* logged;
    };
    for (const Case& c :
         {Case{"missing", false, "", "City.json is missing"},
          Case{"broken", true, "nope", "City.json: not a JSON object; the theme is skipped"}}) {
        SCOPED_TRACE(c.what);
        ThemeFolder folder;
        folder.Theme("Beach", ThemeText("a.svg"));
        // In the missing case no file is written at all and the empty text goes unused.
        if (c.write) folder.Theme("City", c.text);
        engine::LogCapture log;
        const ThemeCatalogue catalogue = folder.Load();
        EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"City", "Beach"}));
        EXPECT_TRUE(catalogue.themes().front()->NewTheme);
        EXPECT_FALSE(catalogue.themes().front()->backgroundColour.keys.empty());
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count("City.json"), 1);  // one line, not one per fallback step
    }
}

TEST(ThemeCatalogue, AThemeNamedElsewhereWithoutAFileIsReportedOnceNamingTheFile) {
    ThemeFolder folder;
    folder.Theme("City", ThemeText("a.svg"));
    folder.Theme("Broken", "not json");
    engine::LogCapture quietLoad;
    const ThemeCatalogue c = folder.Load();
    // Started after the load, so it holds only what ReportMissing writes and not the earlier error
    // about Broken.json.
    engine::LogCapture log;
    // City was loaded and Broken was already reported, so of the three names only Forest gives a
    // line.
    c.ReportMissing({"City", "Forest", "Broken"});
    ASSERT_EQ(log.Lines().size(), 1u);  // Broken.json was reported when it was skipped
    EXPECT_NE(log.Lines()[0].text.find((folder.data() / "themes" / "Forest.json").string()),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("missing"), std::string::npos);
}

TEST(ThemeCatalogue, ARefusedNumberKeepsItsValueAndTheThemeStays) {
    ThemeFolder folder;
    // Three values are refused: text where a number belongs, a negative height and a size with a
    // zero side. None of them costs the theme its place, unlike the faults that get a theme
    // skipped.
    folder.Theme("City", R"({"NewTheme": true, "yOffset": "high", "maxColourHeight": -4,
        "baseBackgroundSprite": {"pictures": [{"file": "a.svg", "size": [0, 3]}]}, "Beam": {"pictures": [{"file": "a.svg"}]}})");
    engine::LogCapture log;
    const ThemeCatalogue c = folder.Load();
    ASSERT_TRUE(c.Find("City"));
    // The values expected here, 0 and 100, are not in the file; they are what the fields hold when
    // the file's value is turned down.
    EXPECT_EQ(c.Find("City")->yOffset, 0);
    EXPECT_EQ(c.Find("City")->maxColourHeight, 100);
    EXPECT_TRUE(log.Contains("yOffset"));
    EXPECT_TRUE(log.Contains("maxColourHeight"));
    // The message gives the place inside the JSON, down to the index in the list, as one piece can
    // have several pictures.
    EXPECT_TRUE(log.Contains("baseBackgroundSprite.pictures[0].size"));
}

// The game's own themes: all load cleanly, the shop sells only themes that exist, both background styles are
// used, and every theme has landing particles of its own.
TEST(ThemeCatalogue, TheGamesThemesAllLoadAndDifferFromEachOther) {
    engine::LogCapture log;
    const ThemeCatalogue c = ThemeCatalogue::Load(ContentDataDir(), ContentArtDir());
    // ADD_FAILURE lets the test go on, so one run lists every complaint about the content.
    for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    const std::vector<std::string> names = c.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "City");
    for (const char* name : {"Beach", "Forest", "NightCity", "Space", "Halloween"})
        EXPECT_TRUE(c.Find(name)) << name;
    // The background settings name this theme by text, so a renamed theme file would break the
    // link without this check.
    EXPECT_TRUE(c.Find(c.background().midGameSpaceTheme));

    bool oldStyle = false, newStyle = false;
    // Holds red, green and blue of each theme's particles. Equal colours fall together in a set,
    // so it ends as large as the theme list only if no two themes share one. Alpha is left out:
    // two themes differing only in that count as the same.
    std::set<std::tuple<float, float, float>> particleColours;
    engine::Engine engine;
    for (const auto& theme : c.themes()) {
        SCOPED_TRACE(theme->name);
        (theme->NewTheme ? newStyle : oldStyle) = true;
        if (theme->NewTheme) {
            EXPECT_TRUE(theme->Beam);
        }
        ASSERT_TRUE(theme->landedParticles);
        // The particles are a template, so one is placed in a live scene to read the colour it
        // really starts with.
        engine::GameObject* burst = engine.activeScene().Instantiate(theme->landedParticles, {}, 0);
        const auto* particles = burst->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        const engine::Color colour = particles->settings.startColor;
        particleColours.insert({colour.r, colour.g, colour.b});
    }
    EXPECT_EQ(particleColours.size(), c.themes().size());
    EXPECT_TRUE(oldStyle);
    EXPECT_TRUE(newStyle);

    const ShopCatalogue shop = ShopCatalogue::Load(ContentDataDir() / "shop.json");
    int themesSold = 0;
    for (const ShopEntryDesign& entry : shop.entries)
        if (entry.kind == ShopEntryDesign::Kind::Theme) {
            ++themesSold;
            EXPECT_TRUE(c.Find(entry.theme)) << entry.name << " sells " << entry.theme;
        }
    // A lower bound, so the loop above cannot pass by finding no themes in the shop to check.
    EXPECT_GE(themesSold, 4);
}
