// Password hashing and tokens.
#include "Crypto.h"

#include <sodium.h>

#include <mutex>
#include <vector>

namespace coinpath::web {

// Wraps libsodium: passwords become Argon2id strings, and tokens become random text plus a fast
// hash to store. InitCrypto must succeed before the rest is used; calling it again is harmless,
// since sodium_init then returns 1.
bool InitCrypto() { return sodium_init() >= 0; }

std::optional<std::string> HashPassword(std::string_view password, const PasswordCost& cost) {
  char out[crypto_pwhash_STRBYTES];
  // The output string holds the salt and the cost, so VerifyPassword needs neither and old hashes
  // still verify after the limits change.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;  // out of memory
  return std::string(out);
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void VerifyNothing(std::string_view password, const PasswordCost& cost) {
  static std::once_flag once;
  static std::string dummy;
  // Built once, with the first caller's cost; later calls reuse it whatever cost they pass.
  std::call_once(once, [&] { dummy = HashPassword("no account has this password", cost).value_or(""); });
  if (!dummy.empty()) VerifyPassword(dummy, password);
}

std::string NewToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

std::string TokenHash(std::string_view token) {
  unsigned char hash[32];
  // No key or salt is used, so a token always gives the same hash and can be looked up by it.
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                     0);
  return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  // Rounded up: 8 characters reserve 9 bytes though they decode to at most 6; the resize below
  // trims the rest.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // sodium_memcmp takes a single length, so unequal sizes must be ruled out first.
  if (a.size() != b.size()) return false;
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace coinpath::web
