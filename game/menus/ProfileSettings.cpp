/*
 * Changes the profile name and signs in or out, but only once pending saves are over. WhenSaved
 * parks a step in waiting_, Update runs it when SavePending turns false, and Refresh then redraws
 * the labels. Sign-in attempts made elsewhere reach Refresh through the listener.
 */
#include "game/menus/ProfileSettings.h"

#include <utility>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SocialIntegration.h"

using engine::PlayerPrefs;
using Velmora::SocialIntegration;

// Counts changed wallet balances as well as saves under way. Loading counts too, so an account
// switch does not start in the middle of a read. Without a ledger only the save and load states
// matter.
bool ProfileSettings::SavePending() {
    const WalletLedger* ledger = WalletLedger::Instance();
    return (ledger && ledger->BalancesModified()) || Velmora::DataSaveLoad::IsSaving() ||
           Velmora::DataSaveLoad::IsLoading();
}

void ProfileSettings::OnEnable() {
    signInListener_ = SocialIntegration::OnSignInAttempt.Listen([this](bool) { Refresh(); }, this);
    Refresh();
}

void ProfileSettings::OnDisable() {
    signInListener_.Reset();
}

void ProfileSettings::Update() {
    if (!waiting_ || SavePending()) return;
    std::function<void()> step = std::move(waiting_);
    // Cleared before the step runs, so the Refresh calls from here on may replace the "Saving…"
    // line.
    waiting_ = nullptr;
    step();
    Refresh();
}

void ProfileSettings::WhenSaved(std::function<void()> step) {
    waiting_ = std::move(step);
    if (statusText) statusText->text = "Saving…";
}

void ProfileSettings::SubmitName(const std::string& name) {
    const std::string current = profileName ? profileName() : std::string();
    // With an unchanged name or no useName handler there is nothing to save for, so only the
    // labels are redrawn.
    if (!useName || name == current) return Refresh();
    std::string why;
    if (checkName && !checkName(name, why)) {
        // Refresh writes the status line itself, so it has to come before the refusal or it would
        // cover the reason.
        Refresh();
        if (statusText) statusText->text = "That name cannot be used: " + why;
        return;
    }
    WhenSaved([this, name] {
        // The old sign-in ends before the profile changes, and the new name is stored before
        // signing in again.
        if (SocialIntegration::IsSignedIn()) SocialIntegration::SignOut();
        useName(name);
        PlayerPrefs::SetString(kProfileNameKey, name);
        SignIn();
    });
}

void ProfileSettings::SignInOrOut() {
    if (waiting_) return;
    if (!SocialIntegration::IsSignedIn()) return WhenSaved([this] { SignIn(); });
    WhenSaved(&ProfileSettings::SignOutToLocalSaves);
}

void ProfileSettings::SignOutToLocalSaves() {
    // Comes before the ledger reloads, which would otherwise still happen under the signed-in
    // account.
    SocialIntegration::SignOut();
    PlayerPrefs::SetInt(kSignedOutKey, 1);
    // The wallet shows the local files' balances from now on.
    if (WalletLedger* ledger = WalletLedger::Instance()) {
        ledger->LoadCurrencies();
        ledger->LoadOTPurchases();
    }
}

void ProfileSettings::SignIn() {
    PlayerPrefs::SetInt(kSignedOutKey, 0);
    if (beforeSignIn) beforeSignIn();
    SocialIntegration::SignIn();
}

void ProfileSettings::Refresh() {
    const bool signedIn = SocialIntegration::IsSignedIn();
    const std::string name = signedIn ? SocialIntegration::UserName() : profileName ? profileName() : "";
    if (nameField) {
        nameField->interactable = static_cast<bool>(useName);
        // A focused field is being typed in, so its text is left alone. Setting it without
        // notification keeps a redraw from acting like an edit by the player.
        if (!nameField->isFocused()) nameField->SetTextWithoutNotify(name);
    }
    if (signButtonCaption) signButtonCaption->text = signedIn ? "<b>Sign out</b>" : "<b>Sign in</b>";
    // A parked step keeps its "Saving…" line until Update has taken it.
    if (statusText && !waiting_)
        statusText->text = signedIn ? "Signed in: cloud saves" : "Signed out: local saves";
}
