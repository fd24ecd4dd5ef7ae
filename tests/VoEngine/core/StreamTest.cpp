/*
 * Checks CStream, which holds a resource's bytes with a read position and the name and path they
 * came from. Data gets in from a scrambled file, from a package given by path or open handle, by
 * copying another stream, or by Allocate and a direct write. Reads and seeks then move through it
 * without passing the end. A failed load empties the stream, while a refused Allocate or CopyFrom
 * leaves it as it was. The file and package tests first write their input with the tools library,
 * so both sides must agree on the format.
 */
#include <gtest/gtest.h>
#include <zzip/zzip.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"
#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

using Engine::CStream;
typedef std::vector<uint8_t> Bytes;

// A linear congruential generator whose unsigned arithmetic wraps: the same length and seed give
// the same bytes on each run.
Bytes Sample(size_t length, uint32_t seed) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

// Seeks to the start first, so earlier reads do not matter, and leaves the position at the end.
Bytes Contents(CStream& stream) {
  Bytes bytes(stream.GetSize());
  stream.Seek(0, 0);
  stream.Read(bytes.data(), 1, stream.GetSize());
  return bytes;
}

// The stream must be empty and the bytes must not be, since Allocate refuses both other cases. A
// failed ASSERT here leaves just this helper, and the calling test goes on.
void Fill(CStream& stream, const Bytes& bytes) {
  ASSERT_EQ(stream.Allocate(static_cast<uint32_t>(bytes.size())), 1);
  std::memcpy(stream.GetCurrentPointer(), bytes.data(), bytes.size());
}

// The state of a new stream, which a failed load must also restore. A stream without a name has
// the hash 0xFFFFFFFF.
void ExpectEmpty(const CStream& stream) {
  EXPECT_EQ(stream.IsValid(), 0);
  EXPECT_EQ(stream.GetSize(), 0u);
  EXPECT_EQ(stream.GetPosition(), 0u);
  EXPECT_EQ(stream.GetNameHash(), 0xFFFFFFFFu);
  EXPECT_STREQ(stream.GetName(), "");
  EXPECT_STREQ(stream.GetPath(), "");
}

class StreamFileTest : public ::testing::Test {
 protected:
  std::string WriteScrambled(const std::string& name, const Bytes& bytes) {
    std::string path = folder / name;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size()));
    return path;
  }

  TempFolder folder;
};

TEST_F(StreamFileTest, AScrambledFileLoadsEqualToTheOriginal) {
  Bytes original = Sample(5000, 7);
  std::string path = WriteScrambled("Soldier.mesh", original);
  CStream stream;
  ASSERT_EQ(stream.LoadFromFile(path.c_str()), 1);
  EXPECT_EQ(Contents(stream), original);
  EXPECT_STREQ(stream.GetName(), "Soldier.mesh");
  EXPECT_EQ(stream.GetNameHash(), Engine::HashName("Soldier.mesh"));
  EXPECT_EQ(stream.GetPath(), path);
  // IsLoaded stays 0 after a load from a file. CopyFrom is what turns it to 1, as the copying test
  // below shows.
  EXPECT_EQ(stream.IsLoaded(), 0);
  EXPECT_EQ(IsKindOf(&stream, &CStream::s_ClassInfo), 1);
}

TEST_F(StreamFileTest, AZeroLengthOrMissingFileFailsAndLeavesTheStreamEmpty) {
  std::string empty = WriteScrambled("empty.xml", Bytes());
  CStream stream;
  // The stream starts with data to show that a failed load drops the old contents too.
  Fill(stream, Bytes{1, 2, 3});
  EXPECT_EQ(stream.LoadFromFile(empty.c_str()), 0);
  ExpectEmpty(stream);
  EXPECT_EQ(stream.LoadFromFile((folder / "missing.xml").c_str()), 0);
  EXPECT_EQ(stream.LoadFromFile(folder.path().c_str()), 0);  // a folder is no file
  EXPECT_EQ(stream.LoadFromFile(nullptr), 0);
  ExpectEmpty(stream);
}

