/*
 * Checks the file primitives: escaping a value into one field, replacing whole files, bounded
 * reads, appended lines and numbered new files. Most tests write through CSaveFile and read back
 * through it, so each result also depends on the other half working.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/services/CSaveFile.h"
#include "tests/support/TempFolder.h"

using platform::CSaveFile;

namespace {

TEST(SaveFileTest, EscapedFieldsHoldAnyBytesOnOneLine) {
  // The explicit length keeps the zero byte inside the string; without it the value would end at
  // "nul".
  const std::string values[] = {"", "plain", "tab\there", "two\nlines\r\n", "back\\slash\\t", std::string("nul\0x", 5),
                                "\x01\x7F\xE4\xBD\xA0"};
  for (const std::string& value : values) {
    const std::string field = CSaveFile::EscapeField(value);
    // Tab and line breaks separate fields and records, so none may remain in an escaped field.
    EXPECT_EQ(field.find_first_of("\t\n\r"), std::string::npos);
    std::string back;
    ASSERT_TRUE(CSaveFile::UnescapeField(field, &back));
    EXPECT_EQ(back, value);
  }
  std::string out;
  // A lone backslash, an unknown letter, a hex escape cut short and one without hex digits.
  for (const char* bad : {"\\", "\\q", "\\x4", "\\xzz"}) EXPECT_FALSE(CSaveFile::UnescapeField(bad, &out)) << bad;
}

// The same bytes again leave the file itself in place (no rename over it);
// other bytes, longer or shorter, replace it.
TEST(SaveFileTest, AWriteOfTheBytesAFileHoldsLeavesItInPlace) {
  TempFolder folder("savefile");
  const std::string path = folder.path() + "/options.bin";
  auto inode = [&path] {
    struct stat info {};
    // Zero stands for a file that cannot be examined, which is why the first result is checked
    // against it.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  ASSERT_TRUE(CSaveFile::WriteAll(path, "same"));
  const auto first = inode();
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(CSaveFile::WriteAll(path, "same"));
  // Putting a new file over the old one would normally change the inode; the same number shows the
  // file was left alone.
  EXPECT_EQ(inode(), first);
  // A shorter and an empty text show that no tail of the old content remains.
  for (const char* other : {"same, longer", "sam", ""}) {
    SCOPED_TRACE(other);
    ASSERT_TRUE(CSaveFile::WriteAll(path, other));
    std::string data;
    ASSERT_TRUE(CSaveFile::ReadAll(path, 100, &data));
    EXPECT_EQ(data, other);
  }
}

TEST(SaveFileTest, ReadsAreBoundedAndWritesReplaceWholeFiles) {
  TempFolder folder("savefile");
  const std::string path = folder.path() + "/deep/er/file.txt";  // folders made on demand
  ASSERT_TRUE(CSaveFile::WriteAll(path, "first"));
  ASSERT_TRUE(CSaveFile::WriteAll(path, "second"));
  std::string data;
  // The limit is inclusive: "second" has 6 bytes and passes at 6. At 5 the read fails and leaves
  // the output empty, not cut short.
  ASSERT_TRUE(CSaveFile::ReadAll(path, 6, &data));
  EXPECT_EQ(data, "second");
  EXPECT_FALSE(CSaveFile::ReadAll(path, 5, &data));
  EXPECT_TRUE(data.empty());
  EXPECT_FALSE(CSaveFile::ReadAll(folder.path() + "/missing", 100, &data));

  ASSERT_TRUE(CSaveFile::AppendLine(folder.path() + "/log", "a"));
  ASSERT_TRUE(CSaveFile::AppendLine(folder.path() + "/log", "b"));
  ASSERT_TRUE(CSaveFile::ReadAll(folder.path() + "/log", 100, &data));
  EXPECT_EQ(data, "a\nb\n");
  // A last record cut short keeps its own line: the next one never joins it.
  ASSERT_TRUE(CSaveFile::WriteAll(folder.path() + "/log", "a\npartial"));
  ASSERT_TRUE(CSaveFile::AppendLine(folder.path() + "/log", "c"));
  ASSERT_TRUE(CSaveFile::ReadAll(folder.path() + "/log", 100, &data));
  // The append first ends the unfinished line, then writes its own.
  EXPECT_EQ(data, "a\npartial\nc\n");

  std::string first, second;
  ASSERT_TRUE(CSaveFile::WriteNew(folder.path() + "/box", "mail", ".txt", "x", &first));
  // The name mail-1.txt is taken, so the number moves on and the first message is kept.
  ASSERT_TRUE(CSaveFile::WriteNew(folder.path() + "/box", "mail", ".txt", "y", &second));
  EXPECT_EQ(first, folder.path() + "/box/mail-1.txt");
  EXPECT_EQ(second, folder.path() + "/box/mail-2.txt");
}

}  // namespace
