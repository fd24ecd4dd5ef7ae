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

std::string Expected(int leaks) {
  return std::string("before init: 0\n") +
         "CResource::LoadFromFile Error: Load file fail. VoResource.cpp 42\n" + (leaks ? "kept 1\n" : "") +
         "\n"
         "================= Memory Information =================\n"
         "\tLeak pointer number = " +
         std::to_string(leaks) +
         "\n"
         "======================================================\n";
}

TEST(ExitReportTest, AProgramThatFreesEverythingReportsNoLeak) {
  EXPECT_EQ(RunProgram(""), Expected(0));
}

TEST(ExitReportTest, AKeptBlockIsReported) {
  EXPECT_EQ(RunProgram("leak"), Expected(1));
}

}  // namespace
