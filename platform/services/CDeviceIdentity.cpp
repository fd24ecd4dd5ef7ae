/*
 * Keeps one UUID per name in its own file. Get returns the stored value if it passes IsUuid, and
 * otherwise makes and writes a fresh one.
 */
#include "platform/services/CDeviceIdentity.h"

#include <sys/random.h>

#include <cctype>
#include <cstdint>

#include "platform/services/CSaveFile.h"

namespace platform {

std::string CDeviceIdentity::Get(const std::string& name) const {
  // A slash would let the name point outside the folder.
  if (m_folder.empty() || name.empty() || name.find('/') != std::string::npos) return "";
  const std::string path = m_folder + "/" + name;
  std::string stored;
  if (CSaveFile::ReadAll(path, 64, &stored)) {
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();
    if (IsUuid(stored)) return stored;
  }
  std::string fresh = NewUuid();
  // An identifier that could not be saved is not returned, as the next run would produce a
  // different one.
  if (fresh.empty() || !CSaveFile::WriteAll(path, fresh + "\n")) return "";
  return fresh;
}

std::string CDeviceIdentity::NewUuid() {
  uint8_t bytes[16];
  size_t got = 0;
  while (got < sizeof(bytes)) {
    // getrandom may deliver fewer bytes than asked for, so the loop continues from where it
    // stopped.
    ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
    if (n <= 0) return "";
    got += static_cast<size_t>(n);
  }
  // Only the top four bits are replaced: 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, the 36 characters
    // IsUuid expects.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

bool CDeviceIdentity::IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