TEST_F(StreamFileTest, ReloadReadsTheFileAgainAndEmptiesWhenItIsGone) {
  std::string path = WriteScrambled("a.shader", Bytes{1, 2, 3});
  CStream stream;
  // Nothing was loaded yet, so there is no path to read again.
  EXPECT_EQ(stream.Reload(), 0);
  ASSERT_EQ(stream.LoadFromFile(path.c_str()), 1);
  WriteScrambled("a.shader", Bytes{4, 5});
  ASSERT_EQ(stream.Reload(), 1);
  EXPECT_EQ(Contents(stream), (Bytes{4, 5}));
  EXPECT_EQ(stream.GetPath(), path);
  std::filesystem::remove(path);
  // The failed reload clears the path as well, so another Reload would have nothing to go by.
  EXPECT_EQ(stream.Reload(), 0);
  ExpectEmpty(stream);
}

TEST(StreamReadTest, TypedReadsAreLittleEndianAndStopAtTheEnd) {
  CStream stream;
  // The bytes are laid out for the reads below: 34 12 is 0x1234, 78 56 34 12 is 0x12345678, 00 00
  // C0 3F is 0x3FC00000 or 1.5f, then FF FF. That uses 12 of 14 bytes and leaves two for a read
  // that needs four.
  Fill(stream, Bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 0xFF, 0xFF, 0xAA, 0xBB});
  EXPECT_EQ(stream.ReadU16(), 0x1234);
  EXPECT_EQ(stream.ReadInt(), 0x12345678);
  EXPECT_EQ(stream.ReadFloat(), 1.5f);
  EXPECT_EQ(stream.ReadU16(), 0xFFFF);
  EXPECT_EQ(stream.ReadInt(), 0);  // two bytes left: consumed, result 0
  EXPECT_EQ(stream.GetPosition(), 14u);
  EXPECT_EQ(stream.ReadU16(), 0);
  EXPECT_EQ(stream.ReadFloat(), 0.0f);
  EXPECT_EQ(stream.GetPosition(), 14u);
}

TEST(StreamReadTest, ReadCopiesWhatIsLeftAndCountsWholeItems) {
  CStream stream;
  Fill(stream, Sample(10, 3));
  uint32_t items[3] = {0, 0, 0xDEADBEEF};
  // Ten bytes hold two whole items of 4. The other two bytes are still copied and the position
  // moves to 10, but they are not counted.
  EXPECT_EQ(stream.Read(items, 4, 3), 2u);
  EXPECT_EQ(stream.GetPosition(), 10u);
  // On a little-endian machine the two copied bytes fill the low half of the item, so the high
  // half keeps 0xDEAD.
  EXPECT_EQ(items[2] >> 16, 0xDEADu);  // only 2 of its bytes were written
  EXPECT_EQ(stream.Read(items, 4, 1), 0u);
  EXPECT_EQ(stream.Read(nullptr, 4, 1), 0u);
  EXPECT_EQ(stream.Read(items, 0, 1), 0u);
}

TEST(StreamReadTest, SeekStaysWithinTheData) {
  CStream stream;
  Fill(stream, Sample(16, 5));
  struct {
    // The offset is unsigned, and a step back is written as a wrapped negative: 16 + (2^32 - 4)
    // wraps to 12. Origin 0 counts from the start, 1 from the position and 2 from the end.
    uint32_t start, offset;
    int origin, result;
    uint32_t position;
  } cases[] = {
      {3, 16, 0, 1, 16},                          // exactly the size
      {3, 17, 0, 0, 3},                           // beyond: fails, stays
      {3, static_cast<uint32_t>(-4), 2, 1, 12},   // 4 before the end
      {10, static_cast<uint32_t>(-6), 1, 1, 4},   // back from the position
      {10, 7, 1, 0, 10},
      {10, 1, 2, 0, 10},
      {10, 0, 3, 0, 10},                          // unknown origin fails
  };
  for (const auto& c : cases) {
    // Puts the stream at the case's start, so a refused seek can be seen to stay there.
    ASSERT_EQ(stream.Seek(c.start, 0), 1);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.result) << c.offset << " " << c.origin;
    EXPECT_EQ(stream.GetPosition(), c.position) << c.offset << " " << c.origin;
  }
}

