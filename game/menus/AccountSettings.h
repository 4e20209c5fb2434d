#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "platform/gamesservices/IPlayerAccounts.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

// The account part of the settings for a games service with player accounts: a name and a password, Create
// account, Sign in and Sign out, and a status line that says what the service answered. The password field
// is emptied the moment a request takes its text. Switching accounts waits for any save still on its way,
// as the profile part does; after a sign-in the game reads the account's cloud records like any sign-in.
class AccountSettings : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::TextLabel> statusText;
    platform::IPlayerAccounts* accounts = nullptr;

    void CreateAccount();
    void SignIn();
    void SignOut();
    // The status line for the service's answer.
    static std::string Describe(platform::AccountAnswer answer, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using Request = void (platform::IPlayerAccounts::*)(const std::string&, std::string,
                                                          platform::IPlayerAccounts::AnswerCallback);
    void Ask(Request request, const char* doing);
    void Answered(platform::AccountAnswer answer, const std::string& name);
    void ShowState();

    engine::ScopedListener signInListener_;
    std::function<void()> waiting_;
    bool asking_ = false;
    // Answers that come after the settings are gone only reach the game, not this.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
