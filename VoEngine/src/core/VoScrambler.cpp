#include "VoEngine/src/core/VoScrambler.h"

namespace Engine {

namespace {

// The key spreads into an xor mask, a rotation (1 to 7) and an offset;
// xor, rotate and add are each reversible, so their chain is a bijection.
struct SKeyParts {
  uint8_t mask;
  unsigned rotation;
  uint8_t offset;
};

SKeyParts SplitKey(int32_t key) {
  uint32_t mixed = static_cast<uint32_t>(key) * 0x9E3779B1u;
  mixed ^= mixed >> 15;
  SKeyParts parts;
  parts.mask = static_cast<uint8_t>(mixed >> 24);
  parts.rotation = 1u + ((mixed >> 8) % 7u);
  parts.offset = static_cast<uint8_t>(mixed >> 16);
  return parts;
}

uint8_t Forward(uint8_t byte, const SKeyParts& parts) {
  unsigned value = static_cast<uint8_t>(byte ^ parts.mask);
  value = ((value << parts.rotation) | (value >> (8u - parts.rotation))) & 0xFFu;
  return static_cast<uint8_t>(value + parts.offset);
}

uint8_t Backward(uint8_t byte, const SKeyParts& parts) {
  unsigned value = static_cast<uint8_t>(byte - parts.offset);
  value = ((value >> parts.rotation) | (value << (8u - parts.rotation))) & 0xFFu;
  return static_cast<uint8_t>(value ^ parts.mask);
}

}  // namespace

uint8_t CScrambler::ScrambleByte(uint8_t byte, int32_t key) { return Forward(byte, SplitKey(key)); }

uint8_t CScrambler::UnscrambleByte(uint8_t byte, int32_t key) { return Backward(byte, SplitKey(key)); }

void CScrambler::Scramble(void* data, std::size_t size, int32_t key) {
  if (data == nullptr) return;
  SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = Forward(bytes[i], parts);
}

void CScrambler::Unscramble(void* data, std::size_t size, int32_t key) {
  if (data == nullptr) return;
  SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = Backward(bytes[i], parts);
}

}  // namespace Engine
