/*
 * Walks a text one character at a time, copying valid UTF-8 and replacing the rest. The lead byte
 * gives the expected length, then the following bytes are checked against it. Utf8CharLength
 * trusts the lead byte alone, so it suits texts that were cleaned before.
 */
#include "screens/framework/util/labels/PlayerTexts.h"

#include <cstdint>

namespace {

constexpr const char kReplacementChar[] = "\xEF\xBF\xBD";

size_t LeadLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Continuation bytes, 0xC0 and 0xC1 (overlong forms only) and 0xF5 upwards start no character.
  return 0;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0u) == 0x80u; }

// Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
bool SecondByteFits(uint8_t lead, uint8_t second) {
  if (lead == 0xE0) return second >= 0xA0;
  if (lead == 0xED) return second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90;
  if (lead == 0xF4) return second <= 0x8F;
  return true;
}

// The length of the valid character at `at`, 0 for an invalid one.
size_t ValidLength(const std::string& text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  const size_t length = LeadLength(lead);
  if (length <= 1 || at + length > text.size()) return length == 1 ? 1 : 0;
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(text[at + i]);
    if (!IsContinuation(byte) || (i == 1 && !SecondByteFits(lead, byte))) return 0;
  }
  return length;
}

}  // namespace

size_t Utf8CharLength(const std::string& text, size_t at) {
  if (at >= text.size()) return 0;
  const size_t length = LeadLength(static_cast<uint8_t>(text[at]));
  if (length == 0) return 1;
  return at + length <= text.size() ? length : 0;
}

std::string CleanPlayerText(const std::string& text, size_t maxBytes) {
  std::string clean;
  clean.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  for (size_t at = 0; at < text.size() && text[at] != '\0';) {
    const size_t length = ValidLength(text, at);
    const char* piece = length > 0 ? text.data() + at : kReplacementChar;
    const size_t pieceBytes = length > 0 ? length : sizeof kReplacementChar - 1;
    // A replacement takes three bytes for one bad byte: with a bound of 4, "ab" and a bad byte
    // would need 5, so the result is "ab".
    if (clean.size() + pieceBytes > maxBytes) break;
    clean.append(piece, pieceBytes);
    // Only one byte is skipped after a failure, so a valid character right behind it survives: E2
    // 82 41 becomes two replacements and "A".
    at += length > 0 ? length : 1;
  }
  return clean;
}
