/*
 * Checks that inflating zlib, gzip and CCZ data gives back the exact bytes, and that damaged or
 * oversized input is refused. The tests make repeatable sample data, pack it in memory or into a
 * file in a temporary folder, unpack it through ZipUtils and compare. A successful call hands over
 * a buffer that the caller must free with delete[], which Take does. On failure the output pointer
 * ends up null, but the in-memory call returns 0 while the file calls return -1.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/ZipUtils.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

typedef std::vector<unsigned char> Bytes;

// Text-like data that compresses but is not trivially repetitive.
Bytes Sample(size_t length, uint32_t seed = 1) {
  Bytes data(length);
  for (size_t i = 0; i < length; ++i) {
    // Unsigned overflow wraps by definition, so a given length and seed produce the same bytes on
    // each run.
    seed = seed * 1103515245u + 12345u;
    // Uses the upper half of the seed because the low bits of such a generator repeat quickly.
    // Seed 1 becomes 1103527590, its upper half is 16838, and 16838 % 7 = 3 gives 'd'.
    data[i] = static_cast<unsigned char>('a' + (seed >> 16) % 7);
  }
  return data;
}

// windowBits 15 gives a zlib stream, 15 + 16 a gzip one.
Bytes Deflate(const Bytes& data, int windowBits) {
  z_stream stream = {};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflate runs once with Z_FINISH, so the whole result must fit at the first attempt;
  // deflateBound supplies the worst case.
  Bytes out(deflateBound(&stream, data.size()) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Trims the worst-case buffer to the bytes written, since the truncation tests count back from
  // the real end of the stream.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Takes ownership of the buffer and frees it even when length is 0 or negative. A failed inflate
// therefore comes back as empty Bytes and shows up as a mismatch with the expected data.
Bytes Take(unsigned char* buffer, int length) {
  Bytes bytes;
  if (buffer && length > 0) bytes.assign(buffer, buffer + length);
  delete[] buffer;
  return bytes;
}

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = m_temp.path();
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override {
    CCFileUtils::purgeFileUtils();
  }

  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = m_folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    // fopen has already created the file, so empty input still leaves a file of zero bytes to
    // read.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
  }

  std::string WriteGZip(const char* name, const Bytes& bytes) {
    const std::string path = m_folder + "/" + name;
    gzFile file = gzopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    // gzwrite returns 0 for no bytes, so the check also holds for empty input; gzclose then still
    // writes a complete, empty gzip stream.
    EXPECT_EQ(gzwrite(file, bytes.data(), static_cast<unsigned int>(bytes.size())), static_cast<int>(bytes.size()));
    gzclose(file);
    return path;
  }

  std::string m_folder;
  TempFolder m_temp{"zip"};
};

// Builds a 16-byte header followed by the payload: signature, type, version, four zero bytes and
// the inflated length, with the numbers in big-endian order. A length of 70000 is stored as 00 01
// 11 70. The length is a parameter of its own so that a test can state a wrong one.
Bytes CCZ(const Bytes& payload, uint16_t type, uint16_t version, uint32_t length) {
  Bytes file(16 + payload.size(), 0);
  const unsigned char header[16] = {'C', 'C', 'Z', '!', static_cast<unsigned char>(type >> 8),
                                    static_cast<unsigned char>(type), static_cast<unsigned char>(version >> 8),
                                    static_cast<unsigned char>(version), 0, 0, 0, 0,
                                    static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                                    static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
  std::copy(header, header + 16, file.begin());
  std::copy(payload.begin(), payload.end(), file.begin() + 16);
  return file;
}

}  // namespace

TEST(ZipMemoryTest, ZlibAndGzipInflateExactlyWhateverTheHint) {
  const Bytes data = Sample(1200 * 1024);
  // The data is 1228800 bytes, so hints of 0, 16 and 524288 are too small and 4 MiB is too large.
  // The returned length must be the data's, not the buffer's capacity.
  struct Case {
    int windowBits;
    unsigned int hint;
  } cases[] = {{15, 16}, {15 + 16, 16}, {15 + 16, 524288}, {15, 0}, {15, 4 * 1024 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "windowBits " << c.windowBits << " hint " << c.hint);
    const Bytes packed = Deflate(data, c.windowBits);
    unsigned char* out = nullptr;
    const int length =
        ZipUtils::ccInflateMemoryWithHint(packed.data(), static_cast<unsigned int>(packed.size()), &out, c.hint);
    EXPECT_EQ(Take(out, length), data);
  }
}

// A stream cut short used to make the buffer double for ever.
TEST(ZipMemoryTest, TruncatedOrCorruptStreamFailsWithNullOutput) {
  const Bytes packed = Deflate(Sample(300 * 1024), 15 + 16);
  // The cuts leave one byte, just the 10-byte gzip header, half the stream, all but the 8-byte
  // trailer and one byte before it, and all but the last trailer byte.
  const size_t cuts[] = {1, 10, packed.size() / 2, packed.size() - 9, packed.size() - 1};
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    // Starts as a non-null dummy so that the null check proves the call wrote the pointer itself.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(packed.data(), static_cast<unsigned int>(cut), &out, 64), 0);
    EXPECT_EQ(out, nullptr);
  }
  Bytes corrupt = packed;
  // Damage in the middle either breaks the decoding or is caught by the CRC-32 in the gzip
  // trailer.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  corrupt[corrupt.size() / 2 + 1] ^= 0xFF;
  unsigned char* out = nullptr;
  EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(corrupt.data(), static_cast<unsigned int>(corrupt.size()), &out, 64), 0);
  EXPECT_EQ(out, nullptr);
}

TEST(ZipMemoryTest, OutputStopsAtTheLimit) {
  const Bytes data = Sample(100000);
  const Bytes packed = Deflate(data, 15);
  unsigned char* out = nullptr;
  // The limit is inclusive: 100000 bytes fail against 99999 and pass against 100000. Too much
  // output is an error, not a shortened result.
  EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(packed.data(), static_cast<unsigned int>(packed.size()), &out, 16, 99999),
            0);
  EXPECT_EQ(out, nullptr);
  const int length =
      ZipUtils::ccInflateMemoryWithHint(packed.data(), static_cast<unsigned int>(packed.size()), &out, 16, 100000);
  EXPECT_EQ(Take(out, length), data);
}

TEST_F(ZipFileTest, GZipFileLargerThanTheFirstChunkReadsBackExactly) {
  // The extra 17 bytes make the length no multiple of the chunk, so the last read is a partial
  // one.
  const Bytes data = Sample(ZipUtils::kGZipChunkLength * 3 + 17, 7);
  unsigned char* out = nullptr;
  const int length = ZipUtils::ccInflateGZipFile(WriteGZip("big.gz", data).c_str(), &out);
  EXPECT_EQ(Take(out, length), data);

  const std::string empty = WriteGZip("empty.gz", Bytes());
  // Here 0 means success with nothing inside, unlike -1. Take has already freed the earlier
  // buffer, so the delete below relies on this call having set the pointer anew.
  EXPECT_EQ(ZipUtils::ccInflateGZipFile(empty.c_str(), &out), 0);
  delete[] out;
}

TEST_F(ZipFileTest, BrokenOrOversizedGZipFileFails) {
  const Bytes data = Sample(200000, 3);
  const Bytes packed = Deflate(data, 15 + 16);
  // One file loses half its stream, one only the last 4 bytes, which hold the length field of the
  // gzip trailer, and one is whole but a byte longer than its limit allows.
  struct Case {
    const char* name;
    Bytes bytes;
    unsigned int limit;
  } cases[] = {
      {"truncated.gz", Bytes(packed.begin(), packed.begin() + packed.size() / 2), ZipUtils::kMaxInflatedLength},
      {"no-trailer.gz", Bytes(packed.begin(), packed.end() - 4), ZipUtils::kMaxInflatedLength},
      {"limited.gz", packed, 199999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::ccInflateGZipFile(Write(c.name, c.bytes).c_str(), &out, c.limit), -1);
    EXPECT_EQ(out, nullptr);
  }
  unsigned char* out = nullptr;
  EXPECT_EQ(ZipUtils::ccInflateGZipFile((m_folder + "/missing.gz").c_str(), &out), -1);
  const int length = ZipUtils::ccInflateGZipFile(Write("exact.gz", packed).c_str(), &out, 200000);
  EXPECT_EQ(Take(out, length), data);
}

TEST_F(ZipFileTest, CCZReadsBackExactlyForEveryAcceptedVersion) {
  const Bytes data = Sample(70000, 5);
  const Bytes payload = Deflate(data, 15);
  for (uint16_t version = 0; version <= 2; ++version) {
    SCOPED_TRACE(version);
    // Opening with "wb" empties the previous round's file, so one name serves all three versions.
    const std::string path = Write("ok.pvr.ccz", CCZ(payload, 0, version, static_cast<uint32_t>(data.size())));
    unsigned char* out = nullptr;
    const int length = ZipUtils::ccInflateCCZFile(path.c_str(), &out);
    EXPECT_EQ(Take(out, length), data);
  }
}

TEST_F(ZipFileTest, InvalidCCZFails) {
  const Bytes data = Sample(5000, 9);
  const Bytes payload = Deflate(data, 15);
  const uint32_t n = static_cast<uint32_t>(data.size());
  Bytes badSignature = CCZ(payload, 0, 0, n);
  badSignature[3] = '?';
  const Bytes good = CCZ(payload, 0, 0, n);
  // The cases depart from a valid file in one respect each, so a wrongly accepted one points to
  // the rule that was missed. With 5000 bytes inside, stated lengths of 5001 and 4999 both fail:
  // the header has to match exactly. The payload must be zlib, so a gzip one is refused too.
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"version 3", CCZ(payload, 0, 3, n)},
      {"compression type 1", CCZ(payload, 1, 0, n)},
      {"signature", badSignature},
      {"empty file", Bytes()},
      {"shorter than the header", Bytes(good.begin(), good.begin() + 10)},
      {"header only", Bytes(good.begin(), good.begin() + 16)},
      {"stated length too large", CCZ(payload, 0, 0, n + 1)},
      {"stated length too small", CCZ(payload, 0, 0, n - 1)},
      {"stated length above the cap", CCZ(payload, 0, 0, 0xFFFFFFFFu)},
      {"truncated payload", Bytes(good.begin(), good.end() - 20)},
      {"gzip payload", CCZ(Deflate(data, 15 + 16), 0, 0, n)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ZipUtils::ccInflateCCZFile(Write("bad.ccz", c.bytes).c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
  }
}
