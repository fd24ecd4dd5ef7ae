/*
 * Tests the keyed byte scrambling and the file class that applies it on the way to and from disk.
 * The file tests write through CVoLocalFile, close it by leaving a scope, then read back with the
 * same key; one also reads the raw bytes to see that they differ from the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "VoEngine/src/core/VoLocalFile.h"
#include "VoEngine/src/core/VoScrambler.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

using Engine::CVoLocalFile;

// Unscrambling is possible only if no two bytes share a result, so seen catches duplicates for
// each key, 0 included.
TEST(ScramblerTest, EveryKeyIsABijectionOnBytes) {
  for (int32_t key : {0, 1, -1, 0x1234567, Engine::CScrambler::kResourceKey}) {
    bool seen[256] = {};
    int changed = 0;
    for (int value = 0; value < 256; ++value) {
      uint8_t scrambled = Engine::CScrambler::ScrambleByte(static_cast<uint8_t>(value), key);
      EXPECT_FALSE(seen[scrambled]) << key;
      seen[scrambled] = true;
      EXPECT_EQ(Engine::CScrambler::UnscrambleByte(scrambled, key), value);
      changed += scrambled != value;
    }
    EXPECT_GT(changed, 200) << key;
  }
}

class LocalFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Its initialiser uses folder, so it must stay declared after it.
  std::string path = folder / "save.dat";
  const std::string text = "player record 0123456789";
};

TEST_F(LocalFileTest, ReadsBackWhatWasWrittenAndLeavesTheCallersBytesAlone) {
  std::string buffer = text;
  {
    CVoLocalFile file(path.c_str(), "wb");
    ASSERT_EQ(file.Open(), 1);
    // Six items of 4 bytes cover all 24 characters; the result counts items, while Tell counts
    // bytes.
    EXPECT_EQ(file.Write(buffer.data(), 4, 6, 77), 6);
    EXPECT_EQ(file.Tell(), 24);
  }
  EXPECT_EQ(buffer, text);

  std::vector<uint8_t> onDisk;
  ASSERT_TRUE(tools::CResourceScrambler::ReadFile(path, &onDisk));
  EXPECT_NE(std::string(onDisk.begin(), onDisk.end()), text.substr(0, 24));

  CVoLocalFile file(path.c_str(), "rb");
  ASSERT_EQ(file.Open(), 1);
  EXPECT_EQ(file.Open(), 1);
  std::string read(24, '\0');
  EXPECT_EQ(file.Read(&read[0], 4, 6, 77), 6);
  EXPECT_EQ(read, text.substr(0, 24));
  file.Seek(-4, 2);
  EXPECT_EQ(file.Tell(), 20);
}

// Only the bytes that arrived are unscrambled; the rest of the buffer is kept.
TEST_F(LocalFileTest, AShortReadLeavesTheRestOfTheBuffer) {
  {
    CVoLocalFile file(path.c_str(), "wb");
    ASSERT_EQ(file.Open(), 1);
    EXPECT_EQ(file.Write("abcdef", 1, 6, 5), 6);
  }
  CVoLocalFile file(path.c_str(), "rb");
  ASSERT_EQ(file.Open(), 1);
  char buffer[9] = "........";
  // Six bytes fill one item of 4 and half of the next, so the result is 1 and the last two dots
  // must survive.
  EXPECT_EQ(file.Read(buffer, 4, 2, 5), 1);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(std::string(buffer + 6, 2), "..");
}

TEST_F(LocalFileTest, AClosedFileReportsMinusOne) {
  // The folder "missing" is not created, so opening for reading fails.
  CVoLocalFile file((folder / "missing/x.dat").c_str(), "rb");
  char byte = 0;
  EXPECT_EQ(file.Open(), 0);
  EXPECT_EQ(file.Write(&byte, 1, 1, 0), -1);
  EXPECT_EQ(file.Read(&byte, 1, 1, 0), -1);
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_EQ(file.Close(), 1);
}

}  // namespace
