/*
 * Runs account changes in two stages. A button press checks its input and parks the work in
 * waiting_; Update runs it once no save or load is pending. A request's answer then comes back
 * through Answered, while a sign-out finishes inside its own step. Together waiting_ and asking_
 * keep a second request out and stop ShowState from overwriting a progress line.
 */
#include "game/menus/AccountSettings.h"

#include <utility>

#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/ProfileSettings.h"
#include "game/services/SocialIntegration.h"

using platform::AccountAnswer;
using platform::IPlayerAccounts;
using Velmora::SocialIntegration;

std::string AccountSettings::Describe(AccountAnswer answer, const std::string& name) {
    switch (answer) {
        case AccountAnswer::SignedIn: return "Signed in as " + name;
        case AccountAnswer::NameTaken: return "That name is taken";
        case AccountAnswer::WrongPassword: return "Wrong name or password";
        case AccountAnswer::BadName: return "That name cannot be used";
        case AccountAnswer::BadPassword: return "The password needs 8 characters or more";
        case AccountAnswer::Unreachable: return "Server unreachable: playing with local saves";
        // Leaves the switch to share the return below, which also covers a value outside the
        // enumeration.
        case AccountAnswer::Failed: break;
    }
    return "The games service failed: playing with local saves";
}

void AccountSettings::OnEnable() {
    signInListener_ = SocialIntegration::OnSignInAttempt.Listen([this](bool) { ShowState(); }, this);
    // Attempts made while this was disabled were not heard, so the line is brought up to date
    // here.
    ShowState();
}

void AccountSettings::OnDisable() {
    signInListener_.Reset();
}

void AccountSettings::Update() {
    if (!waiting_ || ProfileSettings::SavePending()) return;
    std::function<void()> step = std::move(waiting_);
    // A moved-from std::function is in an unspecified state, so it is cleared explicitly. This
    // comes before the call because the sign-out step ends in ShowState, which does nothing while
    // waiting_ is set.
    waiting_ = nullptr;
    step();
}

void AccountSettings::CreateAccount() {
    Ask(&IPlayerAccounts::CreateAccount, "Making the account…");
}

void AccountSettings::SignIn() {
    Ask(&IPlayerAccounts::SignInAs, "Signing in…");
}

void AccountSettings::Ask(Request request, const char* doing) {
    if (!accounts || !nameField || !passwordField || waiting_ || asking_) return;
    const std::string name = nameField->text();
    // Taken out of the field at once, whatever happens next.
    std::string password = passwordField->text();
    passwordField->SetTextWithoutNotify("");
    if (name.empty() || password.empty()) {
        if (statusText) statusText->text = "Type a name and a password";
        return;
    }
    if (statusText) statusText->text = doing;
    // Set while the request is still parked and cleared only in Answered, so it covers both the
    // wait for the save and the wait for the service.
    asking_ = true;
    waiting_ = [this, request, name, password = std::move(password)]() mutable {
        // Left until the step runs, when pending saves are over, so the old account is not dropped
        // in the middle of one.
        if (SocialIntegration::IsSignedIn()) SocialIntegration::SignOut();
        // Held weakly so that it expires with this object; a strong copy would keep the check in
        // the callback passing after destruction.
        std::weak_ptr<char> alive = alive_;
        (accounts->*request)(name, std::move(password), [this, alive, name](AccountAnswer answer) {
            // The game takes the account's cloud records in, settings open or not.
            if (answer == AccountAnswer::SignedIn) SocialIntegration::SignInCallback(true);
            if (!alive.expired()) Answered(answer, name);
        });
    };
}

void AccountSettings::Answered(AccountAnswer answer, const std::string& name) {
    asking_ = false;
    if (statusText) statusText->text = Describe(answer, name);
}

void AccountSettings::SignOut() {
    if (waiting_ || asking_ || !SocialIntegration::IsSignedIn()) return;
    if (statusText) statusText->text = "Saving…";
    waiting_ = [this] {
        ProfileSettings::SignOutToLocalSaves();
        ShowState();
    };
}

void AccountSettings::ShowState() {
    if (!statusText || waiting_ || asking_) return;
    statusText->text = SocialIntegration::IsSignedIn() ? "Signed in as " + SocialIntegration::UserName()
                                                      : "Signed out: local saves";
}
