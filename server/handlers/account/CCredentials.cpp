/*
 * Makes and checks the stored forms of passwords and tokens. HashPassword writes the round count
 * into the hash text, and CheckPassword takes it from there to derive the same text again and
 * compare the two. Tokens are random, and their plain SHA-256 is compared the same way.
 */
#include "server/handlers/account/CCredentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <stdexcept>

namespace {

std::string HexOf(const unsigned char* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string text(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    text[2 * i] = digits[bytes[i] >> 4];
    text[2 * i + 1] = digits[bytes[i] & 15];
  }
  return text;
}

std::string RandomHex(size_t bytes) {
  unsigned char buffer[32];
  // The buffer caps a request at 32 bytes. A failing generator throws, so no salt or token is made
  // from unset bytes.
  if (bytes > sizeof buffer || RAND_bytes(buffer, static_cast<int>(bytes)) != 1) {
    throw std::runtime_error("no random bytes");
  }
  return HexOf(buffer, bytes);
}

// The salt goes in as its hex text, not as the bytes it spells; changing that would invalidate the
// stored hashes. The result is the count, "$" and 64 hex digits.
std::string Derive(const std::string& password, const std::string& salt, int iterations) {
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), sizeof key, key) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return std::to_string(iterations) + "$" + HexOf(key, sizeof key);
}

}  // namespace

void CCredentials::HashPassword(const std::string& password, std::string& salt, std::string& hash, int iterations) {
  salt = RandomHex(16);
  hash = Derive(password, salt, iterations);
}

bool CCredentials::CheckPassword(const std::string& password, const std::string& salt, const std::string& hash) {
  size_t mark = hash.find('$');
  // The count may have at most seven digits, so hashes made with more than 9999999 rounds would
  // not check. An empty hash, with no "$", matches no password.
  if (mark == std::string::npos || mark == 0 || mark > 7) return false;
  int iterations = atoi(hash.substr(0, mark).c_str());
  if (iterations < 1) return false;
  // Derive puts the count in front again, so the whole texts are compared.
  return SameDigest(Derive(password, salt, iterations), hash);
}

std::string CCredentials::NewToken() { return RandomHex(16); }

std::string CCredentials::TokenDigest(const std::string& token) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
  return HexOf(digest, sizeof digest);
}

bool CCredentials::SameDigest(const std::string& a, const std::string& b) {
  // The sizes must match first, because CRYPTO_memcmp reads the same number of bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
