/*
 * Checks the byte format in which CProgramBinaryCache stores a linked program, using
 * FormatProgramFile and ParseProgramFile in memory without a GL device or a disk. One sample is
 * written and read back, then damaged field by field and cut at every length, and each damaged
 * copy must be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VoEngine/src/render/VoProgramBinaryCache.h"

using Engine::CProgramBinaryCache;

namespace {

CProgramBinaryCache::SProgramFile SampleFile() {
  CProgramBinaryCache::SProgramFile file;
  file.format = 0x8741;
  file.attributes = {{"a_position", 0}, {"a_color", 1}};
  // Nine bytes, so the binary's length is not a multiple of four. The offsets computed in the
  // refusal test depend on this count.
  file.binary = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  return file;
}

bool Parses(const std::vector<uint8_t>& bytes) {
  CProgramBinaryCache::SProgramFile file;
  return CProgramBinaryCache::ParseProgramFile(bytes.data(), bytes.size(), &file);
}

// The 32-bit little-endian field at `offset` set to `value`.
std::vector<uint8_t> WithField(std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
  // Works on its own copy, so the good file stays intact for the next case. The offset is not
  // checked: four bytes must exist from there on.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(ProgramBinaryFileTest, ReadsBackWhatItWrote) {
  const CProgramBinaryCache::SProgramFile sample = SampleFile();
  const std::vector<uint8_t> bytes = CProgramBinaryCache::FormatProgramFile(sample);
  CProgramBinaryCache::SProgramFile read;
  ASSERT_TRUE(CProgramBinaryCache::ParseProgramFile(bytes.data(), bytes.size(), &read));
  EXPECT_EQ(read.format, sample.format);
  EXPECT_EQ(read.attributes, sample.attributes);
  EXPECT_EQ(read.binary, sample.binary);
}

TEST(ProgramBinaryFileTest, RefusesEveryMalformedFile) {
  const std::vector<uint8_t> good = CProgramBinaryCache::FormatProgramFile(SampleFile());
  // Offsets: magic 0, version 4, format 8, attribute count 12, the first
  // attribute's location 16 and name length 20; the binary's length and
  // checksum are the 8 bytes before its 9 bytes.
  const size_t binaryLength = good.size() - 9 - 8;
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> flipped = good;
  // Changes the last byte from 9 to 8. All lengths still agree, so only the checksum can reveal
  // it.
  flipped.back() ^= 1;
  struct SCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The name length 0xffffffff would wrap if added to an offset in 32 bits: 24 + 0xffffffff gives
  // 23. The trailing byte shows that the file must end exactly where the binary does.
  const SCase cases[] = {
      {"another magic", badMagic},
      {"another version", WithField(good, 4, 2)},
      {"17 attributes", WithField(good, 12, 17)},
      {"a name of no bytes", WithField(good, 20, 0)},
      {"a name longer than the file", WithField(good, 20, 0xffffffffu)},
      {"a binary of no bytes", WithField(good, binaryLength, 0)},
      {"a binary past the limit", WithField(good, binaryLength, CProgramBinaryCache::kMaxBinaryBytes + 1)},
      {"a byte after the binary", trailing},
      {"a byte of the binary changed", flipped},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Parses(c.bytes));
  }
  // Starts at 0, so an empty file is refused too, and stops one byte short of the good file.
  for (size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(Parses(std::vector<uint8_t>(good.begin(), good.begin() + size)));
  }
}

}  // namespace
