#pragma once
// Passwords and login tokens as the store keeps them: a password only as a
// salted PBKDF2-HMAC-SHA256 hash, a token only as its SHA-256; both compared
// in constant time.
#include <string>

class CCredentials {
 public:
  static constexpr int kIterations = 100000;

  // A new random 16-byte salt (32 hex) and the hash text of `password`
  // under it ("<iterations>$<hex>"). The count goes with the hash, so a
  // check reads it from there whatever the count is now.
  static void HashPassword(const std::string& password, std::string& salt, std::string& hash,
                           int iterations = kIterations);
  static bool CheckPassword(const std::string& password, const std::string& salt, const std::string& hash);

  // A random 128-bit token, 32 lower-case hex digits.
  static std::string NewToken();
  // What the store keeps of a token.
  static std::string TokenDigest(const std::string& token);
  static bool SameDigest(const std::string& a, const std::string& b);
};
