/*
 * Cuts, terminates and widens room texts. Copying ends with the incomplete-character check, so a
 * later wide conversion starts from whole characters.
 */
#include "net/room/records/RoomTexts.h"

#include <cstring>

#include "VoEngine/src/core/VoPlatform.h"

namespace {

// Bytes of the character a byte leads, as the wide conversion counts them.
size_t SequenceLength(char lead) {
  // A signed char would make bytes from 0x80 up negative and break the range tests.
  const unsigned char c = static_cast<unsigned char>(lead);
  if (c < 0xC0u || c >= 0xF8u) return 1;
  if (c < 0xE0u) return 2;
  return c < 0xF0u ? 3 : 4;
}

}  // namespace

void CopyRoomText(char* field, size_t capacity, const char* text) {
  if (field == nullptr || capacity == 0) return;
  // strnlen stops at capacity, so a longer source is not scanned to its end.
  const size_t length = text != nullptr ? strnlen(text, capacity) : 0;
  const size_t kept = length < capacity ? length : capacity - 1;
  if (kept > 0) std::memcpy(field, text, kept);
  field[kept] = '\0';
  DropIncompleteCharacter(field);
}

void DropIncompleteCharacter(char* text) {
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    const size_t next = i + SequenceLength(text[i]);
    // "ab" plus a two-byte character, copied with capacity 4, keeps 3 bytes; at i = 2 next is 4 >
    // 3, so "ab" remains.
    if (next > length) {
      text[i] = '\0';
      return;
    }
    i = next;
  }
}

void MakeWideRoomText(const char* field, char32_t* wide, size_t capacity) {
  if (wide == nullptr || capacity == 0) return;
  wide[0] = U'\0';
  if (field == nullptr || field[0] == '\0') return;
  Engine::Utf8ToWide(field, static_cast<int>(std::strlen(field)), wide, static_cast<int>(capacity));
}
