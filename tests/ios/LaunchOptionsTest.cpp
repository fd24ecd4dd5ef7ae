/*
 * Feeds command lines to the launch option parser and checks the parsed fields, the refusals and
 * the error texts. ParseArgs turns a list of strings into the argc and argv that main would get. A
 * refused line shows as ok being false with an error text, so tests that read fields check ok
 * first where a refusal would confuse the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ios/SLaunchOptions.h"

namespace {

SLaunchOptions ParseArgs(std::vector<std::string> args) {
  // The program name takes slot 0, as in main's argv, so the list given by a test starts at slot
  // 1.
  args.insert(args.begin(), "zorvo");
  std::vector<char*> argv;
  // The pointers are taken after the insert, since inserting moves the strings and would leave
  // earlier pointers dangling. The strings die when this function returns, so the parsed options
  // must not point into them.
  for (std::string& arg : args) argv.push_back(arg.data());
  return SLaunchOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptionsTest, ReadsFramesScreenshotResourcesAndSize) {
  SLaunchOptions options =
      ParseArgs({"--frames", "12", "--screenshot", "out/a.png", "--resources", "res", "--size", "480x320", "--seed", "7"});
  ASSERT_TRUE(options.ok) << options.error;
  EXPECT_EQ(options.frames, 12);
  EXPECT_EQ(options.seed, 7);
  EXPECT_EQ(options.screenshotPath, "out/a.png");
  EXPECT_EQ(options.resourceRoot, "res");
  EXPECT_EQ(options.width, 480);
  EXPECT_EQ(options.height, 320);
  EXPECT_FALSE(options.playNewPlayer);
  EXPECT_TRUE(ParseArgs({"--play-new-player"}).playNewPlayer);
  EXPECT_EQ(ParseArgs({"--play-new-player", "--battle-seconds", "180"}).battleSeconds, 180);
  // The road's end takes the screenshot, not the first frame.
  EXPECT_EQ(ParseArgs({"--play-new-player", "--screenshot", "x.png"}).frames, 0);
}

TEST(LaunchOptionsTest, AScreenshotAloneMeansOneFrame) {
  SLaunchOptions options = ParseArgs({"--screenshot", "x.png"});
  ASSERT_TRUE(options.ok);
  // No frame count was given; asking for a screenshot sets it to 1, unlike the new player's run,
  // where it stays 0.
  EXPECT_EQ(options.frames, 1);
}

TEST(LaunchOptionsTest, RefusesMalformedArguments) {
  // The cases cover a missing value, zero, a negative number, trailing letters, a number too large
  // for a 32-bit int, a size with no second part, a size with a zero width and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--frames", "12x"},
      {"--frames", "99999999999"},
      {"--size", "640"},
      {"--size", "0x10"},
      {"--screenshot"},
      {"--seed", "-1"},
      {"--bogus"},
      {"--battle-seconds", "0"},
  };
  for (const auto& args : bad) {
    SLaunchOptions options = ParseArgs(args);
    EXPECT_FALSE(options.ok) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(options.error.empty());
  }
}

}  // namespace

namespace {

TEST(LaunchOptionsTest, ReadsTheSaveFolder) {
  SLaunchOptions options = ParseArgs({"--save-folder", "/tmp/zorvo-save"});
  ASSERT_TRUE(options.ok) << options.error;
  EXPECT_EQ(options.saveFolder, "/tmp/zorvo-save");
  EXPECT_FALSE(ParseArgs({"--save-folder"}).ok);
}

}  // namespace

namespace {

// An error names the option and quotes the value given for it, control
// bytes shown as '?' so the error stays one line.
TEST(LaunchOptionsTest, ErrorsQuoteTheValueGiven) {
  // A missing value and an empty one give different errors: the first ends after what is needed,
  // the second goes on to quote "".
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames", "many"}, "--frames needs a positive number, not \"many\""},
      {{"--frames"}, "--frames needs a positive number"},
      {{"--size", "64\n0"}, "--size needs WIDTHxHEIGHT, not \"64?0\""},
      {{"--resources", ""}, "--resources needs a folder, not \"\""},
      {{"--bogus"}, "unknown option \"--bogus\""},
  };
  for (const auto& c : cases) {
    const SLaunchOptions options = ParseArgs(c.args);
    EXPECT_FALSE(options.ok);
    EXPECT_EQ(options.error, c.error);
  }
}

TEST(LaunchOptionsTest, HelpAnywhereAsksForTheUsage) {
  std::vector<std::string> args = {"zorvo", "--level", "7", "-h"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // The help option is found in the last slot, behind other arguments and without parsing them.
  EXPECT_TRUE(SLaunchOptions::AsksForHelp(static_cast<int>(argv.size()), argv.data()));
  // A count of 2 covers only the program name and "--level", so the "-h" further on must not be
  // seen.
  EXPECT_FALSE(SLaunchOptions::AsksForHelp(2, argv.data()));
  EXPECT_TRUE(ParseArgs({"--help"}).help);
}

}  // namespace
