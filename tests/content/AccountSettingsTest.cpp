/*
 * Drives the account part of the title's settings against a games service whose answers the test
 * picks. A test fills the name and password fields and taps a button; the double records the
 * request at once but answers through the report queue, so engine frames must run before the
 * status line or the signed-in state is checked. A successful answer signs in a local client,
 * whose state the double passes on as its own. The last test turns to the server address field,
 * where a command-line address competes with one stored in the preferences. The fixture changes
 * process-wide settings and undoes them when each test ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TitleTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/AccountSettings.h"
#include "game/menus/GamesServiceAddress.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/IPlayerAccounts.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"
#include "platform/gamesservices/ReportQueue.h"

using platform::AccountAnswer;
using Velmora::SocialIntegration;

namespace {
// A games service with accounts that answers what the test tells it to, a frame later, and keeps what it
// was asked. Its saved games and sign-in state are a local client's.
class AccountsDouble final : public platform::IGamesServicesClient, public platform::IPlayerAccounts {
public:
    // The password is kept exactly as it arrived, so a test can check that it reached the service
    // whole even though the field was emptied.
    struct Asked {
        std::string what, name, password;
    };
    // Stays in force for later requests until a test changes it. Tests that never set it get a
    // successful sign-in each time.
    AccountAnswer next = AccountAnswer::SignedIn;
    std::vector<Asked> asked;

    // Neither request looks at whether the name exists or the password fits: both lead to the
    // answer in next, and only the recorded word tells them apart.
    void CreateAccount(const std::string& name, std::string password, AnswerCallback callback) override {
        Answer("create", name, std::move(password), std::move(callback));
    }
    void SignInAs(const std::string& name, std::string password, AnswerCallback callback) override {
        Answer("sign in", name, std::move(password), std::move(callback));
    }

    void Activate(bool debugLogging) override { local_.Activate(debugLogging); }
    void Authenticate(ResultCallback callback) override { local_.Authenticate(std::move(callback)); }
    bool IsAuthenticated() const override { return local_.IsAuthenticated(); }
    std::string UserName() const override { return local_.UserName(); }
    void SignOut() override { local_.SignOut(); }
    void ReportScore(int64_t score, const std::string& id, ResultCallback callback) override {
        local_.ReportScore(score, id, std::move(callback));
    }
    void LoadScores(const std::string& id, int top, ScoresCallback callback) override {
        local_.LoadScores(id, top, std::move(callback));
    }
    void ShowLeaderboardUI() override {}
    platform::ISavedGamesClient& SavedGames() override { return local_.SavedGames(); }

private:
    // Copies next when the request is made, so changing it afterwards does not alter an answer
    // already on its way. Only SignedIn touches the local client; every other answer leaves its
    // sign-in state as it was.
    void Answer(const char* what, const std::string& name, std::string password, AnswerCallback callback) {
        asked.push_back({what, name, std::move(password)});
        const AccountAnswer answer = next;
        // The job holds a plain pointer to the double, which must therefore outlive any job still
        // queued.
        platform::ReportQueue::Post([this, answer, name, callback] {
            std::string why;
            if (answer == AccountAnswer::SignedIn && local_.SetProfile(name, why))
                local_.Authenticate([](bool) {});
            // The local client answers its sign-in in a later frame; the double's answer waits for it.
            platform::ReportQueue::Post([answer, callback] { callback(answer); });
        });
    }
    platform::LocalGamesServicesClient local_{std::nullopt};
};

class AccountSettingsTest : public ::testing::Test {
protected:
    // The old cloud folder is saved in the initializer list, before the body overrides it. The
    // double is installed before the title is built and before Initialize, so neither of them runs
    // with another client in place.
    AccountSettingsTest() : previousCloud_(platform::CloudFolder::Override()) {
        platform::CloudFolder::SetOverride(cloud_.Path());
        SocialIntegration::SetClient(&service_);
        title_.emplace(engine_);
        SocialIntegration::Initialize();
        engine_.RunFrames(2);
        title_->Tap("SettingsButton");
    }
    // Members are destroyed only after this body, so the title goes while the double is still
    // installed, and SocialIntegration is reset while service_ still exists. The cloud override is
    // put back before the temporary folder goes.
    ~AccountSettingsTest() override {
        title_.reset();
        SocialIntegration::Reset();
        platform::CloudFolder::SetOverride(previousCloud_);
    }
    engine::InputField* Field(const std::string& name) const { return title_->Get<engine::InputField>(name); }
    std::string Status() const { return title_->Get<engine::TextLabel>("AccountStatusText")->text; }
    // The title made again and its settings opened, as at the next start.
    void Reopen() {
        // Only the title is replaced: the engine, the double and the preferences carry over, which
        // lets a test store a value first and see what a new title makes of it. Widgets fetched
        // earlier must be looked up again.
        title_.reset();
        title_.emplace(engine_);
        engine_.RunFrames(2);
        title_->Tap("SettingsButton");
    }
    // Returns without waiting for the service; the caller runs the frames that bring the answer.
    void Ask(const std::string& button, const std::string& name, const std::string& password) {
        Field("AccountNameField")->SetTextWithoutNotify(name);
        Field("AccountPasswordField")->SetTextWithoutNotify(password);
        title_->Tap(button);
    }

    // Members are destroyed in reverse order, so title_ must stay below engine_, which it is built
    // on, and service_ above engine_, so that the double outlasts it.
    engine::test::TempDataFolder data_;
    engine::test::TempFolder cloud_;
    std::filesystem::path previousCloud_;
    AccountsDouble service_;
    engine::Engine engine_;
    std::optional<content_test::TitleTestScene> title_;
};
}  // namespace

TEST_F(AccountSettingsTest, EachAnswerIsToldOnTheStatusLineAndThePasswordIsNotKept) {
    ASSERT_EQ(title_->Get<engine::TextLabel>("AccountPasswordText")->text, "");
    EXPECT_EQ(engine::GameObject::Find("ProfileNameField"), nullptr) << "no local profile part beside the account";
    struct Case {
        const char* button;
        AccountAnswer answer;
        const char* status;
    };
    // The rows run one after another in the same title. The SignedIn row stays last because the
    // check after the loop expects Alice to be signed in still.
    const Case cases[] = {
        {"AccountSignInButton", AccountAnswer::WrongPassword, "Wrong name or password"},
        {"CreateAccountButton", AccountAnswer::NameTaken, "That name is taken"},
        {"CreateAccountButton", AccountAnswer::BadPassword, "The password needs 8 characters or more"},
        {"AccountSignInButton", AccountAnswer::Unreachable, "Server unreachable: playing with local saves"},
        {"AccountSignInButton", AccountAnswer::Failed, "The games service failed: playing with local saves"},
        {"CreateAccountButton", AccountAnswer::SignedIn, "Signed in as Alice"},
    };
    // Captures across all the rows, so refused requests are covered as well as the successful one.
    // The search is for the first part of the password, which finds a shortened copy too.
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Shows the status the previous row left, since it is read before this row's request.
        SCOPED_TRACE(Status());
        service_.next = c.answer;
        // Each tap must add exactly one request: the third row starts with 2 recorded and must end
        // with 3.
        const size_t before = service_.asked.size();
        Ask(c.button, "Alice", "hunter2hunter2");
        EXPECT_EQ(Field("AccountPasswordField")->text(), "") << "the field gives the password up at once";
        // The answer takes two queued jobs, the second posted by the first, so a single frame is
        // not enough to count on.
        engine_.RunFrames(4);
        ASSERT_EQ(service_.asked.size(), before + 1);
        EXPECT_EQ(service_.asked.back().what, std::string(c.button) == "CreateAccountButton" ? "create" : "sign in");
        EXPECT_EQ(service_.asked.back().name, "Alice");
        EXPECT_EQ(service_.asked.back().password, "hunter2hunter2");
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(SocialIntegration::IsSignedIn(), c.answer == AccountAnswer::SignedIn);
    }
    EXPECT_EQ(SocialIntegration::UserName(), "Alice");
    EXPECT_FALSE(log.Contains("hunter2")) << "the password reached the log";
}

TEST_F(AccountSettingsTest, NothingIsAskedWithoutANameAndAPassword) {
    const std::pair<const char*, const char*> cases[] = {{"", "hunter2hunter2"}, {"Alice", ""}, {"", ""}};
    // The double would answer SignedIn here, so a request let through would also change the status
    // line. A password typed without a name is cleared as well.
    for (const auto& [name, password] : cases) {
        Ask("AccountSignInButton", name, password);
        engine_.RunFrames(3);
        EXPECT_EQ(Status(), "Type a name and a password");
        EXPECT_EQ(Field("AccountPasswordField")->text(), "");
    }
    EXPECT_TRUE(service_.asked.empty());
}

TEST_F(AccountSettingsTest, SigningInAsAnotherSignsOutFirstAndSignOutGoesBackToLocalSaves) {
    Ask("AccountSignInButton", "Alice", "hunter2hunter2");
    engine_.RunFrames(4);
    ASSERT_EQ(SocialIntegration::UserName(), "Alice");

    // Nobody taps sign-out in between: asking for Bob while Alice is signed in has to be enough to
    // replace her.
    Ask("AccountSignInButton", "Bob", "correct horse");
    engine_.RunFrames(4);
    EXPECT_EQ(SocialIntegration::UserName(), "Bob");
    EXPECT_EQ(Status(), "Signed in as Bob");

    title_->Tap("AccountSignOutButton");
    engine_.RunFrames(2);
    EXPECT_FALSE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(Status(), "Signed out: local saves");
    // The two requests are Alice's and Bob's, so the sign-out tap added none.
    EXPECT_EQ(service_.asked.size(), 2u) << "signing out asks for no password";
}

TEST_F(AccountSettingsTest, TheServerFieldShowsTheAddressInUseAndAnUntouchedEditStoresNothing) {
    struct Case {
        const char* commandLine;  // --games-service
        const char* stored;       // chosen in the settings before
        const char* shown;
    };
    const Case cases[] = {
        {"", "", ""},
        {"", "http://stored.example:8080", "http://stored.example:8080"},
        {"http://127.0.0.1:9", "", "http://127.0.0.1:9"},
        {"http://127.0.0.1:9", "http://stored.example:8080", "http://127.0.0.1:9"},
    };
    // The command-line address is process-wide. Clearing it in a destructor works even when an
    // ASSERT leaves the test early, so later tests do not inherit it.
    struct ForgetCommandLine {
        ~ForgetCommandLine() { GamesServiceAddress::SetCommandLineAddress(""); }
    } forget;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " | " + c.stored);
        // An empty stored value means no entry at all, so the key is deleted rather than set to an
        // empty string.
        if (*c.stored)
            engine::PlayerPrefs::SetString(GamesServiceAddress::kAddressKey, c.stored);
        else
            engine::PlayerPrefs::DeleteKey(GamesServiceAddress::kAddressKey);
        // Both addresses are set before the title is made again, so that the new field starts from
        // them. When both exist, the command line's is the one shown.
        GamesServiceAddress::SetCommandLineAddress(c.commandLine);
        Reopen();
        engine::InputField* field = Field("GamesServiceAddressField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.shown);

        // Kept for comparison: pressing Enter on an unchanged field must not announce anything
        // either.
        const std::string status = Status();
        title_->Tap("GamesServiceAddressField");
        ASSERT_TRUE(field->isFocused());
        title_->input.AddKeyDown(engine::Time::frameCount() + 1, engine::Key::Enter);
        engine_.RunFrames(3);
        // In the last row the field shows the command line's address while another is stored, so
        // saving the shown text would overwrite the player's choice. In the third row it would
        // create an entry where there was none.
        EXPECT_EQ(engine::PlayerPrefs::GetString(GamesServiceAddress::kAddressKey), c.stored)
            << "the command line's address is for its run only";
        EXPECT_EQ(Status(), status);
    }
}
