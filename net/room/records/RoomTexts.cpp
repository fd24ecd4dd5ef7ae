#include "net/room/records/RoomTexts.h"

#include <cstring>

#include "VoEngine/src/core/VoPlatform.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Bytes of the character a lead byte starts; 1 for a byte that leads none.
size_t SequenceLength(char lead) {
  const unsigned char c = static_cast<unsigned char>(lead);
  if (c >= 0xF0u) return 4;
  if (c >= 0xE0u) return 3;
  if (c >= 0xC0u) return 2;
  return 1;
}

}  // namespace

void CopyRoomText(char* field, size_t capacity, const char* text) {
  if (field == nullptr || capacity == 0) return;
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  size_t kept = length < capacity ? length : capacity - 1;
  // Back to the lead byte of a character that does not fit whole.
  if (kept < length) {
    while (kept > 0 && IsContinuationByte(text[kept])) --kept;
  }
  if (kept > 0) std::memcpy(field, text, kept);
  field[kept] = '\0';
}

void DropCutCharacter(char* field, size_t capacity) {
  if (field == nullptr || capacity == 0) return;
  const size_t length = strnlen(field, capacity);
  // Only a text that filled its field can have been cut.
  if (length + 1 != capacity) return;
  size_t lead = length;
  while (lead > 0 && length - lead < 4 && IsContinuationByte(field[lead - 1])) --lead;
  if (lead == 0) return;
  --lead;
  if (lead + SequenceLength(field[lead]) > length) field[lead] = '\0';
}

void MakeWideRoomText(const char* field, char32_t* wide, size_t capacity) {
  if (wide == nullptr || capacity == 0) return;
  wide[0] = U'\0';
  if (field == nullptr || field[0] == '\0') return;
  Engine::Utf8ToWide(field, static_cast<int>(std::strlen(field)), wide, static_cast<int>(capacity));
}
