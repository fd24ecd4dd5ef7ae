/*
 * Checks the platform helpers one group at a time: path splitting, caseless comparison, conversion
 * between UTF-32 and UTF-8, bit flags, number parsing, file lengths, the clock and directory
 * scans. Most of the weight is on the edges, such as full buffers, null pointers, malformed text
 * and indices out of range. The tests share no state, and those that need files make temporary
 * ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>

#include "support/TempFolder.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

using namespace Engine;

// Both kinds of slash separate folders. A dot that starts the name begins no extension, and a
// slash at the very end stays with the name, so folder/sub/ gives sub/.
TEST(SplitPathTest, SplitsTheLastNameAtItsLastDot) {
  struct {
    const char* path;
    const char* base;
    const char* extension;
  } cases[] = {
      {"Data\\mesh/Soldier.mesh", "Soldier", ".mesh"},
      {"c:/a\\b/archive.tar.gz", "archive.tar", ".gz"},
      {"dir//.hidden", ".hidden", ""},
      {"folder/sub/", "sub/", ""},
      {"plain", "plain", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // The junk shows that an empty part is really written as an empty string and not just skipped.
    char base[kMaxPath] = "junk";
    char extension[kMaxPath] = "junk";
    SplitPath(c.path, base, kMaxPath, extension, kMaxPath);
    EXPECT_STREQ(base, c.base) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
  }
}

TEST(SplitPathTest, CutsEachPartToItsCapacity) {
  char base[5];
  char extension[3] = "xx";
  char guard[4] = "ok";
  // The capacity includes the terminator: 5 leaves room for the four letters of Long, and 3 for
  // .m.
  SplitPath("a/LongName.mesh", base, sizeof(base), extension, sizeof(extension));
  EXPECT_STREQ(base, "Long");
  EXPECT_STREQ(extension, ".m");
  EXPECT_STREQ(guard, "ok");
  SplitPath("x.y", nullptr, 0, nullptr, 0);  // null outputs are allowed
}

TEST(StrCaseCmpTest, IgnoresAsciiCaseWithTheReversedSign) {
  EXPECT_EQ(StrCaseCmp("RenderStage", "renderstage"), 0);
  // The sign is the opposite of strcmp's: a greater first string gives -1. Code that sorts with
  // this must allow for it.
  EXPECT_EQ(StrCaseCmp("B", "A"), -1);
  EXPECT_EQ(StrCaseCmp("A", "B"), 1);
  // When the second string ends first, the result is minus the character left over, here -99, and
  // not -1.
  EXPECT_EQ(StrCaseCmp("abc", "ab"), -'c');
  // INT_MAX marks a comparison that could not be made, for a null string or, below, a length of
  // zero. It is not 0, so such strings do not pass as equal.
  EXPECT_EQ(StrCaseCmp(nullptr, "a"), INT_MAX);
  // Five characters cover just SCENE. The sixth brings in x against Y, which differ in any case.
  EXPECT_EQ(StrNCaseCmp("SCENEx", "sceneY", 5), 0);
  EXPECT_NE(StrNCaseCmp("SCENEx", "sceneY", 6), 0);
  EXPECT_EQ(StrNCaseCmp("a", "a", 0), INT_MAX);
}

struct Utf8Case {
  std::u32string wide;
  std::string utf8;
};

TEST(TextConversionTest, RoundTripsOneToFourByteSequences) {
  const Utf8Case cases[] = {
      {U"A", "A"},
      {U"\u00E9", "\xC3\xA9"},
      {U"\u4E2D", "\xE4\xB8\xAD"},
      {U"\U0001F600", "\xF0\x9F\x98\x80"},
      {U"a\u4E2D\U0001F600z", "a\xE4\xB8\xAD\xF0\x9F\x98\x80z"},
  };
  // Each case goes both ways. The results count bytes or characters without the terminator, so
  // U+4E2D yields 3 one way and 1 the other.
  for (const Utf8Case& c : cases) {
    char bytes[32];
    EXPECT_EQ(WideToUtf8(c.wide.c_str(), static_cast<int>(c.wide.size()), bytes, sizeof(bytes)),
              static_cast<int>(c.utf8.size()));
    EXPECT_EQ(std::string(bytes), c.utf8);
    char32_t wide[16];
    EXPECT_EQ(Utf8ToWide(c.utf8.data(), static_cast<int>(c.utf8.size()), wide, 16), static_cast<int>(c.wide.size()));
    EXPECT_EQ(std::u32string(wide), c.wide);
  }
}

TEST(TextConversionTest, OddUnitsAndBytes) {
  char bytes[16];
  // 0xD800 is a surrogate and 0x110000 lies above the last code point. Each becomes U+FFFD, three
  // bytes in UTF-8, which makes 6.
  const char32_t odd[] = {0xFFFF, 0xD800, 0x110000, 0};
  EXPECT_EQ(WideToUtf8(odd, 3, bytes, sizeof(bytes)), 6);  // 0xFFFF skipped, the others U+FFFD
  EXPECT_EQ(std::string(bytes), "\xEF\xBF\xBD\xEF\xBF\xBD");

  char32_t wide[8];
  // F7 BF BF BF decodes to 0x1FFFFF, above the last code point, and FF starts no sequence, so both
  // become U+FFFD. The lone continuation byte 80 passes through with its own value.
  EXPECT_EQ(Utf8ToWide("\xF7\xBF\xBF\xBF\xFF\x80", 6, wide, 8), 3);
  EXPECT_EQ(std::u32string(wide), std::u32string(U"\uFFFD\uFFFD") + char32_t(0x80));
}

// Neither direction writes past its destination; a cut result is terminated and yields 0.
TEST(TextConversionTest, TooSmallDestinationsAndCutSequences) {
  const char32_t eAcute[] = {0xE9, 0};
  char bytes[4] = "zzz";
  // Two bytes and a terminator fit exactly into 3. With one less, nothing of the character is
  // kept, because a sequence is not split.
  EXPECT_EQ(WideToUtf8(eAcute, 1, bytes, 3), 2);
  EXPECT_EQ(std::string(bytes), "\xC3\xA9");
  EXPECT_EQ(WideToUtf8(eAcute, 1, bytes, 2), 0);
  EXPECT_EQ(bytes[0], '\0');
  EXPECT_EQ(bytes[2], '\0');  // untouched from the call before
  EXPECT_EQ(WideToUtf8(eAcute, 1, bytes, 0), 0);

  // The sevens show which slots a call has written.
  char32_t wide[4] = {7, 7, 7, 7};
  EXPECT_EQ(Utf8ToWide("\xE4\xB8", 2, wide, 4), 0);           // sequence cut by the byte count
  EXPECT_EQ(wide[0], 0u);
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80", 3, wide, 4), 0);   // four-byte lead cut short
  EXPECT_EQ(Utf8ToWide("abc", 3, wide, 3), 0);                // no room for the terminator
  // Slot 2 is the last within the capacity and holds the terminator. Slot 3 lies beyond it and
  // keeps its 7.
  EXPECT_EQ(wide[2], 0u);
  EXPECT_EQ(wide[3], 7u);
}

TEST(WideStringTest, CopiesAndMeasures) {
  char32_t copy[8];
  WideStrCopy(copy, U"\u4E2Dab");
  EXPECT_EQ(WideStrLen(copy), 3);
  EXPECT_EQ(std::u32string(copy), U"\u4E2Dab");
}

// A last argument of 1 sets the bit and 0 clears it. Index 20 is outside the 16 bits and changes
// nothing, while 259 wraps to 3 and clears that bit, leaving 0x8000.
TEST(BitFlagTest, OnlyIndicesWithinTheWordChangeIt) {
  uint16_t flags = 0;
  EXPECT_EQ(SetBitFlag(&flags, 3, 1), 0x8);
  EXPECT_EQ(SetBitFlag(&flags, 15, 1), 0x8008);
  EXPECT_EQ(SetBitFlag(&flags, 20, 1), 0x8008);
  EXPECT_EQ(SetBitFlag(&flags, 256 + 3, 0), 0x8000);  // index taken modulo 256
  EXPECT_EQ(TestBitFlag(0x80000000, 31), 1);
  // All bits are set, yet index 32 gives 0 because it is outside the word.
  EXPECT_EQ(TestBitFlag(-1, 32), 0);
  EXPECT_EQ(TestBitFlag(0x4, 2), 1);
  EXPECT_EQ(TestBitFlag(0x4, 1), 0);
}

TEST(PlatformHelpersTest, NumbersFileLengthsAndClock) {
  EXPECT_EQ(StrToInt64("  -9000000000123xyz"), -9000000000123LL);
  EXPECT_EQ(StrToInt64(nullptr), 0);

  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("twelve bytes", file);
  // The position is moved off the start so that the test sees both the full length and the
  // position put back.
  std::fseek(file, 3, SEEK_SET);
  EXPECT_EQ(GetFileLength(file), 12);
  EXPECT_EQ(std::ftell(file), 3);
  std::fclose(file);
  EXPECT_EQ(GetFileLength(nullptr), 0);

  uint32_t first = GetMicroseconds();
  uint32_t second = GetMicroseconds();
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFFB to 5 is 10.
  EXPECT_LT(second - first, 10000000u);  // differences are what callers use
}

TEST(DirectoryScanTest, ListsFilesAndFoldersWithTheirAttributes) {
  TempFolder folder;
  std::fclose(std::fopen((folder / "a.mesh").c_str(), "wb"));
  std::filesystem::create_directory(folder / "sub");

  std::set<std::string> files;
  std::set<std::string> folders;
  SDirEntry entry;
  // The first entry arrives with the handle, so the loop must use it before asking for the next.
  // DirFindNext gives 0 while there is another.
  intptr_t handle = DirFindFirst(folder.path().c_str(), &entry);
  ASSERT_NE(handle, -1);
  do {
    (entry.m_nAttributes == kDirEntryDirectory ? folders : files).insert(entry.m_szName);
  } while (DirFindNext(handle, &entry) == 0);
  EXPECT_EQ(DirFindClose(handle), 0);

  EXPECT_EQ(files, std::set<std::string>({"a.mesh"}));
  EXPECT_EQ(folders, std::set<std::string>({".", "..", "sub"}));
  EXPECT_EQ(DirFindFirst((folder / "missing").c_str(), &entry), -1);
}

}  // namespace
