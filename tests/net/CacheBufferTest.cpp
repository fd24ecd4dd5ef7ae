/*
 * Checks a byte ring that works in storage handed to it, then the serializer that packs typed
 * fields into such a ring and reads them back. The ring tests look into the storage itself as well
 * as at the return values, so they pin where bytes land. The serializer tests bracket writes and
 * reads with begin and end calls, and fields must be read in the order they were written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

// Consecutive values from first, so a lost or misplaced byte shows in a comparison.
std::vector<uint8_t> Bytes(uint8_t first, int count) {
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
  return bytes;
}

class CacheBufferTest : public ::testing::Test {
 protected:
  uint8_t m_storage[16] = {};
  CCacheBuffer m_ring{16, m_storage};
};

TEST_F(CacheBufferTest, WritesAreAllOrNothing) {
  const std::vector<uint8_t> bytes = Bytes(1, 17);
  EXPECT_EQ(m_ring.Write(bytes.data(), 0), 0);
  // One byte more than the ring holds: 0 comes back and the count stays 0, so no part was stored.
  // All 16 bytes are usable, as the full write below shows.
  EXPECT_EQ(m_ring.Write(bytes.data(), 17), 0);
  EXPECT_EQ(m_ring.GetCount(), 0u);
  EXPECT_EQ(m_ring.Write(nullptr, 4), -1);
  EXPECT_EQ(m_ring.Write(bytes.data(), 16), 16);
  EXPECT_EQ(m_ring.GetCount(), 16u);
  EXPECT_EQ(m_ring.Write(bytes.data(), 1), 0);

  // Without storage both directions give -1, apart from the 0 that means no room or no data.
  CCacheBuffer empty(16, nullptr);
  uint8_t out[4];
  EXPECT_EQ(empty.Write(bytes.data(), 4), -1);
  EXPECT_EQ(empty.Read(out, 4), -1);
}

TEST_F(CacheBufferTest, TenBytesFromByteTwelveWrapAndComeBackInOrder) {
  const std::vector<uint8_t> lead = Bytes(100, 12);
  uint8_t out[16];
  // Writing and reading 12 bytes empties the ring but leaves both positions at 12. Of the next ten
  // bytes, four fill 12 to 15 and six go to 0 to 5.
  ASSERT_EQ(m_ring.Write(lead.data(), 12), 12);
  ASSERT_EQ(m_ring.Read(out, 12), 12);
  const std::vector<uint8_t> bytes = Bytes(1, 10);
  ASSERT_EQ(m_ring.Write(bytes.data(), 10), 10);
  EXPECT_EQ(std::memcmp(m_storage + 12, bytes.data(), 4), 0);
  EXPECT_EQ(std::memcmp(m_storage, bytes.data() + 4, 6), 0);
  // Unlike a write, a read may be partial: 16 asked, 10 given.
  EXPECT_EQ(m_ring.Read(out, 16), 10);
  EXPECT_EQ(std::memcmp(out, bytes.data(), 10), 0);
  EXPECT_EQ(m_ring.Read(out, 4), 0);
}

TEST_F(CacheBufferTest, AWriteEndingAtTheEndLeavesTheNextAtTheStart) {
  const std::vector<uint8_t> bytes = Bytes(1, 16);
  uint8_t out[16];
  ASSERT_EQ(m_ring.Write(bytes.data(), 16), 16);
  ASSERT_EQ(m_ring.Read(out, 16), 16);
  ASSERT_EQ(m_ring.Write(bytes.data(), 3), 3);
  EXPECT_EQ(std::memcmp(m_storage, bytes.data(), 3), 0);
}

TEST(SerializerTest, FieldsRoundTripLittleEndianAndAByteWidensWithoutSign) {
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, true);
  uint32_t word = 0x11223344u;
  // Only the low byte is written: 0x1F0 goes out as 0xF0 and reads back as 240, not -16.
  int32_t narrow = 0x1F0;
  float real = -2.5f;
  out.U32(word);
  out.Byte(narrow);
  out.F32(real);
  uint16_t half = 0xA1B2;
  uint64_t wide = 0x0102030405060708ull;
  out.WriteString("");
  out.U16(half);
  out.U64(wide);
  out.EndWrite(true);
  // The four zeros after the float (0xC0200000) are the empty string's length; no terminator
  // follows.
  const uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0xF0, 0x00, 0x00, 0x20, 0xC0, 0, 0, 0, 0,
                              0xB2, 0xA1, 8, 7, 6, 5, 4, 3, 2, 1};
  ASSERT_EQ(ring.GetCount(), sizeof expected);
  EXPECT_EQ(std::memcmp(storage, expected, sizeof expected), 0);

  CSerializer in;
  in.BeginRead(&ring, false);
  // Start values differ from the expected ones, so a read that stores nothing is caught.
  word = 0;
  narrow = -1;
  real = 0.0f;
  char text[4] = {'x', 'x', 'x', 0};
  in.U32(word);
  in.Byte(narrow);
  in.F32(real);
  in.ReadString(text, sizeof text);
  half = 0;
  wide = 0;
  in.U16(half);
  in.U64(wide);
  in.EndRead(false);
  EXPECT_FALSE(in.IsFailed());
  EXPECT_EQ(half, 0xA1B2);
  EXPECT_EQ(wide, 0x0102030405060708ull);
  EXPECT_EQ(word, 0x11223344u);
  EXPECT_EQ(narrow, 0xF0);
  EXPECT_EQ(real, -2.5f);
  EXPECT_STREQ(text, "");
}

TEST(SerializerTest, ALongStringIsCutToTheDestinationAndTheFieldsAfterItStayInPlace) {
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  out.WriteString("nickname");
  int32_t after = 77;
  out.I32(after);
  out.EndWrite(false);

  CSerializer in;
  in.BeginRead(&ring, false);
  char text[5];
  // Four characters and the terminator fit. The unread "name" must still be skipped, or the next
  // field would take its bytes as the number.
  in.ReadString(text, sizeof text);
  after = 0;
  in.I32(after);
  EXPECT_STREQ(text, "nick");
  EXPECT_EQ(after, 77);
  EXPECT_FALSE(in.IsFailed());
}

TEST(SerializerTest, ACutReadFailsAndLeavesTheFieldAlone) {
  uint8_t storage[8];
  CCacheBuffer ring(sizeof storage, storage);
  const uint8_t two[] = {1, 2};
  ring.Write(two, 2);
  CSerializer in;
  in.BeginRead(&ring, false);
  int32_t value = 5;
  in.I32(value);
  EXPECT_TRUE(in.IsFailed());
  EXPECT_EQ(value, 5);
  // A string whose length runs past the data fails too.
  CCacheBuffer lengths(sizeof storage, storage);
  // The length reads as 0x7FFFFFFF, the largest positive 32-bit value, with one byte behind it.
  const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  lengths.Write(huge, sizeof huge);
  CSerializer strings;
  strings.BeginRead(&lengths, false);
  char text[8] = "";
  strings.ReadString(text, sizeof text);
  EXPECT_TRUE(strings.IsFailed());
  EXPECT_STREQ(text, "");
}

TEST(SerializerTest, ADetachedSerializerNeitherReadsNorWrites) {
  // With no ring attached, calls do nothing and do not count as failures.
  CSerializer detached;
  int32_t value = 3;
  detached.I32(value);
  detached.WriteString("x");
  EXPECT_FALSE(detached.IsWriting());
  EXPECT_FALSE(detached.IsReading());
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(detached.IsFailed());
}

}  // namespace
