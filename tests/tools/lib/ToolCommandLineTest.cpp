/*
 * Checks how a tool's command line is split into input and output pairs and how those pairs are
 * worked through. ParsePairs has to succeed before ForEachPair is of use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lib/CToolCommandLine.h"

namespace {

using tools::CToolCommandLine;

// Puts the program name first, as main receives it. The pointers are taken only after that
// insertion, which may move the strings, and they are valid only until this function returns.
bool ParsePairs(CToolCommandLine* line, std::vector<std::string> words) {
  words.insert(words.begin(), "tool");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  return line->ParsePairs(static_cast<int>(argv.size()), argv.data());
}

TEST(ToolCommandLineTest, PairsNeedAnOutputForEveryInput) {
  // The plain flag is kept even when parsing fails for want of a pair.
  const struct {
    std::vector<std::string> words;
    bool parsed;
    bool plain;
  } cases[] = {
      {{}, false, false},
      {{"--plain"}, false, true},
      {{"a.txt"}, false, false},
      {{"a.txt", "a.png", "b.txt"}, false, false},
      {{"a.txt", "a.png"}, true, false},
      {{"--plain", "a.txt", "a.bmp", "b.txt", "b.bmp"}, true, true},
  };
  for (const auto& c : cases) {
    CToolCommandLine line("tool", "usage");
    EXPECT_EQ(ParsePairs(&line, c.words), c.parsed) << c.words.size();
    EXPECT_EQ(line.IsPlain(), c.plain) << c.words.size();
  }
}

TEST(ToolCommandLineTest, EachPairIsMadeInOrderUntilOneFails) {
  CToolCommandLine line("tool", "usage");
  ASSERT_TRUE(ParsePairs(&line, {"a.txt", "a.png", "b.txt", "b.png", "c.txt", "c.png"}));
  std::vector<std::string> made;
  const int code = line.ForEachPair([&made](const std::string& input, const std::string& output) {
    made.push_back(input + ">" + output);
    return input == "b.txt" ? 1 : 0;
  });
  EXPECT_EQ(code, 1);
  // The callback notes a pair before it fails, so b.txt is in the list; c.txt was never tried.
  EXPECT_EQ(made, (std::vector<std::string>{"a.txt>a.png", "b.txt>b.png"}));
}

}  // namespace
