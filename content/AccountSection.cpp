/*
 * Builds the account rows of the settings, or the server address row alone, on a layout supplied
 * by the caller. Both public functions share the address row and its submit handler, and differ in
 * which label shows the answer. In the account section the buttons call an AccountSettings
 * component, which is handed the accounts service, the two input fields and the status label.
 */
#include "content/AccountSection.h"

#include <memory>
#include <string>

#include "content/SettingsLayout.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/AccountSettings.h"
#include "game/menus/GamesServiceAddress.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/IPlayerAccounts.h"
#include "platform/gamesservices/LocalProfile.h"

using namespace engine;

namespace {
constexpr size_t kMaxAddressBytes = 200;
constexpr size_t kMaxPasswordBytes = 1024;

InputField* AddAddressRow(SettingsLayout& layout) {
    InputField* address = layout.FieldRow("GamesServiceAddress", "Server", 20);
    address->characterLimit = kMaxAddressBytes;
    // Filled without notifying, so showing the current address does not count as an edit.
    address->SetTextWithoutNotify(GamesServiceAddress::InUse().value_or(""));
    return address;
}

// An edit that leaves the text as it was stores nothing: the command line's address, shown while it is in
// use, is for its run only.
void ShowAddressAnswers(InputField* address, TextLabel* status) {
    // Taken when the handler is wired, so the field must already hold its starting address. It is
    // shared because the handler outlives this function and has to remember the text between
    // edits.
    auto last = std::make_shared<std::string>(address->text());
    address->onEndEdit.Wire(
        [status, last](const std::string& text) {
            // Compares with the latest text, not the first: going from A to B and back to A
            // submits twice, while ending an edit on the same text again submits nothing, even if
            // the last answer was a refusal.
            if (text == *last) return;
            *last = text;
            status->text = GamesServiceAddress::Submit(text);
        },
        status);
}
}  // namespace

void AddGamesServiceRow(SettingsLayout& layout) {
    InputField* address = AddAddressRow(layout);
    ShowAddressAnswers(address, layout.Note("GamesServiceNote", "An http:// or https:// address, or none"));
}

bool AddAccountSection(SettingsLayout& layout) {
    // A null client also casts to null, so having no service and having one without accounts both
    // leave before any row is added.
    auto* accounts = dynamic_cast<platform::IPlayerAccounts*>(Velmora::SocialIntegration::Client());
    if (!accounts) return false;
    Scene& s = layout.scene();
    layout.Heading("AccountHeading", "Account");
    InputField* address = AddAddressRow(layout);
    InputField* name = layout.FieldRow("AccountName", "Name");
    name->characterLimit = platform::LocalProfile::kMaxNameBytes;
    name->SetTextWithoutNotify(Velmora::SocialIntegration::UserName());
    InputField* password = layout.FieldRow("AccountPassword", "Password");
    password->characterLimit = kMaxPasswordBytes;
    password->maskCharacter = "*";

    Transform* buttons = layout.Row("AccountButtonsRow");
    auto* account = buttons->gameObject()->AddComponent<AccountSettings>();
    account->accounts = accounts;
    account->nameField = name;
    account->passwordField = password;
    // Evenly spaced across the row's 480 pixels.
    UiBuilders::AddButton(s, "CreateAccountButton", buttons, {0, 0.5f}, {196, 46}, {6, 0}, "Create account",
                          [account] { account->CreateAccount(); });
    // Along the row the buttons cover 6 to 202, 210 to 338 and 346 to 474, which leaves 8 pixels
    // between neighbours.
    UiBuilders::AddButton(s, "AccountSignInButton", buttons, {0.5f, 0.5f}, {128, 46}, {34, 0}, "Sign in",
                          [account] { account->SignIn(); });
    UiBuilders::AddButton(s, "AccountSignOutButton", buttons, {1, 0.5f}, {128, 46}, {-6, 0}, "Sign out",
                          [account] { account->SignOut(); });
    TextLabel* status = layout.Note("AccountStatus", "");
    account->statusText = status;
    ShowAddressAnswers(address, status);
    return true;
}
