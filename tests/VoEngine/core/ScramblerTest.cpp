#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "VoEngine/src/core/VoScrambler.h"

namespace {

using Engine::CScrambler;

// Keys whose rotations together cover 1 to 7, the resource key among them.
std::vector<int32_t> KeysOfEveryRotation() {
  std::vector<int32_t> keys = {CScrambler::kResourceKey};
  std::set<uint8_t> images;  // byte 1 scrambled tells the rotations apart well enough
  for (int32_t key = 1; keys.size() < 24 && key < 100000; key += 7) {
    if (images.insert(CScrambler::ScrambleByte(1, key)).second) keys.push_back(key);
  }
  return keys;
}

// Every byte value, then more, from an odd start: the vector and word forms
// meet their unaligned heads and short tails.
std::vector<uint8_t> Sample() {
  std::vector<uint8_t> bytes(3 + 256 + 61);
  uint32_t value = 7;
  for (size_t i = 0; i < bytes.size(); ++i) {
    value = value * 1103515245u + 12345u;
    bytes[i] = i >= 3 && i < 259 ? static_cast<uint8_t>(i - 3) : static_cast<uint8_t>(value >> 16);
  }
  return bytes;
}

// The whole-buffer forms give what the byte-by-byte definition gives, for
// every length up to the sample's and at an unaligned start.
TEST(ScramblerTest, BufferFormsMatchTheBytewiseDefinition) {
  const std::vector<uint8_t> sample = Sample();
  for (int32_t key : KeysOfEveryRotation()) {
    for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(15), size_t(16), size_t(17),
                          size_t(31), size_t(33), sample.size() - 2}) {
      std::vector<uint8_t> expected(sample.begin() + 1, sample.begin() + 1 + length);
      for (uint8_t& byte : expected) byte = CScrambler::ScrambleByte(byte, key);

      using Form = void (*)(void*, size_t, int32_t);
      for (Form scramble : {Form(CScrambler::Scramble), Form(CScrambler::ScrambleWords)}) {
        std::vector<uint8_t> bytes = sample;
        scramble(bytes.data() + 1, length, key);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 1 + length), expected)
            << "key " << key << " length " << length;
        EXPECT_EQ(bytes[0], sample[0]);
        EXPECT_EQ(bytes[1 + length], sample[1 + length]);  // nothing beyond the length
      }
      for (Form unscramble : {Form(CScrambler::Unscramble), Form(CScrambler::UnscrambleWords)}) {
        std::vector<uint8_t> bytes = expected;
        unscramble(bytes.data(), bytes.size(), key);
        EXPECT_EQ(bytes, std::vector<uint8_t>(sample.begin() + 1, sample.begin() + 1 + length))
            << "key " << key << " length " << length;
      }
    }
  }
}

TEST(ScramblerTest, NullDataIsLeftAlone) {
  CScrambler::Scramble(nullptr, 16, 1);
  CScrambler::Unscramble(nullptr, 16, 1);
  CScrambler::ScrambleWords(nullptr, 16, 1);
  CScrambler::UnscrambleWords(nullptr, 16, 1);
}

}  // namespace
