#pragma once
#include <functional>
#include <string>

namespace platform {

// What a games service said to a request to make an account or to sign in with a name and password.
enum class AccountAnswer { SignedIn, NameTaken, WrongPassword, BadName, BadPassword, Unreachable, Failed };

// A games service where players have accounts of their own, made and signed in to with a name and a
// password. The password is taken by value so the caller keeps no copy; the service drops it as soon as the
// request is made. Answers arrive on the main thread in a later frame; SignedIn means the client is now
// authenticated as `name`.
class IPlayerAccounts {
public:
    using AnswerCallback = std::function<void(AccountAnswer)>;

    virtual ~IPlayerAccounts() = default;
    virtual void CreateAccount(const std::string& name, std::string password, AnswerCallback callback) = 0;
    virtual void SignInAs(const std::string& name, std::string password, AnswerCallback callback) = 0;
};

}  // namespace platform
