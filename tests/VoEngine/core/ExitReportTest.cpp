#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string RunProgram(const std::string& arguments) {
  std::string command = std::string(ZORVO_EXIT_REPORT_PROGRAM) + " " + arguments;
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[512];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0) output.append(chunk, got);
  EXPECT_EQ(pclose(pipe), 0);
  return output;
}

// The output of a run that kept `keptLine` ("" for none) and left `leaks`
// engine blocks of `bytes` in all.
std::string Expected(const std::string& keptLine, int leaks, const std::string& bytes) {
  return std::string("before init: 0\n") +
         "CResource::LoadFromFile Error: Load file fail. VoResource.cpp 42\n" + keptLine +
         "\n"
         "================= Memory Information =================\n"
         "\tLeak pointer number = " +
         std::to_string(leaks) + "\n" + (leaks != 0 ? "\tLeak memory size = " + bytes + " bytes\n" : "") +
         "======================================================\n";
}

TEST(ExitReportTest, AProgramThatFreesEverythingReportsNoLeak) {
  EXPECT_EQ(RunProgram(""), Expected("", 0, ""));
}

// Each of the engine's allocation calls is reported by count and size when
// a block is kept; a block of the process's other code is not the engine's.
TEST(ExitReportTest, AKeptEngineBlockIsReportedWithItsSize) {
  for (const char* kind : {"raw", "object", "tagged"}) {
    const std::string output = RunProgram(kind);
    const size_t kept = output.find("kept ");
    ASSERT_NE(kept, std::string::npos) << kind << ":\n" << output;
    const size_t end = output.find('\n', kept);
    const std::string bytes = output.substr(kept + 5, end - kept - 5);
    EXPECT_EQ(output, Expected("kept " + bytes + "\n", 1, bytes)) << kind;
  }
}

TEST(ExitReportTest, BlocksOfOtherLibrariesAreNotTheEngines) {
  EXPECT_EQ(RunProgram("other"), Expected("kept 0\n", 0, ""));
}

}  // namespace
