/*
 * Hashes and checks passwords and makes and digests session tokens with libsodium, which
 * Initialise must set up before the rest is used.
 */
#include "server/Credentials.h"

#include <sodium.h>

#include <array>

namespace server {
namespace {
// Hashed once, on first use, then shared by later calls.
const std::string& StandInHash() {
    static const std::string hash = Credentials::HashPassword("stand-in for a name nobody has");
    return hash;
}
}  // namespace

bool Credentials::Initialise() {
    if (sodium_init() < 0) return false;
    // Hashed at start-up, so the first unknown name does not pay for it and take longer than a
    // wrong password.
    StandInHash();
    return true;
}

std::string Credentials::HashPassword(const std::string& password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return hash.data();
}

bool Credentials::VerifyPassword(const std::string& password, const std::string& hash) {
    const std::string& against = hash.empty() ? StandInHash() : hash;
    const bool match = crypto_pwhash_str_verify(against.c_str(), password.data(), password.size()) == 0;
    return match && !hash.empty();
}

std::string Credentials::NewToken() {
    std::array<unsigned char, 32> bits{};
    randombytes_buf(bits.data(), bits.size());
    // 32 bytes become 43 characters, and the macro counts the closing zero too: 44.
    std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
    sodium_bin2base64(text.data(), text.size(), bits.data(), bits.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bits.data(), bits.size());
    return text.data();
}

std::string Credentials::TokenDigest(const std::string& token) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    // Two digits per byte and a closing zero: 32 × 2 + 1 = 65.
    std::array<char, crypto_generichash_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return hex.data();
}

}  // namespace server
