#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

// The profile part of the settings: the name the player signs in with, and signing out and in again.
// Signed out, saves go to the local files; signing in reads the profile's cloud records, which take in the
// local ones by the save service's conflict rule. A switch waits for any save still on its way, so nothing
// meant for one store lands in the other. What a name may be and how the games service takes it are the
// scene's hooks; with no useName the name cannot be changed here.
class ProfileSettings : public engine::Behaviour {
public:
    // Remembered across launches: the chosen name, and whether the player signed out.
    static constexpr const char* kProfileNameKey = "profileName";
    static constexpr const char* kSignedOutKey = "profileSignedOut";

    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::TextLabel> statusText;
    engine::Ref<engine::TextLabel> signButtonCaption;

    // The name the next sign-in uses.
    std::function<std::string()> profileName;
    // False, with the reason, for a name that cannot be used.
    std::function<bool(const std::string& name, std::string& why)> checkName;
    // Makes the service sign in as `name` from now on.
    std::function<void(const std::string& name)> useName;
    // Readies the service before a sign-in the player asks for (the local client takes its profile back).
    std::function<void()> beforeSignIn;

    // Wired to the name field's end of edit.
    void SubmitName(const std::string& name);
    // Wired to the sign-out / sign-in button.
    void SignInOrOut();
    // The field, the status line and the button's caption from the service.
    void Refresh();
    // Something is still being read or written.
    static bool SavePending();
    // Signs out, remembers it, and shows the local files' balances; call once SavePending is false.
    static void SignOutToLocalSaves();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void WhenSaved(std::function<void()> step);
    void SignIn();

    engine::ScopedListener signInListener_;
    std::function<void()> waiting_;
};