TEST(StreamReadTest, AnEmptyStreamReadsZeroAndDoesNotMove) {
  CStream stream;
  ExpectEmpty(stream);
  EXPECT_EQ(stream.ReadInt(), 0);
  // Even a seek to 0 fails when there is no data.
  EXPECT_EQ(stream.Seek(0, 0), 0);
  EXPECT_EQ(stream.GetCurrentPointer(), nullptr);
  EXPECT_EQ(stream.GetPosition(), 0u);
  EXPECT_EQ(stream.Allocate(0), 0);
}

TEST(StreamReadTest, AllocateAndCopyFromKeepExistingData) {
  CStream source;
  source.SetPath("pack/Sub/Gun.material");
  Fill(source, Bytes{9, 8, 7});
  // Data already held is not replaced: the call is refused and the three bytes stay.
  EXPECT_EQ(source.Allocate(8), 0);
  EXPECT_EQ(source.GetSize(), 3u);

  CStream empty;
  // An empty or null source is refused before the target changes, unlike a failed load, which
  // empties the stream.
  EXPECT_EQ(source.CopyFrom(&empty), 0);
  EXPECT_EQ(source.CopyFrom(nullptr), 0);
  EXPECT_EQ(Contents(source), (Bytes{9, 8, 7}));

  CStream copy;
  ASSERT_EQ(copy.CopyFrom(&source), 1);
  EXPECT_EQ(copy.IsLoaded(), 1);
  EXPECT_EQ(Contents(copy), (Bytes{9, 8, 7}));
  EXPECT_STREQ(copy.GetName(), "Gun.material");
  EXPECT_EQ(copy.GetNameHash(), source.GetNameHash());
  EXPECT_STREQ(copy.GetPath(), "pack/Sub/Gun.material");
  // A new name brings a new hash but leaves the path, so a renamed copy still tells where its data
  // came from.
  copy.SetName("Gun.material.Clone0");
  EXPECT_EQ(copy.GetNameHash(), Engine::HashName("Gun.material.Clone0"));
  EXPECT_STREQ(copy.GetPath(), "pack/Sub/Gun.material");
}

TEST(StreamReadTest, AnUnalignedPointerIsReportedToTheLog) {
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  CStream stream;
  Fill(stream, Sample(8, 1));
  // One byte past the start of the block is not a multiple of 4, which is what brings the warning.
  stream.Seek(1, 0);
  testing::internal::CaptureStdout();
  // Capturing covers this one call. The pointer is still returned, and the message is a warning
  // and not a refusal.
  unsigned char* current = stream.GetCurrentPointer();
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown, "Performance warning: Memory access not align by 4 bytes\n");
  stream.Seek(0, 0);
  EXPECT_EQ(current, stream.GetCurrentPointer() + 1);
}

class StreamPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::CPackageWriter writer;
    ASSERT_TRUE(writer.Open(package));
    ASSERT_TRUE(writer.AddData("Models/Soldier.mesh", soldier.data(), soldier.size()));
    ASSERT_TRUE(writer.AddData("readme.txt", "hello", 5));
    ASSERT_TRUE(writer.AddData("blank.txt", "", 0));
    ASSERT_TRUE(writer.Close()) << writer.GetError();
  }

  // The order matters: package is built from folder, so folder has to be declared before it.
  TempFolder folder;
  std::string package = folder / "Resource.zip";
  Bytes soldier = Sample(3000, 11);
};

TEST_F(StreamPackageTest, AnEntryLoadsByPackagePathWithItsFileNameAsName) {
  CStream stream;
  ASSERT_EQ(stream.LoadFromZip(package.c_str(), "Models/Soldier.mesh"), 1);
  EXPECT_EQ(Contents(stream), soldier);
  EXPECT_STREQ(stream.GetName(), "Soldier.mesh");
  EXPECT_STREQ(stream.GetPath(), "Models/Soldier.mesh");
  EXPECT_EQ(stream.GetPackagePath(), package);
  // Opened by path, the stream keeps the path and no handle. Reload therefore finds the package
  // again by its path.
  EXPECT_EQ(stream.GetPackage(), nullptr);
  ASSERT_EQ(stream.Reload(), 1);
  EXPECT_EQ(Contents(stream), soldier);
}

