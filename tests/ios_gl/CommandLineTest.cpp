// The built program's command line, headless: what it answers to help, to
// bad values and to a run that cannot start, in its exit status and its
// lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct SRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output and error, non-empty lines
  std::string all;
};

SRun RunProgram(const std::string& arguments, const TempFolder& folder) {
  const std::string log = folder / "out.log";
  // Without a game server of the caller's environment.
  const std::string command = std::string("env -u ZORVO_GAME_SERVER_URL SDL_VIDEODRIVER=offscreen ") +
                              "EGL_PLATFORM=surfaceless ALSOFT_DRIVERS=null '" +
                              ZORVO_PROGRAM + "' " + arguments + " --save-folder '" +
                              folder / "save" + "' > '" + log + "' 2>&1";
  SRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(log);
  run.all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::istringstream split(run.all);
  for (std::string line; std::getline(split, line);) {
    if (!line.empty()) run.lines.push_back(line);
  }
  return run;
}

struct SCase {
  const char* arguments;
  int status;
  int lines;  // all lines; -1: any number (a run that starts logs its loading)
  int errorLines;  // lines of the program's own errors or the log's
  const char* says;  // in the output
};

int ErrorLines(const SRun& run) {
  int count = 0;
  for (const std::string& line : run.lines) {
    if (line.rfind("zorvo:", 0) == 0 || line.find("rror") != std::string::npos) ++count;
  }
  return count;
}

TEST(CommandLineTest, AnswersHelpBadValuesAndRunsThatCannotStart) {
  const std::string content = ZORVO_CONTENT_DIR;
  // The content but for the rifle's first-person models.
  TempFolder incomplete("incomplete-content");
  for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
    const std::string name = entry.path().filename().string();
    const bool rifleInHand = name.rfind("p_1st_", 0) == 0 && name.find("_ar7.") != std::string::npos;
    if (entry.is_regular_file() && !rifleInHand) {
      fs::copy_file(entry.path(), fs::path(incomplete.path()) / name);
    }
  }
  ASSERT_TRUE(fs::exists(fs::path(incomplete.path()) / "p_3rd_ar7.actor"));
  const std::vector<SCase> cases = {
      {"--help", 0, 3, 0, "usage: zorvo"},
      {"--level 1007 -h", 0, 3, 0, "usage: zorvo"},
      // Over content without the first-person models of the rifle the demo
      // level plants (see below).
      {"--level 1006 --frames 3 --resources {incomplete}", 1, -1, 1,
       "zorvo: level 1006 is refused: the first-person model \"p_1st_red_ar7.actor\" of the gun 10002 is missing"},
      {"--level 1006 --frames 3", 0, -1, 0, ""},
      {"--level 4242 --frames 3", 1, -1, 1, "zorvo: level 4242 is not in \"LevelTable.txt\""},
      {"--resources /nonexistent/zorvo --frames 3", 1, 1, 1, "\"/nonexistent/zorvo\""},
      {"--frames many", 2, 4, 1, "--frames needs a positive number, not \"many\""},
      {"--frames 0", 2, 4, 1, "\"0\""},
      {"--size 640", 2, 4, 1, "--size needs WIDTHxHEIGHT, not \"640\""},
      {"--level twelve", 2, 1, 1, "--level needs a level id, not \"twelve\""},
      {"--map --frames", 2, 1, 1, "--map needs a map file name, not \"--frames\""},
      {"--bogus", 2, 4, 1, "unknown option \"--bogus\""},
      {"--online --level 1007", 2, 1, 1, "zorvo: --online starts at the cover, not in a demo"},
      {"--online --frames 3", 1, 1, 1, "zorvo: --online needs the game server's address in ZORVO_GAME_SERVER_URL"},
      {"--play-new-player --frames 3", 2, 1, 1, "zorvo: --play-new-player plays from the cover: it goes with --online"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempFolder folder("command-line");
    std::string arguments = c.arguments;
    const size_t mark = arguments.find("{incomplete}");
    if (mark != std::string::npos) arguments.replace(mark, 12, "'" + incomplete.path() + "'");
    if (arguments.find("--resources") == std::string::npos) arguments += " --resources '" + content + "'";
    const SRun run = RunProgram(arguments, folder);
    EXPECT_EQ(run.status, c.status) << run.all;
    if (c.lines >= 0) {
      EXPECT_EQ(run.lines.size(), static_cast<size_t>(c.lines)) << run.all;
    }
    EXPECT_EQ(ErrorLines(run), c.errorLines) << run.all;
    EXPECT_NE(run.all.find(c.says), std::string::npos) << run.all;
  }
}

}  // namespace
