/*
 * Checks which theme becomes current when a manager wakes: the overriding name if one is set, else
 * the stored name, else the first theme in the manager's list. Preferences and overrides therefore
 * have to be in place before the manager is built. The current theme and the override are static
 * and outlive engines and scenes, so the fixture clears them between tests. A second manager still
 * makes its choice before it removes itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "game/presentation/ThemeManager.h"

namespace {
std::shared_ptr<GameTheme> Named(const std::string& name) {
    auto theme = std::make_shared<GameTheme>();
    theme->name = name;
    return theme;
}

class ThemeManagerTest : public ::testing::Test {
protected:
    // Clears a theme left current by an earlier test, which would otherwise still be there when
    // this one starts.
    void SetUp() override { ThemeManager::ResetCurrentTheme(); }
    void TearDown() override {
        ThemeManager::ResetCurrentTheme();
        // An override lasts until it is cleared with nullopt, so without this it would decide the
        // theme in later tests.
        ThemeManager::SetThemeOverride(std::nullopt);
    }

    ThemeManager* AddManager(engine::Scene& s, std::vector<std::shared_ptr<GameTheme>> list) {
        s.BeginBuild();
        engine::GameObject* o = s.CreateObject("Themes");
        auto* manager = o->AddComponent<ThemeManager>();
        manager->themes = std::move(list);
        s.EndBuild();  // wakes it with its list in place, as a scene builder does
        return manager;
    }

    // Each test gets a fixture of its own, so this folder is in place before the test body stores
    // a preference.
    engine::test::TempDataFolder data;
    std::shared_ptr<GameTheme> city = Named("City"), beach = Named("Beach"), forest = Named("Forest");
};
}  // namespace

TEST_F(ThemeManagerTest, TheStoredNameChoosesTheThemeAndAnythingElseGivesTheFirst) {
    struct Case {
        std::optional<std::string> stored;
        const char* expected;
    };
    // The match is exact, so "beach" does not find "Beach". An unknown or empty name is no error
    // and gives the first theme, just as a missing one does.
    for (const Case& c : {Case{std::nullopt, "City"}, Case{"Beach", "Beach"}, Case{"Forest", "Forest"},
                          Case{"NoSuchTheme", "City"}, Case{"", "City"}, Case{"beach", "City"}}) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        // The cases share one test body, so the fixture's clearing does not run between them. Both
        // the current theme and the preferences are cleared by hand.
        ThemeManager::ResetCurrentTheme();
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString("activeTheme", *c.stored);
        engine::Engine engine;
        AddManager(engine.activeScene(), {city, beach, forest});
        ASSERT_TRUE(ThemeManager::CurrentTheme());
        EXPECT_EQ(ThemeManager::CurrentTheme()->name, c.expected);
    }
}

TEST_F(ThemeManagerTest, ASecondManagerStillChoosesThenRemovesOnlyItself) {
    engine::Engine engine;
    ThemeManager* first = AddManager(engine.activeScene(), {city});
    engine::PlayerPrefs::SetString("activeTheme", "Beach");
    ThemeManager* second = AddManager(engine.activeScene(), {city, beach});
    // Fetched before the frame, because the second manager is gone after it and its pointer can no
    // longer be used.
    engine::GameObject* secondObject = second->gameObject();
    // Only the second manager's list holds Beach, so this choice can only have come from that one.
    EXPECT_EQ(ThemeManager::CurrentTheme(), beach);
    engine.Frame();
    EXPECT_EQ(ThemeManager::Instance.get(), first);
    EXPECT_EQ(secondObject->GetComponent<ThemeManager>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Themes"), nullptr);  // the object stays
}

TEST_F(ThemeManagerTest, AMidGameThemeLastsTheSceneAndTheNextSceneRestoresTheStoredOne) {
    auto space = Named("Space");
    engine::PlayerPrefs::SetString("activeTheme", "Beach");
    // The builder captures the test's locals by reference, so the scene may be loaded only while
    // this test is running.
    engine::SceneManager::Register("ThemeScene", [&](engine::Scene& s) {
        s.CreateObject("Themes")->AddComponent<ThemeManager>()->themes = {city, beach, space};
    });
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("ThemeScene"));
    EXPECT_EQ(ThemeManager::CurrentTheme(), beach);
    ThemeManager::Instance->MidGameSetupTheme(space);
    EXPECT_EQ(ThemeManager::CurrentTheme(), space);
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Beach");  // nothing stored
    // Space is still current and is in the new list as well, yet the stored name wins.
    ASSERT_TRUE(engine.LoadSceneNow("ThemeScene"));
    EXPECT_EQ(ThemeManager::CurrentTheme(), beach);
}

TEST_F(ThemeManagerTest, ASceneWithItsOwnThemeListDoesNotKeepTheThemeOfTheSceneBefore) {
    auto halloween = Named("Halloween");
    engine::PlayerPrefs::SetString("activeTheme", "Beach");
    {
        engine::Engine engine;
        AddManager(engine.activeScene(), {city, beach});
    }
    // Makes sure the theme really outlived its engine; otherwise the rest of the test would prove
    // nothing.
    ASSERT_EQ(ThemeManager::CurrentTheme(), beach);
    engine::Engine engine;
    // Neither the stored Beach nor the theme carried over is in this list, so the first entry is
    // taken.
    AddManager(engine.activeScene(), {halloween});
    EXPECT_EQ(ThemeManager::CurrentTheme(), halloween);
}

TEST_F(ThemeManagerTest, AnOverridingNameStandsInForTheStoredOneWithoutTouchingIt) {
    engine::PlayerPrefs::SetString("activeTheme", "Beach");
    ThemeManager::SetThemeOverride("Forest");
    engine::Engine engine;
    AddManager(engine.activeScene(), {city, beach, forest});
    EXPECT_EQ(ThemeManager::CurrentTheme(), forest);
    EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Beach");
}
