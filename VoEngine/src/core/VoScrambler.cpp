/*
 * Scrambles bytes in place with a key-dependent substitution and undoes it with the same key.
 * SplitKey derives three parts from the key; each byte is then xored, rotated left and offset, or
 * taken back through these steps in reverse order. The mapping exists for single bytes, 8-byte
 * words and, with SSE2, 16-byte vectors. The wide loops return how many bytes they handled and the
 * byte loops finish the tail, so every width must give the same result for a byte.
 */
#include "VoEngine/src/core/VoScrambler.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// The key spreads into an xor mask, a rotation (1 to 7) and an offset;
// xor, rotate and add are each reversible, so their chain is a bijection.
struct SKeyParts {
  uint8_t mask;
  unsigned rotation;
  uint8_t offset;
};

// Multiplication wraps modulo 2^32, and the shift folds high bits into the low half that picks the
// rotation. Any change here makes data scrambled before it unreadable.
SKeyParts SplitKey(int32_t key) {
  uint32_t mixed = static_cast<uint32_t>(key) * 0x9E3779B1u;
  mixed ^= mixed >> 15;
  SKeyParts parts;
  parts.mask = static_cast<uint8_t>(mixed >> 24);
  // The remainder is 0 to 6, so the rotation is never 0 or 8 and both shift counts stay within 1
  // to 7.
  parts.rotation = 1u + ((mixed >> 8) % 7u);
  parts.offset = static_cast<uint8_t>(mixed >> 16);
  return parts;
}

uint8_t Forward(uint8_t byte, const SKeyParts& parts) {
  unsigned value = static_cast<uint8_t>(byte ^ parts.mask);
  // With mask 0x0F, rotation 3 and offset 0x10, 0xA5 becomes 0xAA, then 0x55, then 0x65. Backward
  // returns 0x55, 0xAA and 0xA5.
  value = ((value << parts.rotation) | (value >> (8u - parts.rotation))) & 0xFFu;
  return static_cast<uint8_t>(value + parts.offset);
}

uint8_t Backward(uint8_t byte, const SKeyParts& parts) {
  unsigned value = static_cast<uint8_t>(byte - parts.offset);
  value = ((value >> parts.rotation) | (value << (8u - parts.rotation))) & 0xFFu;
  return static_cast<uint8_t>(value ^ parts.mask);
}

void ForwardBytes(uint8_t* bytes, std::size_t size, const SKeyParts& parts) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = Forward(bytes[i], parts);
}

void BackwardBytes(uint8_t* bytes, std::size_t size, const SKeyParts& parts) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = Backward(bytes[i], parts);
}

// Eight bytes side by side in a 64-bit word: each step keeps its carries and
// shifted bits inside the byte they belong to.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

struct SWordParts {
  uint64_t mask;
  uint64_t offset;
  unsigned right;      // rotation to the right that undoes the scrambling's left one
  uint64_t rightKeep;  // bits of each byte that stay after shifting right
};

SWordParts SplitWords(const SKeyParts& parts) {
  // Multiplying a byte by kOnes repeats it in all eight positions: 0x3C becomes
  // 0x3C3C3C3C3C3C3C3C.
  return {parts.mask * kOnes, parts.offset * kOnes, parts.rotation, (0xFFull >> parts.rotation) * kOnes};
}

// The low seven bits add up to at most 0xFE, so no carry leaves a byte; the xor then puts in the
// top bit. For 0xF0 + 0x20: 0x70 + 0x20 = 0x90, xor 0x80 gives 0x10.
uint64_t AddBytes(uint64_t x, uint64_t y) { return ((x & ~kHighBits) + (y & ~kHighBits)) ^ ((x ^ y) & kHighBits); }
// Setting each top bit first gives the byte its own borrow, as 0x80 - 0x7F is still 1. For 0x10 -
// 0x20: 0x90 - 0x20 = 0x70, xor 0x80 gives 0xF0.
uint64_t SubtractBytes(uint64_t x, uint64_t y) { return ((x | kHighBits) - (y & ~kHighBits)) ^ ((x ^ ~y) & kHighBits); }

// Rotates every byte right by `right` (1 to 7); `keep` = (0xFF >> right) in each byte.
uint64_t RotateBytesRight(uint64_t x, unsigned right, uint64_t keep) {
  // For right = 3, keep is 0x1F: the low five bits come from the right shift and the top three
  // from the left shift by 5.
  return ((x >> right) & keep) | ((x << (8u - right)) & ~keep);
}

// Rotating left by r is rotating right by 8 - r.
uint64_t ForwardWord(uint64_t x, const SWordParts& w) {
  // The stored rightKeep fits only the unscrambling rotation, so this direction works out its own
  // mask.
  const unsigned left = 8u - w.right;
  return AddBytes(RotateBytesRight(x ^ w.mask, left, (0xFFull >> left) * kOnes), w.offset);
}