TEST_F(StreamPackageTest, AnEntryNamedInAnotherCaseLoadsThroughAnOpenPackage) {
  ZZIP_DIR* handle = zzip_dir_open(package.c_str(), nullptr);
  ASSERT_NE(handle, nullptr);
  CStream stream;
  // Case is ignored, but the whole entry name has to match, folders included.
  ASSERT_EQ(stream.LoadFromZip(handle, "MODELS/soldier.MESH"), 1);
  EXPECT_EQ(Contents(stream), soldier);
  EXPECT_EQ(stream.GetPackage(), handle);
  // This reload goes through the handle the stream was given, so the package must still be open.
  // The test owns the handle and closes it after the last load.
  ASSERT_EQ(stream.Reload(), 1);
  EXPECT_EQ(Contents(stream), soldier);

  ASSERT_EQ(stream.LoadFromZip(handle, "README.TXT"), 1);
  EXPECT_EQ(Contents(stream), (Bytes{'h', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(stream.LoadFromZip(handle, "Soldier.mesh"), 0);  // folders are part of the entry name
  ExpectEmpty(stream);
  EXPECT_EQ(stream.LoadFromZip(handle, "blank.txt"), 0);
  zzip_dir_close(handle);
}

TEST_F(StreamPackageTest, AMissingPackageOrEntryFails) {
  CStream stream;
  EXPECT_EQ(stream.LoadFromZip((folder / "none.zip").c_str(), "readme.txt"), 0);
  EXPECT_EQ(stream.LoadFromZip(package.c_str(), "missing.txt"), 0);
  EXPECT_EQ(stream.LoadFromZip(package.c_str(), nullptr), 0);
  // The cast picks the overload that takes an open package. A bare nullptr would fit the path
  // overload as well.
  EXPECT_EQ(stream.LoadFromZip(static_cast<ZZIP_DIR*>(nullptr), "readme.txt"), 0);
  ExpectEmpty(stream);
}

// A package whose directory claims more bytes than its entry holds (a short
// read), or an absurd size, is refused before or while reading.
TEST(StreamDamagedPackageTest, AnEntryLargerThanItsDataOrTheCapFails) {
  TempFolder folder;
  std::string package = folder / "damaged.zip";
  Bytes data = Sample(2000, 4);
  // 2100 is just above the 2000 bytes stored, and 0x7FFFFFF0 is just below 2 GB. The package is
  // written anew for each.
  for (uint32_t claimed : {2000u + 100u, 0x7FFFFFF0u}) {
    tools::CPackageWriter writer;
    ASSERT_TRUE(writer.Open(package));
    ASSERT_TRUE(writer.AddData("a.bin", data.data(), data.size()));
    ASSERT_TRUE(writer.Close());
    Bytes zip;
    ASSERT_TRUE(tools::CResourceScrambler::ReadFile(package, &zip));
    // This is the signature of a central directory header in the zip format. The local header
    // before the data keeps its true size.
    const uint8_t central[] = {0x50, 0x4B, 0x01, 0x02};
    auto at = std::search(zip.begin(), zip.end(), central, central + 4);
    ASSERT_NE(at, zip.end());
    // The uncompressed size sits 24 bytes into that header, low byte first: 2100 is 0x834 and is
    // written as 34 08 00 00.
    for (int i = 0; i < 4; ++i) at[24 + i] = static_cast<uint8_t>(claimed >> (8 * i));
    ASSERT_TRUE(tools::CResourceScrambler::WriteFile(package, zip.data(), zip.size()));

    CStream stream;
    EXPECT_EQ(stream.LoadFromZip(package.c_str(), "a.bin"), 0) << claimed;
    ExpectEmpty(stream);
  }
}

}  // namespace
