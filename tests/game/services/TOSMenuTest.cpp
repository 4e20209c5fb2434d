// The terms panel as the title builds it: when it stays up, when it accepts by itself, and that every
// acceptance starts the ad SDK, which nothing starts before.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/MenuBackdrop.h"
#include "content/TermsAndLinks.h"
#include "content/TermsPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedTimeZone.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"
#include "game/ads/ScriptedAdSdk.h"
#include "game/services/ReceiveDateTime.h"
#include "game/services/TOSMenu.h"

using engine::PlayerPrefs;
using Velmora::LiveOps::ReceiveDateTime;
using Velmora::Menus::TOSMenu;

namespace {
// Builds the real terms panel in a scene of its own, with a scripted ad SDK, a fixed device clock
// and a temporary preference store. Launch stands for one start of the game; the store and the
// SDK's start count carry over between launches unless a test clears them.
class TermsPanel : public ::testing::Test {
protected:
    TermsPanel() {
        AdManager::SetSdk(&sdk);
        // Noon UTC on 15 June 2026 is later than every readable terms date and stored acceptance
        // used here, and it fixes the day a renewed acceptance must carry.
        ReceiveDateTime::SetDeviceClock(engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    ~TermsPanel() override {
        // Both are static, so they are put back before sdk is destroyed and the next test begins.
        AdManager::SetSdk(nullptr);
        ReceiveDateTime::SetDeviceClock(std::nullopt);
    }

    // The title's terms panel for terms last changed at `termsDate`; its events write into `seen`.
    TOSMenu* Launch(const std::string& termsDate) {
        links.termsDate = termsDate;
        links.privacyPolicy = "https://example.com/privacy";
        // The events are wired while the scene is being built, because a stored acceptance can
        // raise onAccepted during the first frames, before Launch returns the menu.
        engine::SceneManager::Register("TermsTest", [this](engine::Scene& s) {
            engine::GameObject* panel = AddTermsPanel(s, AddMenuBackdrop(s), links);
            auto* menu = panel->GetComponent<TOSMenu>();
            menu->onFirstAccepted.Wire([this] { seen.push_back("onFirstAccepted"); });
            menu->onAccepted.Wire([this] {
                // The start count is read inside the event, so the recorded text proves that the
                // ads had started before onAccepted was raised, not merely by the end of the
                // launch.
                seen.push_back(sdk.starts > 0 ? "onAccepted, ads started" : "onAccepted, ads not started");
            });
        });
        // Cleared before loading, not after, or the events of an acceptance without a press would
        // be lost.
        seen.clear();
        EXPECT_TRUE(engine.LoadSceneNow("TermsTest"));
        engine.RunFrames(3);
        return TOSMenu::Instance();
    }
    // A panel that can't be found counts as down, the same as an inactive one.
    bool PanelUp() const {
        engine::GameObject* panel = engine::GameObject::Find("TermsPanel");
        return panel && panel->activeInHierarchy();
    }

    engine::test::TempDataFolder folder;
    // The terms dates carry no offset while the stored acceptances carry +00:00. With the local
    // zone set to UTC, the case with equal moments really is equal on any machine.
    engine::test::ScopedTimeZone zone{"UTC"};
    adtest::ScriptedAdSdk sdk;
    TermsAndLinks links;
    engine::Engine engine;
    std::vector<std::string> seen;
};
}  // namespace

// The acceptance must be strictly later than the terms, so equal moments bring the panel up. An
// unreadable acceptance counts as none, but an unreadable terms date lets any readable acceptance
// stand, so a typing error in the terms date doesn't ask every player again.
TEST_F(TermsPanel, AStoredAcceptanceCountsOnlyWhenItIsLaterThanTheTerms) {
    struct Case {
        const char* name;
        const char* termsDate;
        void (*store)();  // what the preference store holds
        bool acceptsByItself;
        const char* logged;  // a line the log must hold, or null
    };
    const std::vector<Case> cases = {
        {"never accepted", "2026-01-01T00:00:00", [] {}, false, nullptr},
        {"accepted after the terms changed", "2026-01-01T00:00:00",
         [] { PlayerPrefs::SetString(TOSMenu::tosAcceptedKey, "2026-03-02T10:00:00.0000000+00:00"); }, true,
         nullptr},
        {"accepted at the very moment they changed", "2026-01-01T00:00:00",
         [] { PlayerPrefs::SetString(TOSMenu::tosAcceptedKey, "2026-01-01T00:00:00.0000000+00:00"); }, false,
         nullptr},
        {"accepted before newer terms", "2026-05-01T00:00:00",
         [] { PlayerPrefs::SetString(TOSMenu::tosAcceptedKey, "2026-03-02T10:00:00.0000000+00:00"); }, false,
         nullptr},
        {"an acceptance that is no date", "2026-01-01T00:00:00",
         [] { PlayerPrefs::SetString(TOSMenu::tosAcceptedKey, "yesterday-ish"); }, false,
         "tos_accepted holds 'yesterday-ish', which is not a date and time"},
        {"an acceptance stored as a number", "2026-01-01T00:00:00",
         [] { PlayerPrefs::SetInt(TOSMenu::tosAcceptedKey, 20260302); }, false, "tos_accepted holds '20260302'"},
        {"a terms date that does not parse, accepted before", "first of May",
         [] { PlayerPrefs::SetString(TOSMenu::tosAcceptedKey, "2026-03-02T10:00:00.0000000+00:00"); }, true,
         "The terms date 'first of May' cannot be read; any earlier acceptance counts"},
        {"a terms date that does not parse, never accepted", "first of May", [] {}, false,
         "The terms date 'first of May' cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An automatic acceptance writes a renewed date, which would otherwise make the next case
        // start out as accepted.
        PlayerPrefs::DeleteAll();
        AdManager::SetSdk(nullptr);  // forgets the start of the case before
        sdk.starts = 0;
        AdManager::SetSdk(&sdk);
        // Filled before the launch, since the panel makes its decision in the frames that Launch
        // runs.
        c.store();
        engine::LogCapture log;
        TOSMenu* menu = Launch(c.termsDate);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(PanelUp(), !c.acceptsByItself);
        EXPECT_EQ(sdk.starts, c.acceptsByItself ? 1 : 0) << "the ads start with the acceptance and not before";
        EXPECT_EQ(seen, c.acceptsByItself ? std::vector<std::string>{"onAccepted, ads started"}
                                          : std::vector<std::string>{});
        if (c.acceptsByItself) {
            // The stored acceptances date from March, so finding 15 June shows that the launch
            // wrote a new one from the device clock.
            const auto renewed = engine::DateTime::Parse(PlayerPrefs::GetString(TOSMenu::tosAcceptedKey));
            ASSERT_TRUE(renewed);
            EXPECT_EQ(renewed->ToUniversalTime().Date(), engine::DateTime(2026, 6, 15)) << "renewed today";
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(TermsPanel, PressingAcceptRaisesBothEventsStartsTheAdsAndIsRememberedAtTheNextLaunch) {
    PlayerPrefs::SetInt(TOSMenu::tosAcceptedKey, 7);  // unreadable: kept aside when the acceptance is stored
    TOSMenu* menu = Launch("2026-01-01T00:00:00");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PanelUp());
    // Two seconds at 60 frames a second, far more than the three frames in which a stored
    // acceptance takes effect.
    engine.RunFrames(120);
    EXPECT_EQ(sdk.starts, 0) << "the panel waits, and the ads with it";
    EXPECT_EQ(menu->acceptText->text, "<b>Accept</b>");

    engine::GameObject::Find("TermsAcceptButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"onFirstAccepted", "onAccepted, ads started"}));
    EXPECT_FALSE(PanelUp());
    // The number 7 is kept under a second key, as text, before the new acceptance takes its place.
    EXPECT_EQ(PlayerPrefs::GetString("tos_accepted.unreadable"), "7");

    seen.clear();
    // Same store and same terms, so the acceptance just written makes this launch pass without a
    // press. The SDK's start count isn't reset in between.
    Launch("2026-01-01T00:00:00");
    EXPECT_FALSE(PanelUp()) << "accepted terms are not shown again";
    EXPECT_EQ(seen, std::vector<std::string>{"onAccepted, ads started"}) << "no onFirstAccepted this time";
}
