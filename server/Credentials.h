#pragma once
#include <string>

namespace server {

// Passwords and bearer tokens. Neither is ever stored or logged as given: passwords become Argon2id
// hashes, tokens become BLAKE2b digests (a token already carries 256 random bits, so a fast digest is
// enough to make a stolen database useless for signing in).
class Credentials {
public:
    // Initialises libsodium; false when it cannot (then the server must not start).
    static bool Initialise();

    // An Argon2id hash string with its own salt and cost, or empty when hashing ran out of memory.
    static std::string HashPassword(const std::string& password);
    // Constant time in the hash's cost whatever the outcome. An empty `hash` is checked against a stand-in so
    // that an unknown name takes as long to refuse as a wrong password.
    static bool VerifyPassword(const std::string& password, const std::string& hash);

    // 256 random bits as 43 characters of URL-safe base64.
    static std::string NewToken();
    // Hex of the token's BLAKE2b-256 digest: what the store keys sessions by.
    static std::string TokenDigest(const std::string& token);
};

}  // namespace server
