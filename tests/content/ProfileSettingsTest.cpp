/*
 * Drives the title's profile row against a local games-services client and checks what the player
 * sees, what PlayerPrefs remembers and where saves land. The fixture signs in, opens the settings
 * and keeps a pointer to the profile component. Its tests then tap widgets or call that component
 * directly, and run frames so that work under way can finish. The client and the cloud folder are
 * installed through static calls, so set-up and tear-down have to keep their order. The last two
 * tests need no scene and check LocalProfileChoice on stored preferences alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TitleTestScene.h"
#include "content/LocalProfileChoice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/ProfileSettings.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SaveTesting.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"
#include "platform/gamesservices/LocalProfile.h"

using engine::GameObject;
using engine::PlayerPrefs;
using Velmora::SocialIntegration;

namespace {
// The title's settings over a local games-services client signed in as "alice", on fresh data and cloud
// folders.
class ProfileSettingsTest : public ::testing::Test {
protected:
    // The override in force is read before the body replaces it, so the destructor can put it
    // back.
    ProfileSettingsTest() : previousCloud_(platform::CloudFolder::Override()), client_("alice") {
        platform::CloudFolder::SetOverride(cloud_.Path());
        // The client is handed over by address; the destructor calls Reset while client_ still
        // exists.
        SocialIntegration::SetClient(&client_);
        // Built here rather than in the initializer list, because the scene must find the cloud
        // folder and the client already in place.
        title_.emplace(engine_);
        SocialIntegration::Initialize();
        engine_.RunFrames(2);
        Tap("SettingsButton");
        // A plain pointer into the scene, good only as long as title_ holds that scene.
        profile_ = Get<ProfileSettings>("ProfileAccountRow");
    }
    ~ProfileSettingsTest() override {
        // The scene goes first, while the client it works with is still installed. Left to member
        // destruction, it would go only after Reset and the restored cloud folder.
        title_.reset();
        SocialIntegration::Reset();
        platform::CloudFolder::SetOverride(previousCloud_);
    }

    template <class T>
    T* Get(const std::string& name) const {
        return title_->Get<T>(name);
    }
    void Tap(const std::string& name) { title_->Tap(name); }
    std::string Status() const { return Get<engine::TextLabel>("ProfileStatus")->text; }
    std::string Button() const { return Get<engine::TextLabel>("SignButtonCaption")->text; }

    // Declared first and so destroyed last: the engine and the scene go while their temporary data
    // folder is still in use.
    engine::test::TempDataFolder data_;
    engine::test::TempFolder cloud_;
    std::filesystem::path previousCloud_;
    platform::LocalGamesServicesClient client_;
    engine::Engine engine_;
    std::optional<content_test::TitleTestScene> title_;
    ProfileSettings* profile_ = nullptr;
};
}  // namespace

TEST_F(ProfileSettingsTest, SigningOutAndInAgainIsRememberedAndShown) {
    ASSERT_TRUE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(Get<engine::InputField>("ProfileNameField")->text(), "alice");
    EXPECT_EQ(Status(), "Signed in: cloud saves");
    EXPECT_EQ(Button(), "<b>Sign out</b>");

    // One button serves both directions, and its caption names what the next tap will do, not the
    // present state.
    Tap("SignButton");
    EXPECT_FALSE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(PlayerPrefs::GetInt(ProfileSettings::kSignedOutKey), 1);
    EXPECT_EQ(Status(), "Signed out: local saves");
    EXPECT_EQ(Button(), "<b>Sign in</b>");
    EXPECT_EQ(Get<engine::InputField>("ProfileNameField")->text(), "alice") << "the name to sign in with";

    Tap("SignButton");
    EXPECT_TRUE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(SocialIntegration::UserName(), "alice");
    EXPECT_EQ(PlayerPrefs::GetInt(ProfileSettings::kSignedOutKey), 0);
    EXPECT_EQ(Button(), "<b>Sign out</b>");
}

TEST_F(ProfileSettingsTest, SigningOutWaitsForASaveOnItsWaySoItReachesTheCloud) {
    ASSERT_TRUE(SocialIntegration::IsSignedIn());
    Velmora::DataSaveLoad::SaveObject("note.sav", Velmora::test::Note{"coins", 5});
    // No frame has run since SaveObject, so the save is still pending; without that the test would
    // prove nothing about waiting.
    ASSERT_TRUE(Velmora::DataSaveLoad::IsSaving());
    // Called directly rather than by a tap, so the test runs no frame in which the save could
    // finish before the request arrives.
    profile_->SignInOrOut();
    EXPECT_TRUE(SocialIntegration::IsSignedIn()) << "signed out under a save still on its way";
    EXPECT_EQ(Status(), "Saving…");
    // The sign-out comes by itself once the save is through. The limit of ten frames turns one
    // that never comes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 10 && SocialIntegration::IsSignedIn(); ++i) engine_.Frame();
    EXPECT_FALSE(SocialIntegration::IsSignedIn());
    EXPECT_FALSE(Velmora::DataSaveLoad::IsSaving());
    bool inCloud = false;
    // Searched recursively, so the test does not depend on how the client lays out its records
    // inside the cloud folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cloud_.Path()))
        inCloud = inCloud || entry.path().filename() == "note.sav";
    EXPECT_TRUE(inCloud) << "the save went elsewhere than the signed-in profile's records";
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "note.sav"))
        << "the cloud's save landed in the local files";
    EXPECT_EQ(Status(), "Signed out: local saves");
}

TEST_F(ProfileSettingsTest, OnlyAUsableNameChangesTheProfile) {
    struct Case {
        const char* label;
        std::string name;
        bool taken;
    };
    // The rows share one client and run in order. Refused names come first, and the second "Bob"
    // relies on the row before it having made Bob the profile.
    const Case cases[] = {
        {"empty", "", false},
        {"ten thousand characters", std::string(10000, 'a'), false},
        {"a control character", "bad\x07name", false},
        {"only spaces", "   ", false},
        {"broken UTF-8", "bad\xff", false},
        {"path separators, kept out of any path", "../../up", true},
        {"a plain name", "Bob", true},
        {"the same name again", "Bob", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Taken before the submission, so a refused name can be shown to leave the profile exactly
        // as the previous row left it.
        const std::optional<std::string> before = client_.profile();
        profile_->SubmitName(c.name);
        engine_.RunFrames(3);
        // Holds for refused names too: a bad name must not cost the player the current sign-in.
        ASSERT_TRUE(SocialIntegration::IsSignedIn());
        if (c.taken) {
            EXPECT_EQ(SocialIntegration::UserName(), c.name);
            EXPECT_EQ(PlayerPrefs::GetString(ProfileSettings::kProfileNameKey), c.name);
            EXPECT_EQ(Get<engine::InputField>("ProfileNameField")->text(), c.name);
        } else {
            EXPECT_EQ(client_.profile(), before) << "the profile changed";
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the prefix and leaves the reason after the colon open.
            EXPECT_EQ(Status().rfind("That name cannot be used: ", 0), 0u) << Status();
            // The key may hold another name, just not the refused one. HasKey is asked first so
            // that a missing key passes whatever GetString gives for it, which matters for the
            // empty name.
            EXPECT_FALSE(PlayerPrefs::HasKey(ProfileSettings::kProfileNameKey) &&
                         PlayerPrefs::GetString(ProfileSettings::kProfileNameKey) == c.name);
        }
    }
    // Used as a path from a folder directly inside the cloud folder, "../../up" would climb to the
    // cloud folder, then to its parent, and create "up" there, so that parent is searched.
    for (const auto& entry : std::filesystem::directory_iterator(cloud_.Path().parent_path()))
        EXPECT_NE(entry.path().filename(), "up") << "a name reached a path";
}

TEST_F(ProfileSettingsTest, ANameTypedIntoTheFieldSignsInAsIt) {
    Tap("ProfileNameField");
    auto* field = Get<engine::InputField>("ProfileNameField");
    ASSERT_TRUE(field->isFocused());
    // Five backspaces, one a frame, clear the five letters of "alice"; otherwise the typed text
    // would join the old name.
    for (int i = 0; i < 5; ++i) {
        // Scripted input is filed under a frame number, so it is given the coming frame and that
        // frame is then run.
        title_->input.AddKeyDown(engine::Time::frameCount() + 1, engine::Key::Backspace);
        engine_.Frame();
    }
    title_->input.AddText(engine::Time::frameCount() + 1, "Zoë");
    engine_.Frame();
    title_->input.AddKeyDown(engine::Time::frameCount() + 1, engine::Key::Enter);
    engine_.RunFrames(3);
    // The bytes C3 AB are the UTF-8 form of ë; spelled out, they show that the name arrives and is
    // stored as UTF-8.
    EXPECT_EQ(SocialIntegration::UserName(), "Zo\xc3\xab");
    EXPECT_EQ(PlayerPrefs::GetString(ProfileSettings::kProfileNameKey), "Zo\xc3\xab");
}

TEST(LocalProfileChoice, TheRememberedNameIsUsedOnlyWhenUsable) {
    struct Case {
        const char* label;
        // A function rather than a value, so that it runs after the case's own data folder is in
        // place and writes there.
        void (*store)();
        bool remembered;  // else the desktop user's name
        // Null means no warning is looked for, not that the log must be empty.
        const char* warning;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, false, nullptr},
        {"a name", [] { PlayerPrefs::SetString(ProfileSettings::kProfileNameKey, "Sam"); }, true, nullptr},
        {"a control character",
         [] { PlayerPrefs::SetString(ProfileSettings::kProfileNameKey, "Sam\x1b[2J"); }, false,
         "the stored profile name cannot be used"},
        {"an int", [] { PlayerPrefs::SetInt(ProfileSettings::kProfileNameKey, 5); }, false,
         "is not stored as a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::test::TempDataFolder data;
        c.store();
        // Capturing starts after the store step, so the messages found come from reading the name.
        engine::LogCapture log;
        const std::string name = LocalProfileChoice::RememberedName();
        EXPECT_EQ(name, c.remembered ? "Sam" : platform::LocalProfile::DesktopUserName());
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
        EXPECT_FALSE(log.Contains("\x1b")) << "the stored name itself is never logged";
    }
}

TEST(LocalProfileChoice, APersonWhoSignedOutStartsSignedOut) {
    for (int signedOut : {0, 1}) {
        SCOPED_TRACE(signedOut);
        engine::test::TempDataFolder data;
        PlayerPrefs::SetString(ProfileSettings::kProfileNameKey, "Sam");
        PlayerPrefs::SetInt(ProfileSettings::kSignedOutKey, signedOut);
        // Created under another name, so "Sam" can only have come from the stored preference.
        platform::LocalGamesServicesClient client("someone else");
        LocalProfileChoice::ApplyRemembered(client);
        // With the flag at 0 the profile becomes "Sam"; with 1 it is empty although a name is
        // stored, so the flag outranks the name.
        EXPECT_EQ(client.profile(), signedOut ? std::nullopt : std::optional<std::string>("Sam"));
    }
}
