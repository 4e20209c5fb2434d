/*
 * Checks the player-chosen service address kept in PlayerPrefs. Submit validates text, stores it
 * if accepted and returns a status message; Stored reads it back and validates again, giving
 * nullopt when there is nothing usable. Each case uses its own TempDataFolder, so saved values do
 * not leak between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "game/menus/GamesServiceAddress.h"

using engine::PlayerPrefs;

TEST(GamesServiceAddress, OnlyHttpAndHttpsAddressesAreStored) {
    struct Case {
        const char* text;
        bool stored;
    };
    // A port and a path are accepted, but an http address is refused if it lacks a host or carries
    // a user part or a query.
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"https://games.example.org/crumbtower", true},
        {"ftp://games.example.org", false},
        {"games.example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http://user@host.example", false},
        {"http://host.example/path?x=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::test::TempDataFolder data;
        // A known address is saved first, so a refusal that erased or replaced it would show.
        PlayerPrefs::SetString(GamesServiceAddress::kAddressKey, "http://kept.example");
        const std::string status = GamesServiceAddress::Submit(c.text);
        // rfind with position 0 tests for a prefix: the refusal text must be there exactly when
        // the address is not stored.
        EXPECT_EQ(status.rfind("Address refused: ", 0) == 0, !c.stored) << status;
        EXPECT_EQ(PlayerPrefs::GetString(GamesServiceAddress::kAddressKey),
                  c.stored ? c.text : "http://kept.example")
            << "a refused address leaves the stored one";
        EXPECT_EQ(GamesServiceAddress::Stored(), c.stored ? c.text : "http://kept.example");
    }
}

TEST(GamesServiceAddress, EmptyClearsTheChoiceAndABadStoredOneIsNotUsed) {
    engine::test::TempDataFolder data;
    PlayerPrefs::SetString(GamesServiceAddress::kAddressKey, "http://kept.example");
    GamesServiceAddress::Submit("");
    // Clearing removes the key itself.
    EXPECT_FALSE(PlayerPrefs::HasKey(GamesServiceAddress::kAddressKey));
    EXPECT_EQ(GamesServiceAddress::Stored(), std::nullopt);

    // Written straight to PlayerPrefs, bypassing Submit, so that Stored has to do its own check.
    // The text includes an escape character to show whether the log repeats it.
    PlayerPrefs::SetString(GamesServiceAddress::kAddressKey, "gopher://\x1b[2Jx");
    engine::LogCapture log;
    EXPECT_EQ(GamesServiceAddress::Stored(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the stored games-service address cannot be used"));
    EXPECT_FALSE(log.Contains("\x1b")) << "the stored text itself is never logged";
    EXPECT_TRUE(PlayerPrefs::HasKey(GamesServiceAddress::kAddressKey)) << "left for the player to mend";
}