uint64_t BackwardWord(uint64_t x, const SWordParts& w) {
  return RotateBytesRight(SubtractBytes(x, w.offset), w.right, w.rightKeep) ^ w.mask;
}

template <uint64_t (*Step)(uint64_t, const SWordParts&)>
std::size_t TransformWords(uint8_t* bytes, std::size_t size, const SKeyParts& parts) {
  const SWordParts words = SplitWords(parts);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // Copying through memcpy allows any alignment. Byte order does not matter, since every byte
    // gets the same treatment.
    std::memcpy(&word, bytes + i, 8);
    word = Step(word, words);
    std::memcpy(bytes + i, &word, 8);
  }
  return i;
}

#if defined(__SSE2__)
// SSE2 shifts 16-bit lanes at the narrowest; masking each byte after the
// shift drops the bits that crossed from its neighbour.
struct SVectorParts {
  __m128i mask;
  __m128i offset;
  __m128i rightCount;
  __m128i leftCount;
  __m128i rightKeep;
};

// The caller chooses the direction through right: the rotation itself to unscramble, 8 minus it to
// scramble.
SVectorParts SplitVectors(const SKeyParts& parts, unsigned right) {
  return {_mm_set1_epi8(static_cast<char>(parts.mask)), _mm_set1_epi8(static_cast<char>(parts.offset)),
          _mm_cvtsi32_si128(static_cast<int>(right)), _mm_cvtsi32_si128(static_cast<int>(8u - right)),
          _mm_set1_epi8(static_cast<char>(0xFFu >> right))};
}

__m128i RotateBytesRight(__m128i x, const SVectorParts& v) {
  // _mm_andnot_si128 inverts its first operand, so the left shift fills just the bits that
  // rightKeep clears.
  return _mm_or_si128(_mm_and_si128(_mm_srl_epi16(x, v.rightCount), v.rightKeep),
                      _mm_andnot_si128(v.rightKeep, _mm_sll_epi16(x, v.leftCount)));
}

std::size_t ForwardVectors(uint8_t* bytes, std::size_t size, const SKeyParts& parts) {
  const SVectorParts v = SplitVectors(parts, 8u - parts.rotation);
  std::size_t i = 0;
  // Whole vectors only; up to 15 bytes are left for the caller.
  for (; i + 16 <= size; i += 16) {
    __m128i* at = reinterpret_cast<__m128i*>(bytes + i);
    const __m128i x = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_add_epi8(RotateBytesRight(_mm_xor_si128(x, v.mask), v), v.offset));
  }
  return i;
}

std::size_t BackwardVectors(uint8_t* bytes, std::size_t size, const SKeyParts& parts) {
  const SVectorParts v = SplitVectors(parts, parts.rotation);
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    __m128i* at = reinterpret_cast<__m128i*>(bytes + i);
    const __m128i x = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_xor_si128(RotateBytesRight(_mm_sub_epi8(x, v.offset), v), v.mask));
  }
  return i;
}
#endif

}  // namespace

// A byte's result depends on its value and the key, not its position, so one byte of a scrambled
// buffer can be unscrambled alone.
uint8_t CScrambler::ScrambleByte(uint8_t byte, int32_t key) { return Forward(byte, SplitKey(key)); }

uint8_t CScrambler::UnscrambleByte(uint8_t byte, int32_t key) { return Backward(byte, SplitKey(key)); }

void CScrambler::Scramble(void* data, std::size_t size, int32_t key) {
#if defined(__SSE2__)
  if (data == nullptr) return;
  const SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  const std::size_t done = ForwardVectors(bytes, size, parts);
  // Of 20 bytes, the vectors take 16 and this loop the last 4.
  ForwardBytes(bytes + done, size - done, parts);
#else
  ScrambleWords(data, size, key);
#endif
}

void CScrambler::Unscramble(void* data, std::size_t size, int32_t key) {
#if defined(__SSE2__)
  if (data == nullptr) return;
  const SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  const std::size_t done = BackwardVectors(bytes, size, parts);
  BackwardBytes(bytes + done, size - done, parts);
#else
  UnscrambleWords(data, size, key);
#endif
}

void CScrambler::ScrambleWords(void* data, std::size_t size, int32_t key) {
  if (data == nullptr) return;
  const SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  // Of 20 bytes, two words take 16; at most 7 bytes are ever left over.
  const std::size_t done = TransformWords<ForwardWord>(bytes, size, parts);
  ForwardBytes(bytes + done, size - done, parts);
}

void CScrambler::UnscrambleWords(void* data, std::size_t size, int32_t key) {
  if (data == nullptr) return;
  const SKeyParts parts = SplitKey(key);
  uint8_t* bytes = static_cast<uint8_t*>(data);
  // Gives the same bytes as the vector path, so data scrambled by either can be read back here.
  const std::size_t done = TransformWords<BackwardWord>(bytes, size, parts);
  BackwardBytes(bytes + done, size - done, parts);
}

}  // namespace Engine
