#pragma once
#include <string>

// What the command line asks of a run.
struct SLaunchOptions {
  int frames = 0;  // stop after this many drawn frames; 0 runs until quit
  std::string screenshotPath;  // PNG of the last drawn frame
  std::string resourceRoot;
  std::string saveFolder;  // the default ($XDG_DATA_HOME/zorvo) when empty
  int seed = 0;  // the game's random numbers from this seed; 0 seeds from the clock
  int width = 960;
  int height = 640;
  // Online, a new player's taps from the cover to the main menu, whose
  // frame is saved once the menu's entry is done; then the run ends.
  bool playNewPlayer = false;
  // With playNewPlayer, how long the road's battle plays before the road
  // ends (0: the road's own short settle); a windowed run can be played on
  // meanwhile.
  int battleSeconds = 0;
  bool help = false;  // --help or -h: print the usage and do nothing else
  bool ok = true;
  std::string error;  // why not ok: the option and, when one was given, its value quoted

  static SLaunchOptions Parse(int argc, char** argv);
  // The whole command line, the game's and the demos' options included.
  static const char* Usage();
  // True when an argument asks for the usage; it wins over every other.
  static bool AsksForHelp(int argc, char** argv);
  // The value quoted as the error lines show it: "abc".
  static std::string Quoted(const char* value);
};
