// Secrets for the web service, on libsodium: Argon2id password hashes, random tokens (only their
// hashes are stored), and comparisons that take the same time whatever the input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace coinpath::web {

// libsodium must be started once before any other call here; false when it cannot be.
bool InitCrypto();

// The cost of a password hash. The defaults are libsodium's interactive limits (64 MiB, 2 passes);
// tests lower them to stay quick.
struct PasswordCost {
  uint64_t opsLimit = 2;
  size_t memLimit = 64u * 1024u * 1024u;
};

std::optional<std::string> HashPassword(std::string_view password, const PasswordCost& cost);
bool VerifyPassword(const std::string& hash, std::string_view password);
// Spends about the time of a verification, so an unknown e-mail answers as slowly as a known one.
void VerifyNothing(std::string_view password, const PasswordCost& cost);

// 32 random bytes as URL-safe Base64 (43 characters).
std::string NewToken();
// The stored form of a token: a 32-byte BLAKE2b hash.
std::string TokenHash(std::string_view token);
// Standard Base64 (with padding); nullopt when the text is not that.
std::optional<std::string> DecodeBase64(std::string_view text);
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace coinpath::web
