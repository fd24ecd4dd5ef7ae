/*
 * Writes scrambled version files and checks the number and the word read back from them. The path
 * is process-wide and set once for the table, while the file is replaced for each case, so both
 * readers must follow the file's present contents.
 */
#include <gtest/gtest.h>

#include <string>

#include "ios/GameEntryGlue.h"
#include "tools/lib/CResourceScrambler.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

struct SVersionCase {
  const char* name;
  std::string contents;
  int level;
  std::string resource;
};

TEST(VersionFileTest, ReadsTheTwoWordsAndRejectsWhatDoesNotFit) {
  ScopedSaveFolder folder("version");
  const std::string path = folder.path() + "/version";
  // A bad number costs only the number: 99999999999 gives 1 but keeps "1.0". A 260-character word
  // or a 5006-byte file rejects everything, so even a valid leading 2 or 4 becomes 1.
  const SVersionCase cases[] = {
      {"plain", "12 1.0.3\n", 12, "1.0.3"},
      {"extra whitespace", "\n\t 7   r42  trailing words\n", 7, "r42"},
      {"one word", "5", 5, ""},
      {"not a number", "abc 1.0", 1, "1.0"},
      {"number prefix", "3rc 2.0", 3, "2.0"},
      {"empty", "", 1, ""},
      {"longest word", "2 " + std::string(259, 'v'), 2, std::string(259, 'v')},
      {"over-long word", "2 " + std::string(260, 'v'), 1, ""},
      {"over-long first word", std::string(300, '9') + " 1.0", 1, ""},
      {"number out of range", "99999999999 1.0", 1, "1.0"},
      {"file too large", "4 1.0 " + std::string(5000, ' '), 1, ""},
  };
  SetVersionFilePath(path.c_str());
  for (const SVersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, c.contents.data(), c.contents.size()));
    EXPECT_EQ(ReadVersionFileInt(), c.level);
    EXPECT_EQ(std::string(ReadVersionFileString()), c.resource);
  }
}

TEST(VersionFileTest, AMissingFileGivesTheDefaults) {
  ScopedSaveFolder folder("version_missing");
  SetVersionFilePath((folder.path() + "/version").c_str());
  EXPECT_EQ(ReadVersionFileInt(), 1);
  EXPECT_STREQ(ReadVersionFileString(), "");
  // A null path gives the defaults too, and drops this test's path.
  SetVersionFilePath(nullptr);
  EXPECT_EQ(ReadVersionFileInt(), 1);
  EXPECT_STREQ(ReadVersionFileString(), "");
}

}  // namespace
